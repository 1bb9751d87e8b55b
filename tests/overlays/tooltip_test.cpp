// The hover tooltip: the colour it takes from a picture, where it goes beside
// the pointer on every corner of a wide and a 4:3 screen, who may hide it, and
// a scene without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/skill.h"
#include "core/skill_data.h"
#include "engine/collider2d.h"
#include "engine/game_object.h"
#include "engine/html_color.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "overlays/object_tooltip.h"
#include "overlays/ui_tooltip.h"
#include "scenes/tooltip_panel.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"
#include "ui/tooltip_manager.h"

namespace {

using engine::LogLevel;
using engine::Vec2;

// A picture given bottom row first, as the colour rule walks it; 0xRRGGBBAA.
engine::Image Picture(int width, const std::vector<std::uint32_t>& bottomUp) {
    // The length of bottomUp has to be a multiple of width: the height comes from an integer
    // division, and the loop below would pass over the pixels of a partial last row.
    engine::Image image;
    image.width = width;
    image.height = static_cast<int>(bottomUp.size()) / width;
    image.rgba.resize(bottomUp.size() * 4);
    // Row 0 of the input goes to the last row of the image. With width 2 and four colours the
    // height is 2, so the first colour lands at byte (2 - 1 - 0) * 2 * 4 = 8 and the third, which
    // opens row 1, at byte 0.
    for (int row = 0; row < image.height; ++row)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = bottomUp[static_cast<size_t>(row * width + x)];
            // Stored top row first.
            const size_t at = (static_cast<size_t>(image.height - 1 - row) * width + x) * 4;
            // The casts keep the low eight bits of each shifted value, so 0xD5473BFF is stored as
            // D5, 47, 3B, FF in red, green, blue, alpha order.
            image.rgba[at] = static_cast<std::uint8_t>(c >> 24);
            image.rgba[at + 1] = static_cast<std::uint8_t>(c >> 16);
            image.rgba[at + 2] = static_cast<std::uint8_t>(c >> 8);
            image.rgba[at + 3] = static_cast<std::uint8_t>(c);
        }
    return image;
}

// Adds nothing to AppFixture; it gives the colour tests a suite name of their own. The log they
// count messages in comes from the base.
class DominantColor : public testing_support::AppFixture {};

// Each picture goes through both colour functions: straight from the sprite for a screen element,
// and through a SpriteRenderer for a world object. The expected texts show the reduction, which
// clears the low four bits of each channel: D5473B becomes D04030.
TEST_F(DominantColor, CountsOpaqueReducedColoursAndBreaksTiesByFirstMet) {
    struct Row {
        const char* name;
        int width;
        std::vector<std::uint32_t> bottomUp;
        // The two expectations are kept apart because the functions differ when no pixel is fully
        // opaque: the screen element then gives white and the world object black. In the other
        // rows they agree.
        const char* screenElement;  // UITooltip
        const char* worldObject;    // ObjectTooltip
    };
    // In the reduction row 1F2F3F and 102030 both become 102030, so together they beat the single
    // 405060 that was met first. In the semi-transparent row an alpha of FE is already too little:
    // two such reds lose to one opaque blue.
    const Row rows[] = {
        {"one colour", 2, {0xD5473BFF, 0xD5473BFF}, "#D04030", "#D04030"},
        {"the most pixels win", 3, {0x3C7DD8FF, 0xE6B422FF, 0xE6B422FF}, "#E0B020", "#E0B020"},
        // Two of each: the bottom row comes first, whatever the top row holds.
        {"tie: the bottom row first",
         2,
         {0x3DA85AFF, 0x3DA85AFF, 0x9A4FD0FF, 0x9A4FD0FF},
         "#30A050",
         "#30A050"},
        {"tie: left before right",
         2,
         {0x9A4FD0FF, 0x3DA85AFF, 0x3DA85AFF, 0x9A4FD0FF},
         "#9040D0",
         "#9040D0"},
        {"reduced colours count as one",
         3,
         {0x405060FF, 0x1F2F3FFF, 0x102030FF},
         "#102030",
         "#102030"},
        {"semi-transparent pixels do not count",
         3,
         {0xFF0000FE, 0xFF0000FE, 0x0000FFFF},
         "#0000F0",
         "#0000F0"},
        {"semi-transparent only", 2, {0xFF0000FE, 0x00FF0080}, "#FFFFFF", "#000000"},
    };
    auto& library = engine::SpriteLibrary::Instance();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The name differs from row to row, so no result depends on what the library does with a
        // name added twice.
        const engine::Sprite* sprite =
            library.Add(std::string("fixture ") + r.name, Picture(r.width, r.bottomUp));
        EXPECT_EQ(UITooltip::GetDominantColorHex(sprite), r.screenElement);
        // The renderer shows the very sprite checked above, so a difference between the two
        // results comes from the functions and not from the picture.
        auto& g = engine::GameObject::Create(r.name);
        auto& renderer = g.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprite);
        EXPECT_EQ(ObjectTooltip::GetDominantColorHex(&renderer), r.worldObject);
    }
    // Checked once for the whole loop: even the picture without an opaque pixel gives its fallback
    // colour silently, unlike the missing pictures of the next test.
    EXPECT_EQ(log.CountAt(LogLevel::Warning) + log.CountAt(LogLevel::Error), 0);
}

