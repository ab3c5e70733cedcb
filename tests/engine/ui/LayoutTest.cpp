#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace lt {
namespace {

class LayoutTest : public test::UiFixture {
protected:
    // World rectangle (screen pixels on the overlay canvas) of an object after layout.
    Rect worldRect(SceneObject* o) {
        const auto c = o->getComponent<RectTransform>()->worldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static void expectRect(const Rect& got, const Rect& want, const std::string& what) {
        EXPECT_NEAR(got.x, want.x, 0.01f) << what;
        EXPECT_NEAR(got.y, want.y, 0.01f) << what;
        EXPECT_NEAR(got.width, want.width, 0.01f) << what;
        EXPECT_NEAR(got.height, want.height, 0.01f) << what;
    }
};

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceTheRectangleInItsParent) {
    // A 400 x 200 parent at the canvas centre, and children placed against it in different ways.
    SceneObject* parent = rect("Parent", nullptr, {0, 0}, {400, 200});
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected; // in screen pixels: the parent spans x 340..740, y 1070..1270
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 1145, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {350, 1200, 100, 50}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {60, 40}, {680, 1070, 60, 40}},
        {"stretched with 10 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {350, 1080, 380, 180}},
        {"stretched across the top, 30 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {340, 1240, 400, 30}},
    };
    std::vector<SceneObject*> kids;
    for (const Case& c : cases) kids.push_back(rect(c.name, parent, c.pos, c.size, c.anchorMin, c.anchorMax, c.pivot));
    h.step();
    for (std::size_t i = 0; i < kids.size(); ++i) expectRect(worldRect(kids[i]), cases[i].expected, cases[i].name);

    // Offsets are the corners relative to the anchors: setting them keeps the other corner where it was.
    RectTransform& rt = *kids[3]->getComponent<RectTransform>();
    EXPECT_EQ(rt.offsetMin(), Vec2(10, 10));
    EXPECT_EQ(rt.offsetMax(), Vec2(-10, -10));
    rt.setOffsetMin({50, 10});
    h.step();
    expectRect(worldRect(kids[3]), {390, 1080, 340, 180}, "after setOffsetMin");
}

TEST_F(LayoutTest, CanvasScalerMapsTheReferenceResolutionOntoTheScreen) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 2340, 0, 1},
        {540, 1170, 0, 0.5f},
        {720, 2340, 0, 720.f / 1080},   // matching width: a narrower screen shrinks everything
        {720, 2340, 1, 1},              // matching height: same height, same scale
        {2160, 1170, 0.5f, 1},          // twice as wide, half as tall: the logarithmic blend gives 1
    };
    for (const Case& c : cases) {
        engine().screen().width = c.w;
        engine().screen().height = c.h;
        scaler->matchWidthOrHeight = c.match;
        h.step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The canvas covers the screen exactly.
        const auto corners = canvasObject->getComponent<RectTransform>()->worldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-3f);
        EXPECT_NEAR(corners[2].x, float(c.w), 1e-2f);
        EXPECT_NEAR(corners[2].y, float(c.h), 1e-2f);
    }
    // Screen pixels reach the same canvas point whatever the screen: the canvas centre.
    engine().screen().width = 540;
    engine().screen().height = 1170;
    UiImage* img = panel("Centre", nullptr, {0, 0}, {100, 100});
    h.step();
    EXPECT_TRUE(events->isPointerOverUI(Vec2(270, 585)));
    EXPECT_TRUE(events->isPointerOverUI(Vec2(270 + 24, 585)));  // 48 units = 24 px at scale 0.5
    EXPECT_FALSE(events->isPointerOverUI(Vec2(270 + 26, 585)));
    (void)img;
}

