/*
 * Checks that enum values, their stored numbers and their names agree in both directions. A helper
 * takes one value with its number and name through each lookup, the first test feeds it samples
 * from several enums, and the second asks for numbers and names outside them and expects an empty
 * answer.
 */
#include "core/enum_names.h"

#include <gtest/gtest.h>

#include "core/card_data.h"
#include "core/enhancer_data.h"
#include "core/skill_data.h"

namespace {

// Records and saves store these numbers, so the name tables must line up with them.
template <class E>
void ExpectNumbered(E value, int number, std::string_view name) {
    // Puts the name into any failure message; the checks below sit on the same lines for every
    // value, so the line alone would not tell which one failed.
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(static_cast<int>(value), number);
    EXPECT_EQ(EnumName(value), name);
    EXPECT_EQ(EnumFromName<E>(name), value);
    EXPECT_EQ(EnumFromNumber<E>(number), value);
}

TEST(EnumNames, NamesMatchTheStoredNumbers) {
    using SI = SkillData::SkillItem;
    // Samples spread over the list catch a shift: an entry put in before Heal would move Heal to
    // 13.
    ExpectNumbered(SI::Attack, 0, "Attack");
    ExpectNumbered(SI::PersistentBlock, 4, "PersistentBlock");
    ExpectNumbered(SI::Weaken, 9, "Weaken");
    ExpectNumbered(SI::Heal, 12, "Heal");
    ExpectNumbered(SI::ArmorBreaker, 19, "ArmorBreaker");
    ExpectNumbered(SI::Hex, 24, "Hex");
    using EI = EnhancerData::EnhancerItem;
    ExpectNumbered(EI::FireflyCharm, 0, "FireflyCharm");
    ExpectNumbered(EI::MinorArcMirror, 8, "MinorArcMirror");
    ExpectNumbered(EI::MaskoftheReaper, 18, "MaskoftheReaper");
    ExpectNumbered(EI::TwilightGrimoire, 24, "TwilightGrimoire");
    ExpectNumbered(CardRef::Card1, 0, "Card1");
    // Names count from 1 and numbers from 0, hence Card57 at 56.
    ExpectNumbered(CardRef::Card57, 56, "Card57");
    ExpectNumbered(CardRef::Card100, 99, "Card100");
    ExpectNumbered(CardData::DiceType::Added, 5, "Added");
    ExpectNumbered(CardData::CardType::Skill, 2, "Skill");
    ExpectNumbered(CardData::CardRarity::Epic, 3, "Epic");
    ExpectNumbered(SkillData::SkillType::Block, 2, "Block");
    ExpectNumbered(EnhancerData::EnhancerType::Skill, 1, "Skill");
}

TEST(EnumNames, RejectsWhatIsNotAValue) {
    // Hex is 24, so 25 is the first number past it.
    EXPECT_EQ(EnumFromNumber<SkillData::SkillItem>(25), std::nullopt);
    EXPECT_EQ(EnumFromNumber<CardRef>(-1), std::nullopt);
    EXPECT_EQ(EnumFromName<CardRef>("Card0"), std::nullopt);
    EXPECT_EQ(EnumFromName<CardRef>("Card101"), std::nullopt);
    EXPECT_EQ(EnumFromName<CardData::CardType>("attack"), std::nullopt);  // names are exact
    EXPECT_EQ(EnumName(static_cast<CardData::DiceType>(6)), "");
}

}  // namespace