// Three situations are told apart by result and message: a null sprite is an error and gives
// white, a missing renderer or sprite is an error and gives an empty text, and unreadable pixels
// are a warning and give white. The white here is in lower case, while a picture without opaque
// pixels gave "#FFFFFF" above, and the comparison minds the case.
TEST_F(DominantColor, MissingOrUnreadablePicturesGiveTheDefaultsAndTheirMessages) {
    auto& g = engine::GameObject::Create("Icon");
    auto& renderer = g.AddComponent<engine::SpriteRenderer>();

    EXPECT_EQ(UITooltip::GetDominantColorHex(nullptr), "#ffffff");
    EXPECT_EQ(log.Count(LogLevel::Error, "Sprite is null!"), 1);

    // No renderer, a renderer without a sprite, one naming a sprite that is not there.
    EXPECT_EQ(ObjectTooltip::GetDominantColorHex(nullptr), "");
    EXPECT_EQ(ObjectTooltip::GetDominantColorHex(&renderer), "");
    renderer.SetSprite("no such picture");
    EXPECT_EQ(ObjectTooltip::GetDominantColorHex(&renderer), "");
    // One message for each of the three calls above. The count matches a part of the message, so
    // its remaining words are free to change.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "sprite renderer or its sprite is missing"), 3);

    // A picture whose pixels the renderer cannot hand back.
    engine::Sprite unreadable;
    unreadable.name = "on the card only";
    // A texture number beyond those the library holds, so there are no pixels to read. The source
    // rectangle is 4 by 4 and not empty, which leaves the texture as the reason for the fallback.
    unreadable.texture = engine::SpriteLibrary::Instance().TextureCount() + 5;
    unreadable.source = {0, 0, 4, 4};
    EXPECT_EQ(UITooltip::GetDominantColorHex(&unreadable), "#ffffff");
    renderer.SetSprite(&unreadable);
    EXPECT_EQ(ObjectTooltip::GetDominantColorHex(&renderer), "#ffffff");
    // One warning from each of the two functions, since both were handed the same unreadable
    // sprite.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sprite texture is not readable"), 2);
}

// The scene's tooltip as the battle and the map build it, at a window size.
class Tooltip : public testing_support::AppFixture {
protected:
    // The window gets its size before the panel is added, and a frame runs before Instance is
    // read. ASSERT_NE works only in a function that returns void, so the manager is handed on
    // through the member and not as a result.
    void Build(int w, int h) {
        platform.Resize(w, h);
        scenes::AddTooltipPanel();
        RunFrames(1);
        ASSERT_NE(TooltipManager::Instance, nullptr);
        manager = TooltipManager::Instance;
    }
    bool Shown() const { return manager->gameObject().activeSelf(); }
    // In window pixels from the bottom left, the same space as the pointer positions given to
    // ShowTooltip, so the tests compare the two directly.
    engine::Rect ScreenRect() const { return manager->tooltipRectTransform->GetScreenRect(); }
    // Window pixels per canvas unit; a distance set in canvas units has to be multiplied by it
    // before it is compared with ScreenRect().
    float Scale() const { return manager->canvasRectTransform->canvas()->scaleFactor(); }
    // Six upper case digits without the leading '#', so expectations are written "7CCB35" although
    // ShowTooltip takes "#7CCB35".
    std::string PanelColor() const { return engine::ToHtmlStringRGB(manager->tooltipPanel->color); }
    // Null until Build() has run. It does not own the tooltip: once a test has destroyed the
    // canvas, the pointer must not be used until another Build() sets it again.
    TooltipManager* manager = nullptr;
};

