/*
 * Builds the die, slot and card objects in code and wires their child sprites and labels into the
 * components' fields. Each public function returns a callable that creates a fresh object under
 * the given parent whenever it runs, so nothing exists until then. A card carries the slot
 * template and not finished slots. Children are placed relative to their root, and the sorting
 * orders in the "Dice" and "Cards" layers decide what covers what, so a new part needs an order
 * chosen against those already here.
 */
#include "scenes/board_templates.h"

#include <string>

#include "battle/card.h"
#include "battle/dice.h"
#include "battle/dice_roller.h"
#include "battle/drag_dice.h"
#include "battle/horizontal_layout_manager.h"
#include "battle/slot.h"
#include "core/style.h"
#include "engine/animator.h"
#include "engine/collider2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "scenes/world_builder.h"

namespace board_templates {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::TextRenderer;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

using world_builder::MakeLabel;
using world_builder::MakeSprite;

// The caller names the layer because dice and cards draw in different ones. Order 20 lies above
// the other parts built here, which go up to 5 on a die and 8 on a card.
engine::ParticleEmitter& Sparkle(Transform& parent, const char* layer) {
    auto& g = GameObject::Create("ApplySkillFx", &parent);
    auto& e = g.AddComponent<engine::ParticleEmitter>();
    e.burstCount = 10;
    e.lifetime = 0.6f;
    e.speed = 1.2f;
    e.startSize = 0.35f;
    e.endSize = 0.15f;
    e.spriteName = "particle";
    e.sortingLayerName = layer;
    e.sortingOrder = 20;
    return e;
}

// A coloured marker over a die (burned, shocked), hidden until it applies.
GameObject& Marker(Transform& parent, const char* name, const char* sprite, engine::Color tint) {
    // The marker hangs over the die's upper right corner: its centre is 0.432 out and its half
    // width 0.3375, so it reaches about 0.77 where the die ends at 0.675.
    auto& m = MakeSprite(parent, name, sprite, {kDieSize * 0.5f, kDieSize * 0.5f},
                         {kDieSize * 0.32f, kDieSize * 0.32f, 0}, "Dice", 5);
    m.color = tint;
    m.gameObject().SetActive(false);
    return m.gameObject();
}

}  // namespace

engine::Template DiceTemplate() {
    return [](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("Dice", parent);
        root.SetLayer(kDiceLayer);
        auto& dice = root.AddComponent<Dice>();
        auto& collider = root.AddComponent<engine::Collider2D>();
        collider.size = {kDieSize, kDieSize};
        collider.priority = 10;  // above the cards it is dragged over
        auto& drag = root.AddComponent<DragDice>();
        // SetLayer takes a layer number but this field takes a bit mask: layer 9 becomes 1 << 9,
        // which is 512.
        drag.slotLayer = 1 << kSlotLayer;
        // A placed die shrinks to the width of the socket: 0.84 / 1.35 is about 0.62.
        drag.placedScale = kSlotSize / kDieSize;

        auto& face = MakeSprite(root.transform(), "Face", "dice_1", {kDieSize, kDieSize}, {0, 0, 0},
                                "Dice", 1);
        // The roller and its animator sit on the face, a child of the root that carries the
        // collider and the drag.
        auto& roller = face.gameObject().AddComponent<DiceRoller>();
        roller.spriteRenderer = &face;
        // Pushed in order, so the picture of value n is at index n - 1.
        for (int i = 1; i <= 6; ++i) roller.diceSpritesRed.push_back("dice_" + std::to_string(i));
        roller.animator = &face.gameObject().AddComponent<engine::Animator>();
        dice.diceRoller = &roller;
        dice.fxBurn = &Marker(root.transform(), "Burned", "skill_burn", {1, 1, 1, 1});
        dice.fxShock = &Marker(root.transform(), "Shocked", "skill_shock", {1, 1, 1, 1});
        dice.fxApplySkill = &Sparkle(root.transform(), "Dice");
        return root;
    };
}

engine::Template SlotTemplate() {
    return [](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("Slot", parent);
        root.SetLayer(kSlotLayer);
        auto& slot = root.AddComponent<Slot>();
        root.AddComponent<engine::Collider2D>().size = {kSlotSize, kSlotSize};
        slot.spriteRenderer = &MakeSprite(root.transform(), "Frame", card_art::kSlots[0],
                                          {kSlotSize, kSlotSize}, {0, 0, 0}, "Cards", 4);
        // The order of kSlots is the colour index, so the list must not be sorted or thinned out.
        for (const char* picture : card_art::kSlots) slot.slotColors.push_back(picture);
        // A long rule ("Odd") may run past the socket, never into the next slot's.
        slot.slotTxt = &MakeLabel(root.transform(), "Rule", kCardTextSize, {0, 0, 0}, style::kText,
                                  "Cards", 6, true);
        auto& seal = MakeSprite(root.transform(), "VampireSeal", "skill_vampireseal",
                                {kSlotSize * 0.55f, kSlotSize * 0.55f},
                                {kSlotSize * 0.34f, kSlotSize * 0.34f, 0}, "Cards", 7);
        slot.vampireSeal = &seal.gameObject();
        seal.gameObject().SetActive(false);
        // Within the card's slot band, clear of its title; twice over, as one
        // glow alone is lost on the card's red.
        const Vec2 glow{kSlotSize * 1.45f, kSlotSize * 1.45f};
        // Order 3 puts the glow behind the slot's frame at 4. It is about 1.22 wide while slot
        // centres are 1.44 apart, so the glows of two neighbouring slots don't touch.
        auto& mark = MakeSprite(root.transform(), "AcceptMark", "glow", glow, {0, 0, 0}, "Cards", 3);
        mark.color = style::kAccent;
        // The second glow is a child of the first, so switching acceptMark on or off covers both.
        MakeSprite(mark.transform(), "Inner", "glow", glow, {0, 0, 0}, "Cards", 3).color =
            style::kAccent;
        slot.acceptMark = &mark.gameObject();
        mark.gameObject().SetActive(false);
        return root;
    };
}