TEST_F(LayoutTest, HorizontalAndVerticalGroupsStackChildrenWithPaddingSpacingAndAlignment) {
    SceneObject* row = rect("Row", nullptr, {0, 0}, {600, 200});
    auto* hg = row->addComponent<HorizontalLayoutGroup>();
    hg->padding = {10, 20, 30, 40};
    hg->spacing = 5;
    hg->childAlignment = TextAnchor::MiddleCenter;
    SceneObject* a = rect("A", row, {999, 999}, {100, 50});
    SceneObject* b = rect("B", row, {0, 0}, {200, 80}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    SceneObject* skipped = rect("Skipped", row, {0, 0}, {300, 80});
    skipped->setActive(false);
    SceneObject* ignored = rect("Ignored", row, {0, 0}, {50, 50});
    ignored->addComponent<LayoutElement>()->ignoreLayout = true;
    h.step();
    // Row spans x 240..840, y 1070..1270; inner x 250..820 (570 wide), y 1110..1240. Block 305 wide,
    // centred: starts at 250 + (570 - 305) / 2 = 382.5; each child centred vertically in the inner box.
    expectRect(worldRect(a), {382.5f, 1150, 100, 50}, "A");
    expectRect(worldRect(b), {487.5f, 1135, 200, 80}, "B (its own pivot kept)");
    expectRect(worldRect(ignored), {515, 1145, 50, 50}, "ignored child stays where it was");

    // A column that controls and expands widths, upper-left aligned, reversed.
    SceneObject* col = rect("Column", nullptr, {0, 0}, {300, 500});
    auto* vg = col->addComponent<VerticalLayoutGroup>();
    vg->spacing = 10;
    vg->childControlWidth = true;
    vg->childForceExpandWidth = true;
    vg->reverseArrangement = true;
    SceneObject* first = rect("First", col, {0, 0}, {50, 100});
    SceneObject* second = rect("Second", col, {0, 0}, {50, 60});
    h.step();
    // Column spans x 390..690, y 920..1420. Reversed: Second on top.
    expectRect(worldRect(second), {390, 1360, 300, 60}, "Second");
    expectRect(worldRect(first), {390, 1250, 300, 100}, "First");

    // Moving a child to the front re-orders the layout on the next pass.
    second->setAsLastSibling();
    first->setAsLastSibling();
    h.step();
    expectRect(worldRect(first), {390, 1320, 300, 100}, "First after reordering");
}

TEST_F(LayoutTest, GridFillsCellsFromItsStartCornerAndFitterSizesToContent) {
    SceneObject* grid = rect("Grid", nullptr, {0, 0}, {350, 400}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1});
    auto* g = grid->addComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 20};
    g->padding = {5, 5, 5, 5};
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(rect("Cell" + std::to_string(i), grid, {0, 0}, {10, 10}));
    auto* fit = grid->addComponent<ContentSizeFitter>();
    fit->verticalFit = FitMode::PreferredSize;
    h.step();
    // 340 inner width fits 3 columns (3 * 100 + 2 * 10 = 320); 2 rows. Top at y 1170, left at x 365.
    expectRect(worldRect(cells[0]), {370, 1115, 100, 50}, "cell 0");
    expectRect(worldRect(cells[2]), {590, 1115, 100, 50}, "cell 2");
    expectRect(worldRect(cells[3]), {370, 1045, 100, 50}, "cell 3 starts row 2");
    // Height fitted to two rows: 5 + 50 + 20 + 50 + 5.
    EXPECT_NEAR(worldRect(grid).height, 130, 0.01f);

    g->startCorner = GridCorner::UpperRight;
    g->startAxis = GridAxis::Vertical;
    g->constraint = GridConstraint::FixedRowCount;
    g->constraintCount = 2;
    h.step();
    // Column by column from the right: 3 columns of 2.
    expectRect(worldRect(cells[0]), {590, 1115, 100, 50}, "vertical cell 0");
    expectRect(worldRect(cells[1]), {590, 1045, 100, 50}, "vertical cell 1");
    expectRect(worldRect(cells[2]), {480, 1115, 100, 50}, "vertical cell 2");
}

TEST_F(LayoutTest, UnchangedLayoutLeavesTransformsUntouched) {
    SceneObject* row = rect("Row", nullptr, {0, 0}, {600, 200});
    row->addComponent<HorizontalLayoutGroup>()->spacing = 4;
    SceneObject* a = rect("A", row, {0, 0}, {100, 50});
    h.step();
    const auto before = a->transform().revision();
    h.step(5);
    EXPECT_EQ(a->transform().revision(), before); // caches keyed on revisions stay valid
    row->getComponent<RectTransform>()->anchoredPosition.x += 10;
    h.step();
    EXPECT_NE(a->transform().revision(), before);
}

} // namespace
} // namespace lt