struct Window {
    int w, h;
};

// Shows the tooltip at each corner and in the centre of both windows, then checks which way it
// turned, that its rectangle stays inside the window and, for short texts, its distance from the
// pointer.
TEST_F(Tooltip, TurnsAtTheRightAndTopEdgesAndNeverLeavesTheScreen) {
    struct Corner {
        const char* name;
        float fx, fy;   // pointer as a share of the window
        Vec2 pivot;     // expected
        bool longText;  // a text taller than the room below the pointer
    };
    // A pivot of 0 puts the tooltip to the right of or above the pointer, a pivot of 1 to the left
    // of or below it. At the top right (1, 1) therefore hangs it down and to the left. The long
    // text turns downward even from the centre, because it does not fit above.
    const Corner corners[] = {
        {"bottom left", 0, 0, {0, 0}, false},  {"bottom right", 1, 0, {1, 0}, false},
        {"top left", 0, 1, {0, 1}, false},     {"top right", 1, 1, {1, 1}, false},
        {"centre", 0.5f, 0.5f, {0, 0}, false}, {"centre, long text", 0.5f, 0.5f, {0, 1}, true},
    };
    std::string longText;
    // 25 times 35 characters, 875 in all.
    for (int i = 0; i < 25; ++i) longText += "A description that goes on and on. ";
    for (Window s : {Window{1280, 720}, Window{1024, 768}}) {
        Build(s.w, s.h);
        for (const Corner& c : corners) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " " + c.name);
            // A pixel inside the window at the edges.
            const Vec2 p{std::clamp(c.fx * s.w, 1.0f, s.w - 1.0f),
                         std::clamp(c.fy * s.h, 1.0f, s.h - 1.0f)};
            manager->ShowTooltip("Title", c.longText ? longText : "A short text.", p, "#3C7DD8");
            RunFrames(1);
            ASSERT_TRUE(Shown());
            EXPECT_EQ(manager->tooltipRectTransform->pivot, c.pivot);
            const engine::Rect r = ScreenRect();
            // The half pixel on each side allows for rounding in the layout; a tooltip that really
            // sticks out misses by more.
            EXPECT_GE(r.x, -0.5f);
            EXPECT_GE(r.y, -0.5f);
            EXPECT_LE(r.x + r.w, s.w + 0.5f);
            EXPECT_LE(r.y + r.h, s.h + 0.5f);
            // The long text has no room at its normal offset and still has to stay on the screen,
            // so its distance from the pointer is not fixed. Its pivot and the bounds above are
            // what can be checked.
            if (c.longText) continue;
            // The corner nearest the pointer sits the offset away from it.
            const float gap = 20 * Scale();
            // The pivot picks the near edge on each axis: 0 the left or bottom one, 1 the right or
            // top one. At a scale of 1, a pointer at x = 1279 with pivot 1 expects the right edge
            // at 1279 - 20 = 1259.
            const float cornerX = c.pivot.x == 0 ? r.x : r.x + r.w;
            const float cornerY = c.pivot.y == 0 ? r.y : r.y + r.h;
            EXPECT_NEAR(cornerX, p.x + (c.pivot.x == 0 ? gap : -gap), 1.0f);
            EXPECT_NEAR(cornerY, p.y + (c.pivot.y == 0 ? gap : -gap), 1.0f);
        }
        // Takes the whole tooltip canvas away, and the frame completes the removal, so the next
        // Build() does not find the earlier tooltip still in place.
        engine::Destroy(&manager->canvasRectTransform->gameObject());
        RunFrames(1);
    }
}

