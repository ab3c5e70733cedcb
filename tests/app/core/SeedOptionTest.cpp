/*
 * Follows the --seed option from the command line to the numbers drawn with it. parse runs
 * argument lists through LaunchOptions, while draws starts from a seed and gathers the output of
 * three random sources in one vector, so two equal vectors mean that all three repeated.
 */
#include "tests/app/core/AppFixture.h"

#include "app/utility/StashUtility.h"
#include "games/common/GameRandom.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace {

bool parse(std::vector<std::string> args, LaunchOptions& o, std::string& error) {
    args.insert(args.begin(), "lumitrek");
    std::vector<char*> argv;
    // Taken after the insert, which may move the strings these pointers lead into.
    for (auto& a : args) argv.push_back(a.data());
    return o.Parse(int(argv.size()), argv.data(), error);
}

TEST(SeedOptionTest, SeedTakesAWholeNumberAndRefusesAnythingElse) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--seed", "18446744073709551615"}, o, error)) << error;
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    // The seed accepted above is 2^64 - 1, the largest that fits; one more must be refused, not
    // wrapped to 0. C's strtoull would take "-1", "+3" and " 5", so they are listed too.
    for (const char* bad : {"abc", "-1", "+3", "", "12x", "18446744073709551616", " 5"}) {
        LaunchOptions b;
        error.clear();
        EXPECT_FALSE(parse({"--seed", bad}, b, error)) << "'" << bad << "'";
        EXPECT_NE(error.find("--seed"), std::string::npos) << error;
    }
    LaunchOptions none;
    EXPECT_FALSE(parse({"--seed"}, none, error));
}

struct SeededAppTest : AppFixture {
    std::vector<int> draws(std::optional<std::uint64_t> seed) {
        LaunchOptions o = lt::test::headlessApp(dataDir);
        o.seed = seed;
        app.reset(); // one application at a time
        app = std::make_unique<Application>(o);
        EXPECT_TRUE(app->ok()) << app->error();
        std::vector<int> out;
        for (int i = 0; i < 16; ++i) out.push_back(engine().random().range(0, 1000000));
        // The game shell's numbers and the random picture orders follow the same seed.
        for (int i = 0; i < 4; ++i) out.push_back(GameRandom::Range(0, 1000000));
        for (int v : UtilityTool::StashUtility::RandomSortB(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) out.push_back(v);
        return out;
    }
};

TEST_F(SeededAppTest, TheSameSeedRepeatsARunsDrawsAndTheLogNamesTheSeed) {
    const auto first = draws(123);
    EXPECT_TRUE(lt::logger().contains("random seed 123"));
    EXPECT_EQ(draws(123), first);
    EXPECT_NE(draws(124), first);
    // Unseeded runs draw differently and still log the seed they used, so they can be replayed.
    const auto a = draws(std::nullopt);
    // Read now, because the next draws call destroys this application and its generator.
    const std::uint64_t used = engine().random().seed();
    EXPECT_TRUE(lt::logger().contains("random seed " + std::to_string(used)));
    EXPECT_EQ(draws(used), a);
}

} // namespace
