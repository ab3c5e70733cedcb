// The account tour through the real program: lumitrek --headless plays a script against a real
// lumitrek-server serving the built content root. A tourist's gated button leads to the login scene,
// an SMS code signs the number in, the home page shows the nickname and the vision form is submitted,
// then the profile centre opens. Screenshots of each screen are saved beside the test's data.
#include "tests/support/TestPaths.h"
#include "tools/server/testing/ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the variables set below.
extern char** environ;

namespace {
namespace fs = std::filesystem;

const std::string kScenes = "Assets/HotUpdateAsset/Amblyopia/Ambl_0/";

// Runs a program to its end and returns its exit code, or -1 if it could not be started or was
// ended by a signal. args[0] must be a path, because posix_spawn does not search PATH.
int RunProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn call
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so the call is repeated.
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns the whole file as bytes. A file that cannot be opened gives an empty string, so callers
// that need it to exist must check for that.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(AccountTour, TouristSignsInByCodeAndFillsTheVisionForm) {
    const fs::path bin = lt::test::binDir();
    // Stops before a server is started when the content has not been built.
    ASSERT_TRUE(fs::exists(bin / "content-root/Lumitrek/Dravel")) << "build lt_resources first";
    lt::testing::ServerProcess::Options o;
    o.contentDir = bin / "content-root";
    // Must equal the code that the script types into InputFieldCode below.
    o.fixedCode = "246810";
    lt::testing::ServerProcess server(o);

    // The process id keeps simultaneous runs apart. The folder is cleared first because an id can
    // come round again.
    const fs::path dir = fs::path(::testing::TempDir()) / ("lumitrek_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string base = server.baseUrl();
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // program reads it. All five addresses lead to the local server.
    std::ofstream(dir / "settings.json") << nlohmann::json{{"ContentServer", base},
                                                          {"FallbackContentServer", base},
                                                          {"FormalUrl", base + "/app"},
                                                          {"FormErrorLog", base + "/logstores/quarn/track?APIVersion=0.6.0&"},
                                                          {"ServiceUrl", base + "/service"}}
                                                .dump();
    // Only a path prefix: the script adds a screen name and .png, and the size check at the end
    // builds the same names again.
    const std::string shots = (dir / "shot_").string();
    // One step per line, with waits that give scenes and requests time to finish. The statement
    // prompt is accepted before other buttons are pressed. The doubled backslash writes the two
    // characters \n into the file, which keeps the expected two-line tip within one step.
    std::ofstream(dir / "tour.txt") << "wait 6\n"
                                       "expect-scene HomePage\n"
                                       "expect HomePageView.AgreeObj active\n"
                                       "shot " + shots + "home_tourist.png\n"
                                       "press HomePageView.ButAgreeProtocolPolicy\n"
                                       "wait 0.5\n"
                                       "expect HomePageView.AgreeObj inactive\n"
                                       "expect-text HomeUserGroup.TextName 小游客\n"
                                       "press HomePageView.BtnMineCenter\n"
                                       "wait 0.2\n"
                                       "expect-text HotUpdateCtr/Canvas/StatusBar/TextStatusBar 需要登录才能查看呦！\\n正在为你跳转登录界面！\n"
                                       "wait 4\n"
                                       "expect-scene LoginRegist\n"
                                       "set LoginCode.InputFieldPhone 13800138000\n"
                                       "toggle LoginCode.ToggleProtocolPolicy on\n"
                                       "press LoginCode.GetCode\n"
                                       "wait 2\n"
                                       "expect-text LoginCode.ButtonObtain 59\n"
                                       "shot " + shots + "login.png\n"
                                       "set LoginCode.InputFieldCode 246810\n"
                                       "press LoginCode.Login\n"
                                       "wait 5\n"
                                       "expect-scene HomePage\n"
                                       "wait 2\n"
                                       "expect-text HomeUserGroup.TextName Qilumo\n"
                                       "expect HomeUserGroup.BtnLoginRegistObj inactive\n"
                                       "expect HomePageView.TypeChoice active\n"
                                       "shot " + shots + "home_form.png\n"
                                       "press HomeTypeChoice.ButChoice\n"
                                       "wait 2\n"
                                       "expect HomePageView.TypeChoice inactive\n"
                                       "expect-log 视力情况提交成功\n"
                                       "press HomePageView.BtnMineCenter\n"
                                       "wait 4\n"
                                       "expect-scene MineCenter\n"
                                       "expect-text MineView.versionText V1.0.0\n"
                                       "shot " + shots + "mine.png\n";

    // Lets SDL run without a screen or sound device. This has to come before RunProgram, since the
    // child gets the environment as it is when spawned.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    const int rc = RunProgram({(bin / "lumitrek").string(), "--headless", "--settings", (dir / "settings.json").string(),
                               "--data-dir", (dir / "data").string(), "--log", (dir / "log.txt").string(),
                               "--script", (dir / "tour.txt").string()});
    // A nonzero code ends the test here with the program's log as the message, because the checks
    // below rely on what a full run leaves behind.
    ASSERT_EQ(rc, 0) << Read(dir / "log.txt");

    // The code came through the SMS outbox, the form's label reached the backend.
    EXPECT_NE(Read(server.outboxPath()).find("13800138000 246810"), std::string::npos);
    httplib::Client control("127.0.0.1", server.port());
    // Asks the server itself, so the form is known to have arrived and not merely to have closed
    // on screen.
    auto user = control.Get("/__test/users?phone=13800138000");
    ASSERT_TRUE(user && user->status == 200);
    EXPECT_EQ(nlohmann::json::parse(user->body)["visionLabels"], "弱视,3岁,男");
    // The login record is on disk only sealed.
    const std::string sealed = Read(dir / "data/protected/MyUserAutomaticLogin.sealed");
    // Checked first because Read gives an empty string for a missing file, and the search for the
    // number would then pass without proving anything.
    EXPECT_FALSE(sealed.empty());
    EXPECT_EQ(sealed.find("13800138000"), std::string::npos);
    // The size limit catches images with next to no content; file_size throws if a screenshot is
    // missing.
    for (const char* shot : {"home_tourist", "login", "home_form", "mine"})
        EXPECT_GT(fs::file_size(shots + shot + ".png"), 10000u) << shot;
    // Setting LT_KEEP_E2E to any value keeps the folder. A failed ASSERT returns earlier, so the
    // folder also stays after such a failure.
    if (!std::getenv("LT_KEEP_E2E")) fs::remove_all(dir);
}
