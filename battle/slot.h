#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

class Dice;

// One dice slot of a card: its number, the die lying in it and its looks. The
// template's 2D collider sits on the slot layer, where the dice drag looks.
class Slot : public engine::Component {
public:
    int slotNumber = 1;  // 1 or 2
    engine::Ref<Dice> dice;

    // Set in the slot template.
    engine::Ref<engine::TextRenderer> slotTxt;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::GameObject> vampireSeal;
    // Lit while a held die would be taken here.
    engine::Ref<engine::GameObject> acceptMark;
    std::vector<std::string> slotColors;  // by colour index: red, blue, green, yellow, purple

    // White tint and the slot picture of that colour index (kept when the
    // template has no picture for it).
    void SetSlotColor(int index);
    void MarkAccepting(bool on) {
        if (acceptMark) acceptMark->SetActive(on);
    }
};
