/*
 * Sorts each catalogue list by one text field. The six functions differ in the member pointer they
 * hand to KeyOf, which makes the key reader that SortByKey works with.
 */
#include "core/catalogue_sort.h"

#include <string_view>

#include "core/text_compare.h"

namespace {

// The key of a record, or the empty text for a missing one.
template <class Ptr, class Member>
auto KeyOf(Member member) {
    // The view points into the record without copying, so it holds while the record lives and its
    // key is unchanged.
    return [member](const Ptr& p) -> std::string_view {
        return p ? std::string_view((*p).*member) : std::string_view{};
    };
}

}  // namespace

void SortCards(std::vector<CardDataPtr>& list) {
    SortByKey(list, KeyOf<CardDataPtr>(&CardData::cardId));
}

void SortSkills(std::vector<SkillDataPtr>& list) {
    SortByKey(list, KeyOf<SkillDataPtr>(&SkillData::skillName));
}

void SortEnhancers(std::vector<EnhancerDataPtr>& list) {
    SortByKey(list, KeyOf<EnhancerDataPtr>(&EnhancerData::desc));
}

void SortSquads(std::vector<SquadProfilePtr>& list) {
    SortByKey(list, KeyOf<SquadProfilePtr>(&SquadProfile::squadId));
}

void SortEvents(std::vector<GameEventSOPtr>& list) {
    SortByKey(list, KeyOf<GameEventSOPtr>(&GameEventSO::eventTitle));
}

void SortEnemies(std::vector<EnemyProfilePtr>& list) {
    SortByKey(list, KeyOf<EnemyProfilePtr>(&EnemyProfile::enemyAnimator));
}
