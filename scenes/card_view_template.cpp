/*
 * Builds a card's whole object tree in code and stores a reference to each changeable part in the
 * UICard on its root, with the card's texts left empty. Positions are given in pixels of the frame
 * picture and converted by two small lambdas, so the layout scales with the requested width. Face
 * holds the visible card, while the locked overlay hangs from the root beside it. The picture
 * lists are handed over entry by entry, so their order decides which colour gets which sprite.
 */
#include "scenes/card_view_template.h"

#include <algorithm>

#include "core/style.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "run/ui_card.h"
#include "scenes/card_art.h"
#include "scenes/ui_builder.h"

namespace card_view_template {

using engine::GameObject;
using engine::Vec2;
using namespace ui_builder;

// On the screen the description keeps a little more clear of the frame's edge.
constexpr float kTextMargin = 16;
// Canvas units that still read at 12 px on the smallest view (4:3).
constexpr int kMinTextSize = 20;

// The width is captured by value, so the returned template can be kept and run long after this
// call. Nothing is created until it is invoked with a parent.
engine::Template CardViewTemplate(float width) {
    return [width](engine::Transform* parent) -> GameObject& {
        using namespace card_art;
        // The height follows from the art's own proportions, so both axes share one scale and the
        // frame is not stretched.
        const float w = width, h = width * kArtHeight / kArtWidth;
        // Places on the frame picture, from the card's centre.
        auto artX = [w](float px) { return -w / 2 + px * w / kArtWidth; };
        // Picture pixels count down from the top edge while canvas units count up from the centre,
        // hence the reversed sign: pixel 0 gives h / 2 and pixel kArtHeight gives -h / 2.
        auto artY = [h](float px) { return h / 2 - px * h / kArtHeight; };
        auto place = [](float x, float y, Vec2 size) { return At({0.5f, 0.5f}, {x, y}, size); };
        // Adding 0.5 before the cast rounds to the nearest whole size: 19.6 becomes 20, where the
        // cast alone would give 19.
        const int textSize = static_cast<int>(w * kTextSize + 0.5f);

        auto& root = MakeRect(*parent, "UICard", place(0, 0, {w, h}));
        root.AddComponent<engine::CanvasGroup>();
        auto& card = root.AddComponent<UICard>();
        auto& face = MakeRect(root.transform(), "Face", Fill());
        card.face = &face;
        auto& f = face.transform();

        // The frame starts with entry 0, the red one. The assignments below fix the order of
        // kFrames as red, blue, green, yellow, purple; kEnergies is read in the same order further
        // down, so reordering either list recolours cards.
        card.cardImage = &MakeImage(f, "Frame", Fill(), kFrames[0]);
        card.cardBgRed = kFrames[0];
        card.cardBgBlue = kFrames[1];
        card.cardBgGreen = kFrames[2];
        card.cardBgYellow = kFrames[3];
        card.cardBgPurple = kFrames[4];

        card.titleText = &MakeText(
            f, "Title",
            place(0, artY(kTitleY), {artX(kTitleRight) - artX(kTitleLeft), 2.6f * textSize}), "",
            textSize, style::kText, engine::TextAnchor::MiddleCenter, true);
        // The body below the slots, down to the frame's lower edge.
        const float bodyTop = kSlotsY + kArtWidth * kSlotSize * 0.5f + 12;
        // Both edges are still in picture pixels. Below, artY turns their midpoint into a
        // position, and the factor h / kArtHeight turns their distance into a height.
        const float bodyBottom = kArtHeight - 18;
        card.descTxt =
            &MakeText(f, "Description",
                      place(0, artY((bodyTop + bodyBottom) / 2),
                            {artX(kDescriptionRight) - artX(kDescriptionLeft) - kTextMargin,
                             (bodyBottom - bodyTop) * h / kArtHeight}),
                      "", textSize, style::kText, engine::TextAnchor::MiddleCenter);
        // A long description shrinks to fit, never below what reads on the smallest view.
        card.descTxt->autoSize = true;
        // On a narrow card textSize can fall below kMinTextSize, and the minimum must not exceed
        // the maximum. With textSize 16 both limits are 16; with 30 the range is 20 to 30.
        card.descTxt->fontSizeMin = std::min(kMinTextSize, textSize);
        card.descTxt->fontSizeMax = textSize;

        const float gem = w * kGemSize;
        card.cardEnergyImage = &MakeImage(
            f, "Energy", place(artX(kEnergyX), artY(kEnergyY), {gem, gem}), kEnergies[0]);
        card.cardEnergyRed = kEnergies[0];
        card.cardEnergyBlue = kEnergies[1];
        card.cardEnergyGreen = kEnergies[2];
        card.cardEnergyYellow = kEnergies[3];
        card.cardEnergyPurple = kEnergies[4];
        // The count is a child of the gem, so it fills the gem's rectangle and moves with it. Its
        // font is half the gem's side and is truncated, not rounded.
        card.energyTxt = &MakeText(card.cardEnergyImage->transform(), "EnergyCount", Fill(), "",
                                   static_cast<int>(gem * 0.5f), style::kText,
                                   engine::TextAnchor::MiddleCenter, true);
        const float icon = w * kTypeIconSize;
        card.cardTypeIcon = &MakeImage(
            f, "TypeIcon", place(artX(kTypeIconX), artY(kTypeIconY), {icon, icon}), kAttackIcon);
        card.iconAttack = kAttackIcon;
        card.iconDefence = kDefenceIcon;
        card.iconSkill = kSkillIcon;

        // One slot sits in the middle, two stand apart as on the battle card.
        const float slotSize = w * kSlotSize;
        auto& row = MakeRect(f, "Slots", place(0, artY(kSlotsY), {w, slotSize}));
        auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
        // kSlotSpacing measures from centre to centre, but the layout wants the gap between edges,
        // so one slot's size is taken off. If the two factors were 0.3 and 0.2, a card 290 wide
        // would get a gap of 29.
        layout.spacing = w * (kSlotSpacing - kSlotSize);
        layout.childAlignment = engine::TextAnchor::MiddleCenter;
        // The layout only positions the slots; their size stays the slotSize given at creation.
        // Letting it control or expand them would stretch the sockets.
        layout.childControlWidth = layout.childControlHeight = false;
        layout.childForceExpandWidth = layout.childForceExpandHeight = false;
        // Copied in the order of kSlots, so an index into slotColors means the same picture as an
        // index into that list.
        for (const char* picture : kSlots) card.slotColors.push_back(picture);
        for (int n = 1; n <= 2; ++n) {
            auto& img = MakeImage(row.transform(), n == 1 ? "Slot1" : "Slot2",
                                  place(0, 0, {slotSize, slotSize}), kSlots[0]);
            // The socket picture is decoration and must not catch the pointer in place of the card
            // beneath it.
            img.raycastTarget = false;
            // A long rule ("Odd") may run past the socket, never into the next slot's.
            auto& text =
                MakeText(img.transform(), "Rule",
                         At({0.5f, 0.5f}, {0, 0}, {w * (kSlotSpacing - 0.02f), slotSize}), "",
                         textSize, style::kText, engine::TextAnchor::MiddleCenter, true);
            // The rule stays on one line and shrinks instead of wrapping. Its box is 0.02 of the
            // card's width narrower than the distance between slot centres, so at width 290 the
            // two boxes stay 5.8 units apart.
            text.wrap = false;
            text.autoSize = true;
            text.fontSizeMin = std::min(kMinTextSize, textSize);
            text.fontSizeMax = textSize;
            (n == 1 ? card.slot1 : card.slot2) = &img.gameObject();
            (n == 1 ? card.slot1Img : card.slot2Img) = &img;
            (n == 1 ? card.slot1Txt : card.slot2Txt) = &text;
        }

        // A child of the root and not of Face, so the overlay can be switched independently of the
        // card's front. It starts inactive, and the card keeps the object to turn it on.
        auto& locked =
            MakeImage(root.transform(), "Locked", Fill(), "", style::Hex(0x05060C, 0.7f));
        locked.gameObject().SetActive(false);
        card.placeholderLocked = &locked.gameObject();
        return root;
    };
}

}  // namespace card_view_template
