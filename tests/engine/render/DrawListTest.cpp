#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

namespace lt {
namespace {

// A one-triangle mesh whose first vertex's x tags it, so the output order can be read back.
void addTagged(DrawList& list, const Material& m, SortKey key, float tag) {
    Vertex v[3];
    v[0].position.x = tag;
    const std::uint32_t idx[3] = {0, 1, 2};
    list.addMesh(m, key, v, idx);
}

std::vector<float> tagsInOrder(const DrawList& list) {
    std::vector<float> tags;
    for (std::size_t i = 0; i < list.indices().size(); i += 3) tags.push_back(list.vertices()[list.indices()[i]].position.x);
    return tags;
}

TEST(DrawList, SortsByViewThenCanvasSortingAndDrawOrderKeepingSubmissionOrderOnTies) {
    DrawList list;
    Material m;
    list.addView({});
    const std::uint32_t second = list.addView({});
    list.setView(0);
    addTagged(list, m, {0, 0, 5}, 1);
    addTagged(list, m, {0, 0, 2}, 2);
    addTagged(list, m, {0, -1, 9}, 3);  // lower sorting order goes first
    addTagged(list, m, {-2, 5, 0}, 4);  // lower canvas order goes before everything in its view
    addTagged(list, m, {0, 0, 2}, 5);   // tie with tag 2: stays after it
    list.setView(second);
    addTagged(list, m, {-100, 0, 0}, 6); // a later view draws later whatever its key
    list.finish();
    EXPECT_EQ(tagsInOrder(list), (std::vector<float>{4, 3, 2, 5, 1, 6}));
}

TEST(DrawList, MergesNeighboursWithEqualStateOnly) {
    auto a = std::make_shared<Texture>(Image(1, 1));
    auto b = std::make_shared<Texture>(Image(1, 1));
    Material ma = Material::textured(a), mb = Material::textured(b), maAdd = Material::textured(a);
    maAdd.blend = BlendMode::Additive;
    DrawList list;
    addTagged(list, ma, {0, 0, 0}, 1);
    addTagged(list, ma, {0, 0, 1}, 2);
    addTagged(list, mb, {0, 0, 2}, 3);   // texture change
    addTagged(list, mb, {0, 0, 3}, 4);
    addTagged(list, maAdd, {0, 0, 4}, 5); // blend change
    list.setClip({0, 0, 10, 10});
    addTagged(list, maAdd, {0, 0, 5}, 6); // clip change
    list.setClip({0, 0, 10, 10});
    addTagged(list, maAdd, {0, 0, 6}, 7); // same clip again: merges
    list.clearClip();
    addTagged(list, Material::textured(a), {0, 0, 7}, 8); // equal but separately built material still merges with...
    addTagged(list, ma, {0, 0, 8}, 9);          // ...its equal neighbour
    list.finish();

    const auto& batches = list.batches();
    ASSERT_EQ(batches.size(), 5u);
    const std::uint32_t counts[] = {6, 6, 3, 6, 6};
    for (std::size_t i = 0; i < batches.size(); ++i) EXPECT_EQ(batches[i].indexCount, counts[i]) << i;
    EXPECT_FALSE(batches[2].clip);
    EXPECT_TRUE(batches[3].clip);
    EXPECT_EQ(batches[0].material->texture, a);
    EXPECT_EQ(batches[1].material->texture, b);

    // Indices are rebased onto the merged vertex array.
    for (std::uint32_t i : list.indices()) EXPECT_LT(i, list.vertices().size());

    // Interleaved textures cannot merge: sorting decides, not the material.
    list.clear();
    for (int i = 0; i < 4; ++i) addTagged(list, i % 2 ? mb : ma, {0, 0, std::uint32_t(i)}, float(i));
    list.finish();
    EXPECT_EQ(list.batches().size(), 4u);
}

TEST(DrawList, ClearKeepsNothingAndEmptyMeshesAreIgnored) {
    DrawList list;
    addTagged(list, {}, {}, 1);
    list.addMesh({}, {}, std::span<const Vertex>{}, std::span<const std::uint32_t>{});
    EXPECT_EQ(list.commandCount(), 1u);
    list.clear();
    list.finish();
    EXPECT_EQ(list.commandCount(), 0u);
    EXPECT_TRUE(list.batches().empty());
    EXPECT_TRUE(list.vertices().empty());
}

} // namespace
} // namespace lt