engine::Template CardTemplate(engine::Ref<CardAction> table) {
    // The table is captured by value because the callable outlives this call and its parameter.
    return [table](Transform* parent) -> GameObject& {
        using namespace card_art;
        const float w = kCardWidth, h = kCardHeight;
        // Places on the frame picture.
        auto artX = [w](float px) { return -w / 2 + px * w / kArtWidth; };
        auto artY = [h](float px) { return h / 2 - px * h / kArtHeight; };
        auto& root = GameObject::Create("Card", parent);
        auto& card = root.AddComponent<Card>();
        card.cardAction = table;
        root.AddComponent<engine::Collider2D>().size = {w, h};
        Transform& t = root.transform();

        card.cardImage = &MakeSprite(t, "Frame", kFrames[0], {w, h}, {0, 0, 0}, "Cards", 0);
        // The fields are named by colour and the pictures by index, so each pair must follow the
        // order red, blue, green, yellow, purple.
        card.cardBgRed = kFrames[0];
        card.cardBgBlue = kFrames[1];
        card.cardBgGreen = kFrames[2];
        card.cardBgYellow = kFrames[3];
        card.cardBgPurple = kFrames[4];
        card.titleTxt = &MakeLabel(t, "Title", kCardTextSize, {0, artY(kTitleY), 0}, style::kText,
                                   "Cards", 3, true);
        // The width is a difference of two converted points, so the centring offset cancels out:
        // 222 art pixels become about 2.6 units.
        card.titleTxt->maxWidth = artX(kTitleRight) - artX(kTitleLeft);
        card.descTxt = &MakeLabel(t, "Description", kCardTextSize, {0, artY(kDescriptionY), 0},
                                  style::kText, "Cards", 3, false);
        card.descTxt->maxWidth = artX(kDescriptionRight) - artX(kDescriptionLeft);

        const float gem = w * kGemSize;
        card.cardEnergyImage = &MakeSprite(t, "Energy", kEnergies[0], {gem, gem},
                                           {artX(kEnergyX), artY(kEnergyY), 0}, "Cards", 4);
        card.cardEnergyRed = kEnergies[0];
        card.cardEnergyBlue = kEnergies[1];
        card.cardEnergyGreen = kEnergies[2];
        card.cardEnergyYellow = kEnergies[3];
        card.cardEnergyPurple = kEnergies[4];
        // The count is a child of the gem, so it sits at the gem's centre and moves with it; its
        // size is half the gem's, 0.33.
        card.energyTxt = &MakeLabel(card.cardEnergyImage->transform(), "EnergyCount", gem * 0.5f,
                                    {0, 0, 0}, style::kText, "Cards", 5, true);
        const float icon = w * kTypeIconSize;
        card.cardTypeSpriteRenderer =
            &MakeSprite(t, "TypeIcon", kAttackIcon, {icon, icon},
                        {artX(kTypeIconX), artY(kTypeIconY), 0}, "Cards", 4);
        card.cardAttack = kAttackIcon;
        card.cardDefence = kDefenceIcon;
        card.cardSkill = kSkillIcon;

        auto& slots = GameObject::Create("Slots", &t);
        slots.transform().SetLocalPosition({0, artY(kSlotsY), 0});
        card.slotLayoutManager = &slots.AddComponent<HorizontalLayoutManager>();
        // The spacing runs from centre to centre: 1.44 with sockets 0.84 wide leaves a gap of 0.6.
        card.slotLayoutManager->spacing = w * kSlotSpacing;
        card.slot = SlotTemplate();

        // On the bottom corner, as the energy gem sits on the top one: the
        // slots' rules and the description stay readable under a curse.
        auto& curse = MakeSprite(t, "Cursed", "skill_curse", {gem * 1.2f, gem * 1.2f},
                                 {artX(kTypeIconX), artY(kArtHeight + kEnergyY), 0}, "Cards", 8);
        card.fxCursedObj = &curse.gameObject();
        curse.gameObject().SetActive(false);
        card.fxApplySkill = &Sparkle(t, "Cards");
        return root;
    };
}

}  // namespace board_templates