// A known term is replaced by its text and an unknown one is shown unchanged. The first call also
// sets the colour that the unusable ones below must leave alone.
TEST_F(Tooltip, FillsTheTermsAndKeepsItsColourForAnUnusableColourText) {
    Build(1280, 720);
    manager->ShowTooltip("skill_poison_name", "no such term", {300, 300}, "#7CCB35");
    EXPECT_EQ(manager->tooltipTitle->text, "Poison");
    EXPECT_EQ(manager->tooltipDesc->text, "no such term") << "shown as it is";
    EXPECT_EQ(PanelColor(), "7CCB35");
    // Four ways to be unusable: nothing at all, no '#', five digits instead of six, and letters
    // that are not hexadecimal.
    for (const char* bad : {"", "7CCB35", "#12345", "#GG0000"}) {
        SCOPED_TRACE(bad);
        manager->ShowTooltip("skill_attack_name", "skill_attack_desc", {300, 300}, bad);
        // The message quotes the bad text, so each round counts its own warning and expects one,
        // however many the earlier rounds have logged.
        EXPECT_EQ(log.Count(LogLevel::Warning,
                            std::string("TooltipManager: invalid hex color '") + bad + "'"),
                  1);
        EXPECT_EQ(PanelColor(), "7CCB35");
        EXPECT_EQ(manager->tooltipTitle->text, "Attack") << "the texts go on";
        EXPECT_TRUE(Shown());
    }
}

