#pragma once
// Runs the real program against a real reference server: one settings file pointing at the server, one
// data folder kept across runs (like a phone keeping the app's data), one script per run.
#include "tests/support/TestPaths.h"
#include "tools/server/testing/ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Passed to posix_spawn, so the child sees the variables set in the constructor.
extern char** environ;

namespace lt::test {

// Gives an empty string when the file cannot be opened.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class AppRun {
public:
    /// `withoutPackages`: the server gets its own copy of the content root without these packages (a
    /// course whose content is not on the server yet); otherwise it serves the built content root.
    explicit AppRun(const std::string& tag, const std::vector<std::string>& withoutPackages = {}) {
        namespace fs = std::filesystem;
        const fs::path bin = binDir();
        EXPECT_TRUE(fs::exists(bin / "content-root/Lumitrek/Dravel")) << "build lt_resources first";
        dir = fs::path(::testing::TempDir()) / ("lumitrek_" + tag + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        lt::testing::ServerProcess::Options o;
        o.contentDir = bin / "content-root";
        if (!withoutPackages.empty()) {
            o.contentDir = dir / "content-root";
            copyContentWithout(bin / "content-root", o.contentDir, withoutPackages);
        }
        o.fixedCode = "246810";
        server = std::make_unique<lt::testing::ServerProcess>(o);
        const std::string base = server->baseUrl();
        std::ofstream(dir / "settings.json") << nlohmann::json{{"ContentServer", base},
                                                              {"FallbackContentServer", base},
                                                              {"FormalUrl", base + "/app"},
                                                              {"FormErrorLog", base + "/logstores/quarn/track?APIVersion=0.6.0&"},
                                                              {"ServiceUrl", base + "/service"}}
                                                    .dump();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("DISPLAY");
    }
    ~AppRun() {
        server.reset();
        if (!std::getenv("LT_KEEP_E2E")) std::filesystem::remove_all(dir);
    }

    /// Plays `script` through `lumitrek --headless`; the exit code (0 when every step held).
    /// `extra` arguments go to the program after the usual ones.
    int play(const std::string& name, const std::string& script, const std::vector<std::string>& extra = {}) {
        const pid_t pid = start(name, script, extra);
        return pid > 0 ? finish(pid) : -1;
    }

    /// Starts the same run without waiting for it (a test that stops the program from outside); the
    /// child's process id, or -1.
    pid_t start(const std::string& name, const std::string& script, const std::vector<std::string>& extra = {}) {
        const auto scriptFile = dir / (name + ".txt");
        std::ofstream(scriptFile) << script;
        lastLog = dir / (name + ".log");
        std::vector<std::string> args = {(std::filesystem::path(binDir()) / "lumitrek").string(), "--headless",
                                         "--settings", (dir / "settings.json").string(), "--data-dir",
                                         (dir / "data").string(), "--log", lastLog.string(), "--script",
                                         scriptFile.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        return pid;
    }

    /// Waits for a started run; its exit code, or -1 when it did not exit by itself (killed).
    static int finish(pid_t pid) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() const { return readFile(lastLog); }
    std::string shot(const std::string& name) const { return (dir / ("shot_" + name + ".png")).string(); }

    /// Copies the content root `from` to `to` (hard links where the file system allows) leaving out the
    /// package folders `Lumitrek/Dravel/<platform>/<version>/<package>` of `packages`.
    static void copyContentWithout(const std::filesystem::path& from, const std::filesystem::path& to,
                                   const std::vector<std::string>& packages) {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path rel = fs::relative(it->path(), from);
            const std::vector<fs::path> parts(rel.begin(), rel.end());
            if (it->is_directory() && parts.size() == 5 && parts[0] == "Lumitrek" && parts[1] == "Dravel" &&
                std::find(packages.begin(), packages.end(), parts[4].string()) != packages.end()) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_directory()) {
                fs::create_directories(to / rel);
                continue;
            }
            std::error_code ec;
            fs::create_hard_link(it->path(), to / rel, ec);
            if (ec) fs::copy_file(it->path(), to / rel, fs::copy_options::overwrite_existing);
        }
    }

    // Makes a new client for each call, so no connection is kept between requests.
    httplib::Client control() const { return httplib::Client("127.0.0.1", server->port()); }
    /// Moves the server's clock on (code intervals, token lifetime) without waiting.
    void advanceServerClock(long long ms) {
        auto r = control().Post("/__test/clock", nlohmann::json{{"advance_ms", ms}}.dump(), "application/json");
        // A failure here leaves only this function; the calling test carries on.
        ASSERT_TRUE(r && r->status == 200);
    }
    int userStatus(const std::string& phone) {
        auto r = control().Get("/__test/users?phone=" + phone);
        // -1 means no answer at all, which keeps a dead server distinct from a 404 for an unknown
        // user.
        return r ? r->status : -1;
    }

    std::unique_ptr<lt::testing::ServerProcess> server;
    std::filesystem::path dir;
    std::filesystem::path lastLog;
};

/// The steps that take a tourist from the home page to signed in by SMS code (home page shown after).
/// `firstStart`: the user statement prompt is still to be accepted.
inline std::string signInByCode(const std::string& phone, bool firstStart) {
    // Starting with a std::string makes each + a string concatenation, as two literals cannot be
    // added. The result ends with a newline so that callers can append further steps.
    return std::string("wait 6\n"
                       "expect-scene HomePage\n") +
           (firstStart ? "press HomePageView.ButAgreeProtocolPolicy\nwait 0.5\n" : "") +
           "press HomePageView.BtnMineCenter\n"
           "wait 4\n"
           "expect-scene LoginRegist\n"
           "set LoginCode.InputFieldPhone " + phone + "\n"
           "toggle LoginCode.ToggleProtocolPolicy on\n"
           "press LoginCode.GetCode\n"
           "wait 1\n"
           "set LoginCode.InputFieldCode 246810\n"
           "press LoginCode.Login\n"
           "wait 5\n"
           "expect-scene HomePage\n";
}

/// A child's way into a game on a first start: signed in by SMS code, the home page's choice taken, module
/// `module` opened and the course `scene` started from its course list. Ends in the course's scene with the
/// in-course overlay shown.
inline std::string openCourse(const std::string& phone, int module, const std::string& scene) {
    return signInByCode(phone, true) +
           "press HomeTypeChoice.ButChoice\n"
           "wait 2\n"
           "press HomePageView.BtnTrainModule\n"
           "wait 3\n"
           "expect-scene TrainModule\n"
           "click TrainModule/Modules/Module" + std::to_string(module) + "\n"
           "wait 3\n"
           "expect-scene CourseModule\n"
           "click CourseModuleCtr/TrainingPanel/CourseList/" + scene + "/UnlockState/Start\n"
           "wait 6\n"
           "expect-scene " + scene + "\n"
           "expect HotUpdateCtr/Canvas/Gaming/Training active\n";
}

} // namespace lt::test
