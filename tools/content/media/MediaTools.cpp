/*
 * Runs outside programs as child processes and keeps what they made. runTool is the one place that
 * starts a program: it sends the child's output to a log in its own scratch folder, waits, and
 * turns a failure into a message. The version strings and the audio measurements are read from the
 * text it captures. checkMediaTools only searches PATH and starts nothing. MediaCache stores each
 * result as a file named by its key.
 */
#include "tools/content/media/MediaTools.h"

#include "tools/content/OutputTree.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace lt::content {

const std::vector<MediaTool>& mediaTools() {
    static const std::vector<MediaTool> tools = {{"sox", "sox"}, {"espeak-ng", "espeak-ng"}, {"ffmpeg", "ffmpeg"}};
    return tools;
}

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        if (::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Without a newline, find gives npos and the whole string is returned.
std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

} // namespace

std::string checkMediaTools() {
    std::string missing;
    for (const MediaTool& t : mediaTools()) {
        if (onPath(t.program)) continue;
        missing += (missing.empty() ? "" : "; ") + t.program + " is not installed (install the Debian package \"" +
                   t.package + "\")";
    }
    return missing;
}

const std::string& mediaToolVersions() {
    // Worked out once, on the first call, and thread-safe as a function-local static. A program
    // that cannot be started adds a blank line, because text is cleared before each run.
    static const std::string versions = [] {
        std::string out, text, error;
        for (const auto& argv : std::vector<std::vector<std::string>>{
                 {"sox", "--version"}, {"espeak-ng", "--version"}, {"ffmpeg", "-hide_banner", "-version"}}) {
            text.clear();
            runTool(argv, error, &text);
            out += firstLine(text) + "\n";
        }
        return out;
    }();
    return versions;
}

bool runTool(const std::vector<std::string>& argv, std::string& error, std::string* output) {
    ScratchFolder scratch;
    const std::string log = scratch.file("output.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the open of descriptor 1, so both streams land in the log. Error messages come
    // that way, and so do the figures of sox's stats, which go to stderr.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The spawn call finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    const int r = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) {
        error = argv[0] + ": cannot start it";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait; it is taken up again so that status is filled in before it
    // is read.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    bool ok = false;
    const auto bytes = readFileBytes(log, &ok);
    const std::string text(bytes.begin(), bytes.end());
    // Handed over before the exit status is checked, so a caller gets the text of a failed run
    // too.
    if (output) *output = text;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::string tail = text.size() > 600 ? text.substr(text.size() - 600) : text;
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
    error = argv[0] + " failed: " + tail;
    return false;
}

ScratchFolder::ScratchFolder() {
    // mkdtemp replaces the X's in place, so the template must be a writable string. On failure
    // path_ stays empty, which is how callers can tell.
    std::string tmpl = (fs::temp_directory_path() / "lt-content-XXXXXX").string();
    if (const char* made = mkdtemp(tmpl.data())) path_ = made;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

// An empty file counts as a miss, so the job is made again.
bool MediaCache::get(const std::string& key, std::vector<std::uint8_t>& bytes) const {
    if (folder_.empty()) return false;
    bool ok = false;
    bytes = readFileBytes(folder_ / key, &ok);
    return ok && !bytes.empty();
}

void MediaCache::put(const std::string& key, const std::vector<std::uint8_t>& bytes) const {
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Through a temporary name, so a reader never sees half a file.
    const fs::path tmp = folder_ / (key + ".tmp" + std::to_string(::getpid()));
    {
        std::ofstream out(tmp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return;
    }
    // A failed rename only drops the temporary file: the result is not cached, and the caller
    // still has its bytes.
    fs::rename(tmp, folder_ / key, ec);
    if (ec) fs::remove(tmp, ec);
}

double wavSeconds(const std::string& path) {
    std::string out, error;
    if (!runTool({"sox", "--i", "-D", path}, error, &out)) return 0;
    return std::atof(out.c_str());
}

bool measureLevels(const std::string& path, Levels& levels, std::string& error) {
    std::string out;
    if (!runTool({"sox", path, "-n", "stats"}, error, &out)) return false;
    std::stringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        auto value = [&](const char* label, double& v) {
            if (line.rfind(label, 0) == 0) {
                const std::string rest = line.substr(std::string(label).size());
                // Digital silence has a level of "-inf", stored as -200 so that comparisons work
                // on an ordinary number. Otherwise atof stops after the first number on the line.
                v = rest.find("-inf") != std::string::npos ? -200 : std::atof(rest.c_str());
            }
        };
        value("RMS lev dB", levels.rms);
        value("Pk lev dB", levels.peak);
    }
    return true;
}

} // namespace lt::content