// One long sequence in which each step starts from the state the last one left, above all the
// owner in UITooltip::currentTooltipObject. Moving a step changes what the later ones prove.
TEST_F(Tooltip, AScreenElementOwnsItsTooltipAndAWorldObjectsExitHidesIt) {
    Build(1280, 720);
    auto& library = engine::SpriteLibrary::Instance();
    library.Add("red icon", Picture(1, {0xD5473BFF}));
    library.Add("blue icon", Picture(1, {0x3C7DD8FF}));
    auto& canvas = ui_builder::MakeCanvas("Icons");
    canvas.scaleWithScreenSize = false;  // canvas units are pixels
    // Anchored at the bottom left corner with canvas units equal to pixels, so the position {200,
    // 200} is also where the pointer has to go to hover it.
    auto& icon = ui_builder::MakeImage(canvas.transform(), "CoinIcon",
                                       ui_builder::At({0, 0}, {200, 200}, {120, 120}), "red icon");
    auto& tip = icon.gameObject().AddComponent<UITooltip>();
    tip.tooltipTitle = "tooltip_coins_title";
    tip.tooltipText = "tooltip_coins";
    auto& plain = ui_builder::MakeImage(canvas.transform(), "Plain",
                                        ui_builder::At({0, 0}, {600, 200}, {120, 120}), "");
    // Its title and text are left unset, so that hovering it later shows the component's own
    // default terms.
    plain.gameObject().AddComponent<UITooltip>();

    MoveTo({200, 200});
    ASSERT_TRUE(Shown());
    EXPECT_EQ(manager->tooltipTitle->text, "Coins");
    EXPECT_EQ(PanelColor(), "D04030");
    // The owner is the hovered object itself. The next two steps rely on it: a repeated entry is
    // recognised by it, and so is an exit that comes from another element.
    EXPECT_EQ(UITooltip::currentTooltipObject.Get(), &icon.gameObject());

    // Entering it again, with a new picture and the pointer elsewhere: nothing changes.
    const engine::Rect before = ScreenRect();
    icon.SetSprite("blue icon");
    engine::Input::SetMousePosition({230, 180});
    engine::PointerEventData e;
    // Called by hand while the icon already owns the tooltip. Were the tooltip shown afresh, the
    // panel would turn to 3070D0, the reduced colour of the blue icon, and its rectangle would
    // move with the pointer.
    tip.OnPointerEnter(e);
    RunFrames(1);
    EXPECT_EQ(PanelColor(), "D04030");
    EXPECT_EQ(ScreenRect().x, before.x);
    EXPECT_EQ(ScreenRect().y, before.y);

    // Another element's exit leaves it; its own hides it.
    plain.gameObject().GetComponent<UITooltip>()->OnPointerExit(e);
    EXPECT_TRUE(Shown());
    // A point on neither icon, so the owner gets a real exit, which hides the tooltip and clears
    // the owner.
    MoveTo({900, 600});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(UITooltip::currentTooltipObject.Get(), nullptr);

    // Without Enhancer or picture: its own terms, as they are, on white.
    MoveTo({600, 200});
    EXPECT_EQ(manager->tooltipTitle->text, "Default tooltip title");
    EXPECT_EQ(manager->tooltipDesc->text, "Default tooltip text");
    EXPECT_EQ(PanelColor(), "FFFFFF");

    // A world icon hides the tooltip when the mouse leaves it, whoever showed it.
    auto& camera = testing_support::AddMainCamera(5);
    camera.transform().SetPosition({0, 0, -10});
    auto& world = engine::GameObject::Create("IntentIcon");
    world.transform().SetPosition({3, 2, 0});
    auto& skill = world.AddComponent<Skill>();
    auto data = std::make_shared<SkillData>();
    data->skillName = "skill_attack_name";
    data->desc = "skill_attack_desc";
    skill.skillData = data;
    // The picture sits on a child object and reaches the tooltip through skill.icon; the object
    // that carries ObjectTooltip has no renderer of its own.
    skill.icon = &engine::GameObject::Create("Icon", &world.transform())
                      .AddComponent<engine::SpriteRenderer>();
    skill.icon->SetSprite("blue icon");
    world.AddComponent<engine::Collider2D>().size = {1, 1};
    // Added last, with the skill, its icon and the collider already in place, so it does not
    // matter when the component looks them up.
    world.AddComponent<ObjectTooltip>();
    RunFrames(1);
    // The mouse moves in window pixels while the icon stands in world units, so the camera that
    // draws the icon has to convert the point.
    const Vec2 onIcon = camera.WorldToScreenPoint({3, 2, 0});
    MoveTo(onIcon);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(manager->tooltipTitle->text, "Attack");
    EXPECT_EQ(PanelColor(), "3070D0");
    // Plants a foreign owner. A screen element's exit would leave the tooltip alone here, but the
    // world object's exit has to hide it all the same.
    UITooltip::currentTooltipObject = &icon.gameObject();
    MoveTo(onIcon + Vec2{0, 300});
    EXPECT_FALSE(Shown());

    // An icon that goes while the mouse is on it takes its tooltip along.
    UITooltip::currentTooltipObject.Reset();
    MoveTo(onIcon);
    ASSERT_TRUE(Shown());
    // The pointer stays where it is, so hiding has to follow from the object's removal and not
    // from the mouse leaving it.
    engine::Destroy(&world);
    RunFrames(1);
    EXPECT_FALSE(Shown());
}

TEST_F(Tooltip, WithoutATooltipInTheSceneAHoverDoesNothingAndSaysSoOnce) {
    // A scene that had one, then one without.
    Build(1280, 720);
    // From here on manager points to a destroyed object, so the check below reads
    // TooltipManager::Instance, which has to be null again once the frame has run.
    engine::Destroy(&manager->canvasRectTransform->gameObject());
    RunFrames(1);
    ASSERT_EQ(TooltipManager::Instance, nullptr);
    auto& canvas = ui_builder::MakeCanvas("Icons");
    canvas.scaleWithScreenSize = false;  // canvas units are pixels
    auto& icon = ui_builder::MakeImage(canvas.transform(), "CoinIcon",
                                       ui_builder::At({0, 0}, {200, 200}, {120, 120}), "");
    icon.gameObject().AddComponent<UITooltip>();
    RunFrames(1);
    // Three entries and three exits with no tooltip to show. The single warning expected below
    // proves that the later hovers stay quiet.
    for (int i = 0; i < 3; ++i) {
        MoveTo({200, 200});
        MoveTo({900, 600});
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "TooltipManager: no tooltip in this scene"), 1);
    // A hover that could show nothing must not leave its element behind as the owner.
    EXPECT_EQ(UITooltip::currentTooltipObject.Get(), nullptr);
}

}  // namespace
