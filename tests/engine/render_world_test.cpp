// Drawing order: band, then sorting layer, then order in layer; ties keep the
// order of registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/drawable.h"

namespace {

using engine::SortKey;

// A drawable with a fixed sort key that draws one text command holding its tag, so the order of
// the commands can be read back as a list of tags.
struct Tagged : engine::Drawable {
    Tagged(std::string t, SortKey k) : tag(std::move(t)), key(k) {}
    SortKey GetSortKey() const override { return key; }
    void Draw(engine::DrawList& out) override {
        engine::DrawText text;
        text.text = tag;
        out.Add(text);
    }
    std::string tag;
    SortKey key;
};

// Builds a fresh list for each call and reads the tags in command order. std::get throws if a
// command holds anything but a DrawText, which fails the test.
std::vector<std::string> Drawn(engine::RenderWorld& world) {
    engine::DrawList list;
    world.Build(list);
    std::vector<std::string> out;
    for (auto& c : list.commands) out.push_back(std::get<engine::DrawText>(c.item).text);
    return out;
}

TEST(RenderWorldOrder, BandThenLayerThenOrderWithStableTies) {
    using engine::SortingLayers::IndexOf;
    // The lowest layer and the lowest order here, so only the band can put it last.
    Tagged overlay("overlay", {SortKey::Overlay, IndexOf("Background"), -100});
    // Order -5 would place it before the dice at 0 if the layer did not count first.
    Tagged front("front", {SortKey::World, IndexOf("Foreground"), -5});
    Tagged backLate("back+5", {SortKey::World, IndexOf("Background"), 5});
    Tagged backEarly("back-1", {SortKey::World, IndexOf("Background"), -1});
    Tagged dice("dice", {SortKey::World, IndexOf("Dice"), 0});
    // Enough equal keys that an unstable sort would shuffle them.
    std::vector<std::unique_ptr<Tagged>> ties;
    for (int i = 0; i < 24; ++i)
        ties.push_back(std::make_unique<Tagged>("tie" + std::to_string(i),
                                                SortKey{SortKey::World, IndexOf("Cards"), 0}));

    engine::RenderWorld world;
    Tagged* others[] = {&overlay, &front, &backLate, &dice, &backEarly};
    // i is a multiple of 5 at 0, 5, 10, 15 and 20, so others[0] to others[4] go in between the
    // ties, in an order that differs from the expected drawing order.
    for (int i = 0; i < 24; ++i) {
        world.Register(ties[static_cast<size_t>(i)].get());
        if (i % 5 == 0) world.Register(others[i / 5]);
    }
    world.Register(ties[3].get());  // twice: still drawn once

    std::vector<std::string> expected = {"back-1", "back+5"};
    for (int i = 0; i < 24; ++i) expected.push_back("tie" + std::to_string(i));
    expected.insert(expected.end(), {"dice", "front", "overlay"});
    EXPECT_EQ(Drawn(world), expected);

    // Removing the first tie and a lone key must leave the rest in the same order.
    world.Unregister(ties[0].get());
    world.Unregister(&dice);
    expected.erase(std::find(expected.begin(), expected.end(), "tie0"));
    expected.erase(std::find(expected.begin(), expected.end(), "dice"));
    EXPECT_EQ(Drawn(world), expected);
}

TEST(SortingLayersTest, GameLayersInDrawingOrderAndUnknownIsDefault) {
    const char* layers[] = {"Background", "Default", "Map",     "Characters",
                            "Cards",      "Dice",    "Effects", "Foreground"};
    // Asserted first, because the loop below asks for names 0 to 7.
    ASSERT_EQ(engine::SortingLayers::Count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(engine::SortingLayers::IndexOf(layers[i]), i) << layers[i];
        EXPECT_STREQ(engine::SortingLayers::Name(i), layers[i]);
    }
    EXPECT_EQ(engine::SortingLayers::IndexOf("Nowhere"), engine::SortingLayers::IndexOf("Default"));
    EXPECT_EQ(engine::SortingLayers::IndexOf(std::string("Dice")), 5);
}

}  // namespace
