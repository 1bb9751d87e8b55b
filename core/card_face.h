#pragma once
#include <string>
#include <string_view>

#include "core/card_data.h"

// What a card record shows on its face, for the battle card and the card view
// alike: the rule and text of each slot, the colour index, title,
// description and energy, for the base or the upgraded form.
struct CardFace {
    // The dice rule of one slot, from the base or the upgraded record fields.
    struct SlotRule {
        CardData::DiceType diceType = CardData::DiceType::Single;
        int minRange = 1;
        int maxRange = 6;
        int addedNumber = 0;
        int singleValue = 0;
    };

    // Colour indices: by type, then replaced by rarity.
    static constexpr int kColorRed = 0, kColorBlue = 1, kColorGreen = 2, kColorYellow = 3,
                         kColorPurple = 4;

    // Rule of slot 1 or 2; a default rule for any other number.
    static SlotRule RuleOf(const CardData& d, bool upgraded, int slotNumber);
    // Whether a die showing `face` may go into a slot of this rule (an added
    // slot takes any face and counts it down).
    static bool Accepts(const SlotRule& rule, int face);
    // `unknown` stands for a rule value outside the six rules.
    static std::string SlotText(const SlotRule& rule, std::string_view unknown = "Unknown");
    static int ColorIndex(const CardData& d);
    static int Energy(const CardData& d, bool upgraded);
    // The term `cardId` + "_name", "+" after it for the upgraded form.
    static std::string Title(const CardData& d, bool upgraded);
    // The description term (with "_upgraded" for the upgraded form), `x` in its placeholder.
    static std::string Description(const CardData& d, bool upgraded, const std::string& x = "X");

    CardFace() = delete;
};
