#!/usr/bin/env python3
"""Hostile load against lumitrek-server on loopback, measuring what normal requests see meanwhile.

    tools/server/testing/load.py --server after=build/release/bin/lumitrek-server [--server before=...]

Each named binary is started fresh for every phase (in a temporary folder, 127.0.0.1 only, random
port), so phases do not disturb each other. Every phase is bounded in count and time. A probe thread
sends one normal request (a logged-in home page or the service page) every 20 ms and records its
latency (from a process of its own); a request not answered within 5 s counts as failed. The table goes to stdout.
"""
import argparse
import http.client
import json
import multiprocessing
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HOST = "127.0.0.1"
PHONE = "13800138000"
PASSWORD = "right-pass-1"
CODE = "135790"
PROBE_TIMEOUT = 5.0


class Server:
    def __init__(self, binary):
        self.dir = tempfile.mkdtemp(prefix="lt-load-")
        os.makedirs(os.path.join(self.dir, "content"))
        self.proc = subprocess.Popen(
            [binary, "--port", "0", "--content", os.path.join(self.dir, "content"),
             "--db", os.path.join(self.dir, "server.db"), "--outbox", os.path.join(self.dir, "outbox.txt"),
             "--fixed-code", CODE, "--exit-with-parent"],
            stdout=subprocess.PIPE, stderr=open(os.path.join(self.dir, "server.log"), "w"))
        line = self.proc.stdout.readline().decode()
        self.port = int(line.rsplit(":", 1)[1])

    def db_bytes(self):
        return sum(os.path.getsize(os.path.join(self.dir, f)) for f in os.listdir(self.dir) if f.startswith("server.db"))

    def peak_mib(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        return -1

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def api(port, path, body, token="", source=HOST, timeout=PROBE_TIMEOUT):
    c = http.client.HTTPConnection(HOST, port, timeout=timeout, source_address=(source, 0))
    try:
        headers = {"Content-Type": "application/json"}
        if token:
            headers["X-Authorization-With"] = token
        c.request("POST", "/app" + path, json.dumps(body), headers)
        r = c.getresponse()
        data = r.read()
        return json.loads(data) if r.status == 200 else {"code": -r.status}
    except (OSError, http.client.HTTPException, ValueError):
        return {"code": -1}
    finally:
        c.close()


def get(port, target, timeout=PROBE_TIMEOUT, source=HOST):
    c = http.client.HTTPConnection(HOST, port, timeout=timeout, source_address=(source, 0))
    try:
        c.request("GET", target)
        r = c.getresponse()
        r.read()
        return r.status
    except (OSError, http.client.HTTPException):
        return -1
    finally:
        c.close()


def account(port):
    """A user with a password and a live token."""
    api(port, "/send_code", {"phone": PHONE, "type": "2"})
    api(port, "/forget_password", {"phone": PHONE, "code": CODE, "password": PASSWORD})
    r = api(port, "/login", {"phone": PHONE, "password": PASSWORD})
    return r.get("data", {}).get("token", "")


def probe_loop(port, token, stop, results):
    latencies, failed, i = [], 0, 0
    while not stop.is_set():
        start = time.monotonic()
        if i % 2 and token:
            ok = api(port, "/user_home_page", {}, token, source="127.0.0.9").get("code") == 200
        else:
            ok = get(port, "/service", source="127.0.0.9") == 200
        took = time.monotonic() - start
        if ok:
            latencies.append(took * 1000)
        else:
            failed += 1
        i += 1
        stop.wait(max(0, 0.02 - took))
    results.put((latencies, failed))


class Probe:
    """Normal requests every 20 ms while a phase runs, from a process of its own so that the load
    generator's threads do not delay it."""

    def __init__(self, port, token):
        self.stop_flag = multiprocessing.Event()
        self.results = multiprocessing.Queue()
        self.proc = multiprocessing.Process(target=probe_loop, args=(port, token, self.stop_flag, self.results),
                                            daemon=True)
        self.latencies, self.failed = [], 0

    def __enter__(self):
        self.proc.start()
        return self

    def __exit__(self, *exc):
        self.stop_flag.set()
        self.latencies, self.failed = self.results.get(timeout=60)
        self.proc.join()

    def summary(self):
        if not self.latencies:
            return f"0 served, {self.failed} failed"
        lat = sorted(self.latencies)
        p99 = lat[min(len(lat) - 1, int(len(lat) * 0.99))]
        return f"{len(lat)} ok/{self.failed} failed, median {statistics.median(lat):.1f} ms, p99 {p99:.0f} ms"


def phase_baseline(s, token):
    with Probe(s.port, token) as p:
        time.sleep(5)
    return "quiet server", p.summary()


def phase_slow(s, token, count=1000, seconds=12):
    conns = []
    for _ in range(count):
        try:
            c = socket.create_connection((HOST, s.port), timeout=2)
            c.setblocking(False)
            c.send(b"GET /service HTTP/1.1\r\n")
            conns.append(c)
        except OSError:
            break
    held = len(conns)
    with Probe(s.port, token) as p:
        end = time.monotonic() + seconds
        n = 0
        while time.monotonic() < end:
            for c in conns:
                try:
                    c.send(b"X-Slow-%d: 1\r\n" % n)
                except OSError:
                    pass
            n += 1
            time.sleep(2)
    for c in conns:
        c.close()
    return f"{held} slow clients, a header line each every 2 s, {seconds} s", p.summary()


def phase_burst(s, token, count=1000, seconds=30):
    socks, replies = [], {}
    for _ in range(count):
        c = socket.socket()
        c.setblocking(False)
        try:
            c.connect((HOST, s.port))
        except BlockingIOError:
            pass
        socks.append(c)
    import selectors
    sel = selectors.DefaultSelector()
    for i, c in enumerate(socks):
        sel.register(c, selectors.EVENT_WRITE, i)
        replies[i] = b""
    start, done, served = time.monotonic(), 0, 0
    while done < count and time.monotonic() - start < seconds:
        for key, ev in sel.select(0.5):
            i, c = key.data, key.fileobj
            if ev & selectors.EVENT_WRITE:
                try:
                    c.send(b"GET /service HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
                    sel.modify(c, selectors.EVENT_READ, i)
                except OSError:
                    sel.unregister(c)
                    done += 1
                continue
            try:
                data = c.recv(65536)
            except OSError:
                data = b""
            if data:
                replies[i] += data
            else:
                sel.unregister(c)
                done += 1
                served += replies[i].startswith(b"HTTP/1.1 200")
    took = time.monotonic() - start
    for c in socks:
        c.close()
    return f"burst of {count} concurrent requests on a fresh server", f"{served}/{count} served in {took:.1f} s"


def phase_chunked(s, token, floods=3, mib=128, seconds=10, posts_each=2000):
    """Chunked posts of up to `mib` MiB each, sent back to back from `floods` threads for `seconds`, so
    that the probe measures the whole time."""
    largest, posts = [0] * floods, [0] * floods
    end = time.monotonic() + seconds
    chunk = b"10000\r\n" + b"a" * 0x10000 + b"\r\n"

    def flood(k):
        while time.monotonic() < end and posts[k] < posts_each:
            sent, c = 0, None
            try:
                c = socket.create_connection((HOST, s.port), timeout=5)
                c.sendall(b"POST /app/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n")
                while sent < mib << 20 and time.monotonic() < end:
                    c.sendall(chunk)
                    sent += 0x10000
            except OSError:
                pass
            finally:
                if c:
                    c.close()
            posts[k] += 1
            largest[k] = max(largest[k], sent)

    with Probe(s.port, token) as p:
        threads = [threading.Thread(target=flood, args=(k,)) for k in range(floods)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    return (f"chunked posts of {mib} MiB, {floods} at a time for {seconds} s",
            f"{sum(posts)} posts, the most sent before a cut {max(largest) / (1 << 20):.1f} MiB; "
            f"server peak RSS {s.peak_mib():.0f} MiB; " + p.summary())


def phase_password(s, token, threads=32, seconds=10):
    counts = {"guesses": 0, "refused": 0}
    lock = threading.Lock()
    end = time.monotonic() + seconds

    def guess(k):
        i = 0
        while time.monotonic() < end:
            r = api(s.port, "/login", {"phone": PHONE, "password": f"wrong-{k}-{i}"})
            with lock:
                counts["guesses"] += 1
                counts["refused"] += r.get("code") == 1005
            i += 1

    with Probe(s.port, token) as p:
        ts = [threading.Thread(target=guess, args=(k,)) for k in range(threads)]
        for t in ts:
            t.start()
        for t in ts:
            t.join()
    right = api(s.port, "/login", {"phone": PHONE, "password": PASSWORD}, source="127.0.0.8").get("code")
    return (f"password guessing, {threads} threads, {seconds} s",
            f"{counts['guesses']} guesses, {counts['refused']} refused unchecked, right password afterwards: "
            f"code {right}; " + p.summary())


def phase_sms(s, token, numbers=300):
    start = time.monotonic()
    sent = sum(api(s.port, "/send_code", {"phone": "139%08d" % i, "type": "1"}).get("code") == 200
               for i in range(numbers))
    return f"SMS codes to {numbers} different numbers", f"{sent} sent in {time.monotonic() - start:.2f} s"


def phase_reports(s, token, count=20000, size=7000, threads=8, seconds=15):
    before = s.db_bytes()
    message = "x" * size
    target = "/logstores/quarn/track?APIVersion=0.6.0&Message=" + message
    counts = {"ok": 0, "refused": 0}
    lock = threading.Lock()
    end = time.monotonic() + seconds
    todo = [count]

    def send():
        while time.monotonic() < end:
            with lock:
                if todo[0] <= 0:
                    return
                todo[0] -= 1
            st = get(s.port, target)
            with lock:
                counts["ok" if st == 200 else "refused"] += 1

    with Probe(s.port, token) as p:
        ts = [threading.Thread(target=send) for _ in range(threads)]
        for t in ts:
            t.start()
        for t in ts:
            t.join()
    grown = (s.db_bytes() - before) / (1 << 20)
    return (f"error reports of {size} B, up to {count} in {seconds} s",
            f"{counts['ok']} stored, {counts['refused']} refused, database grew {grown:.1f} MiB; " + p.summary())


PHASES = [phase_baseline, phase_slow, phase_burst, phase_chunked, phase_password, phase_sms, phase_reports]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--server", action="append", required=True, help="NAME=PATH of a lumitrek-server binary")
    parser.add_argument("--only", help="comma-separated phase names (baseline, slow, burst, chunked, password, sms, reports)")
    args = parser.parse_args()
    chosen = [p for p in PHASES if not args.only or p.__name__[6:] in args.only.split(",")]
    rows = {}
    names = []
    for entry in args.server:
        name, path = entry.split("=", 1)
        names.append(name)
        for phase in chosen:
            s = Server(path)
            try:
                token = account(s.port)
                what, result = phase(s, token)
            finally:
                s.stop()
            rows.setdefault(what, {})[name] = result
            print(f"[{name}] {what}: {result}", file=sys.stderr, flush=True)
    print("| load | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))
    for what, results in rows.items():
        print(f"| {what} | " + " | ".join(results.get(n, "") for n in names) + " |")


if __name__ == "__main__":
    main()
