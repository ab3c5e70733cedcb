// The generated pictures: the recipes in content/pictures drawn by the tool's own routines.
#include "engine/assets/Image.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TempDir.h"
#include "tools/content/PictureRecipes.h"
#include "tools/content/draw/RecipeDrawing.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lt::content {
namespace {

namespace fs = std::filesystem;

const PictureSet& realPictures() {
    static const PictureSet set = [] {
        PictureSet s;
        std::string error;
        EXPECT_TRUE(s.load(fs::path(test::sourceDir()) / "content/pictures", PictureFonts{}, error)) << error;
        return s;
    }();
    return set;
}

// Every silhouette, tinted as the games tint it (colour multiplied in), is exactly the tint wherever it
// covers anything; only alpha varies, and only on the edge.
TEST(PictureRecipes, TintedSilhouettesAreThePureColourOverTheirWholeFill) {
    const PictureSet& set = realPictures();
    int silhouettes = 0;
    for (const PictureFamily& family : set.families()) {
        if (!family.silhouette) continue;
        for (const std::string& name : family.pictures) {
            SCOPED_TRACE(name);
            const Image* white = set.find(name + "_white");
            const Image* picture = set.find(name);
            ASSERT_TRUE(white && picture);
            ASSERT_EQ(white->width, picture->width);
            int solid = 0, edge = 0;
            // A tint multiplies the colour: (1,0,0) x white is exactly (1,0,0), x anything else is not.
            for (int y = 0; y < white->height; ++y)
                for (int x = 0; x < white->width; ++x) {
                    const std::uint8_t* p = white->at(x, y);
                    ASSERT_EQ(p[3], picture->at(x, y)[3]) << "the silhouette keeps the picture's cover";
                    if (p[3] == 0) continue;
                    ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << x << "," << y;
                    (p[3] == 255 ? solid : edge) += 1;
                }
            EXPECT_GT(solid, 0);
            if (solid < white->width * white->height) {
                EXPECT_GT(edge, 0) << "the edge is anti-aliased";
            }
            ++silhouettes;
        }
    }
    EXPECT_GT(silhouettes, 150);
    // The names the games were promised.
    for (const char* name : {"mergefruit_0", "mergefruit_10", "cutfruit_apple_half1", "cutfruit_apple_half2", "animal_cat",
                             "animal_mole_hit", "bee", "hive", "dog", "dog_hurt", "glass", "glass_cracked", "ball_3",
                             "letter_A", "letter_z", "digit_7", "tile_5", "coin", "heart", "knife", "tongue",
                             "vegetable_carrot", "optotype_E_up", "optotype_C_left"})
        EXPECT_TRUE(set.find(name)) << name;
    // The merge fruits grow along the series.
    for (int i = 1; i <= 10; ++i)
        EXPECT_GT(set.find("mergefruit_" + std::to_string(i))->width, set.find("mergefruit_" + std::to_string(i - 1))->width);
}

bool ink(const Image& image, int x, int y) { return image.at(x, y)[0] < 128; }

// Runs of ink along a row (or a column) as [first, last + 1) pairs.
std::vector<std::pair<int, int>> runs(const Image& image, int fixed, bool row) {
    std::vector<std::pair<int, int>> out;
    const int n = row ? image.width : image.height;
    for (int i = 0; i < n; ++i) {
        const bool on = row ? ink(image, i, fixed) : ink(image, fixed, i);
        if (on && (out.empty() || out.back().second != i)) out.push_back({i, i + 1});
        else if (on) out.back().second = i + 1;
    }
    return out;
}

using Runs = std::vector<std::pair<int, int>>;

// Landolt C: outer diameter 5 strokes, inner 3, gap 1; tumbling E: bars, gaps and spine 1/5 of its height.
// Measured on the pixels of a 500-pixel picture (stroke 100) in every orientation.
TEST(PictureRecipes, OptotypesHaveTheStandardProportions) {
    struct Case {
        OptotypeShape shape;
        Orientation turn;
        bool row;     // measure along a row (true) or a column
        int at;       // which row/column
        Runs expected;
    };
    const Case cases[] = {
        // The C across its middle, perpendicular to the gap: ring 100 thick each side of a 300 hole.
        {OptotypeShape::C, Orientation::Right, false, 250, {{0, 100}, {400, 500}}},
        {OptotypeShape::C, Orientation::Up, true, 250, {{0, 100}, {400, 500}}},
        // Along the gap's axis the gap is one stroke wide: the ring is open exactly over 200..300.
        {OptotypeShape::C, Orientation::Right, false, 450, {{117, 200}, {300, 383}}},
        {OptotypeShape::C, Orientation::Left, false, 50, {{117, 200}, {300, 383}}},
        {OptotypeShape::C, Orientation::Down, true, 450, {{117, 200}, {300, 383}}},
        {OptotypeShape::C, Orientation::Up, true, 50, {{117, 200}, {300, 383}}},
        // The E's three bars and two gaps, each 100, seen across its open side; the spine is 100 wide.
        {OptotypeShape::E, Orientation::Right, false, 450, {{0, 100}, {200, 300}, {400, 500}}},
        {OptotypeShape::E, Orientation::Right, true, 150, {{0, 100}}},
        {OptotypeShape::E, Orientation::Left, false, 50, {{0, 100}, {200, 300}, {400, 500}}},
        {OptotypeShape::E, Orientation::Left, true, 150, {{400, 500}}},
        {OptotypeShape::E, Orientation::Down, true, 450, {{0, 100}, {200, 300}, {400, 500}}},
        {OptotypeShape::E, Orientation::Up, true, 50, {{0, 100}, {200, 300}, {400, 500}}},
        {OptotypeShape::E, Orientation::Up, false, 150, {{400, 500}}},
        // The concave square: a one-stroke notch from the open side to the centre.
        {OptotypeShape::Concave, Orientation::Right, false, 400, {{0, 200}, {300, 500}}},
        {OptotypeShape::Concave, Orientation::Right, false, 200, {{0, 500}}},
        {OptotypeShape::Concave, Orientation::Down, true, 400, {{0, 200}, {300, 500}}},
    };
    for (const Case& c : cases) {
        const Image image = drawOptotype(c.shape, c.turn, 500);
        SCOPED_TRACE(::testing::Message() << int(c.shape) << "/" << int(c.turn) << " " << (c.row ? "row " : "col ") << c.at);
        const Runs got = runs(image, c.at, c.row);
        if (c.shape == OptotypeShape::C && c.expected.size() == 2 && c.expected[0].first != 0) {
            // Across the ring's curved part only the gap's straight edges are exact.
            ASSERT_EQ(got.size(), 2u);
            EXPECT_EQ(got[0].second, c.expected[0].second);
            EXPECT_EQ(got[1].first, c.expected[1].first);
        } else {
            EXPECT_EQ(got, c.expected);
        }
    }
    // The C's outer edge is a circle of diameter 500 and its hole one of 300.
    const Image c = drawOptotype(OptotypeShape::C, Orientation::Right, 500);
    EXPECT_TRUE(ink(c, 250, 2) && ink(c, 250, 497) && ink(c, 2, 250));
    EXPECT_FALSE(ink(c, 30, 30)) << "round outside";
    EXPECT_FALSE(ink(c, 250, 250) || ink(c, 250, 103) || ink(c, 103, 250)) << "hole of diameter 300";
    EXPECT_TRUE(ink(c, 250, 97) && ink(c, 97, 250));
    EXPECT_EQ(c.at(0, 0)[3], 255) << "a white card, not a clear ground";
}

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Drawn afresh, or read back from the cache: the same bytes. Touching one recipe redraws only its family.
TEST(PictureRecipes, SameRecipesGiveTheSameBytesAndOnlyATouchedFamilyIsRedrawn) {
    test::TempDir dir;
    const fs::path recipes = dir.path() / "pictures", cache = dir.path() / "cache";
    fs::copy(fs::path(test::sourceDir()) / "content/pictures", recipes);
    const PictureSet& first = realPictures();
    std::string error;
    PictureSet cold, warm, touched;
    ASSERT_TRUE(cold.load(recipes, PictureFonts{}, error, cache)) << error;
    EXPECT_EQ(cold.drawnFamilies().size(), first.families().size());
    ASSERT_TRUE(warm.load(recipes, PictureFonts{}, error, cache)) << error;
    EXPECT_TRUE(warm.drawnFamilies().empty());
    for (const PictureSet* set : {&cold, &warm}) {
        ASSERT_EQ(set->names(), first.names());
        for (const std::string& name : first.names()) ASSERT_EQ(set->find(name)->pixels, first.find(name)->pixels) << name;
    }
    ASSERT_EQ(warm.families().size(), first.families().size());
    for (std::size_t i = 0; i < first.families().size(); ++i) {
        EXPECT_EQ(warm.families()[i].pictures, first.families()[i].pictures);
        EXPECT_EQ(warm.families()[i].silhouette, first.families()[i].silhouette);
    }

    std::ofstream(recipes / "heart.json", std::ios::app) << "\n";
    ASSERT_TRUE(touched.load(recipes, PictureFonts{}, error, cache)) << error;
    EXPECT_EQ(touched.drawnFamilies(), std::vector<std::string>{"heart"});
}

// A recipe that does not read names its file, its picture and the field.
TEST(PictureRecipes, ABadRecipeNamesTheFileAndTheField) {
    struct Case {
        const char* recipe;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"routine":"shapes","size":64,"pictures":{"thing":{"layers":[{"circle":[50,50,40],"fill":"#12"}]}}})",
         "thing.layers[0].fill"},
        {R"({"routine":"shapes","size":64,"pictures":{"thing":{"layers":[{"blob":[1]}]}}})", "thing.layers[0]: wants one of"},
        {R"({"routine":"shapes","size":64,"pictures":{"thing":{"layers":[{"circle":[50,50],"fill":"#FFFFFF"}]}}})",
         "thing.layers[0].circle: wants 3 numbers"},
        {R"({"routine":"shapes","pictures":{"thing":{"layers":[]}}})", "thing.size: missing"},
        {R"({"routine":"shapes","size":64,"pictures":{"thing":{"base":"thing_b"},"thing_b":{"base":"thing"}}})",
         ".base"},
        {R"({"routine":"shapes","size":64,"pictures":{"other_x":{"layers":[]}}})", "pictures: \"other_x\" must be"},
        {R"({"routine":"shapes","size":64,"pictures":{"thing_white":{"layers":[]}}})", "pictures: \"thing_white\" must be"},
        {R"({"routine":"optotype","size":64,"pictures":{"thing":{"shape":"E","orientation":"up"}}})", "thing.size: must be a multiple of 10"},
        {R"({"routine":"optotype","size":60,"pictures":{"thing":{"shape":"E","orientation":"north"}}})", "thing.orientation: wants one of"},
        {R"({"routine":"paint","pictures":{}})", "routine:"},
        {R"({"routine":"shapes",)", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        test::TempDir dir;
        writeFile(dir.path() / "thing.json", c.recipe);
        PictureSet set;
        std::string error;
        ASSERT_FALSE(set.load(dir.path(), PictureFonts{}, error));
        EXPECT_NE(error.find((dir.path() / "thing.json").string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

} // namespace
} // namespace lt::content
