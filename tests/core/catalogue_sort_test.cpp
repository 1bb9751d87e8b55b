/*
 * Checks the order the four catalogue sorts leave behind, each on a short hand-built list. Names
 * reduces a sorted list to its record names, so a single comparison of strings shows which record
 * ended up where. The card list brings three rules together: an empty key goes first, letter case
 * does not count, and records with equal keys keep their incoming order.
 */
#include "core/catalogue_sort.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

template <class Ptr>
std::vector<std::string> Names(const std::vector<Ptr>& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p->name);
    return out;
}

TEST(CatalogueSort, EnemiesWithoutAnimatorKeepOrderAheadOfNamedOnes) {
    auto enemy = [](std::string name, std::string animator) {
        auto e = std::make_shared<EnemyProfile>();
        e->name = std::move(name);
        e->enemyAnimator = std::move(animator);
        return EnemyProfilePtr(e);
    };
    std::vector<EnemyProfilePtr> list = {enemy("wolf", "wolf_anim"), enemy("ghost", ""),
                                         enemy("bat", "Bat_anim"), enemy("wisp", "")};
    SortEnemies(list);
    EXPECT_EQ((Names(list)), (std::vector<std::string>{"ghost", "wisp", "bat", "wolf"}));
}

TEST(CatalogueSort, EachListSortsByItsOwnKey) {
    auto card = [](std::string name, std::string id) {
        auto c = std::make_shared<CardData>();
        c->name = std::move(name);
        c->cardId = std::move(id);
        c->cardName = "zzz";  // not the key
        return CardDataPtr(c);
    };
    std::vector<CardDataPtr> cards = {card("c1", "strike"), card("c2", "Defend"), card("c3", ""),
                                      card("c4", "strike"), card("c5", "bash")};
    SortCards(cards);
    // c3 has no id and leads. bash comes before Defend, which a plain byte comparison would turn
    // around, since capitals sort below small letters. c1 and c4 share strike and stay as
    // delivered.
    EXPECT_EQ((Names(cards)), (std::vector<std::string>{"c3", "c5", "c2", "c1", "c4"}));

    // Enhancers sort by desc, not by their name field.
    auto enhancer = [](std::string name, std::string desc) {
        auto e = std::make_shared<EnhancerData>();
        e->name = std::move(name);
        e->desc = std::move(desc);
        // Copied from the field, because the parameter has been moved from by now.
        e->enhancerName = e->name;
        return EnhancerDataPtr(e);
    };
    // By desc, firefly_charm precedes thorned_rose and gives b, a; sorting by name would give a,
    // b.
    std::vector<EnhancerDataPtr> enhancers = {enhancer("a", "thorned_rose"),
                                              enhancer("b", "firefly_charm")};
    SortEnhancers(enhancers);
    EXPECT_EQ((Names(enhancers)), (std::vector<std::string>{"b", "a"}));

    // Squad groups come from the sorted ids.
    auto squad = [](std::string id) {
        auto s = std::make_shared<SquadProfile>();
        // This copy has to come before the next line moves id away.
        s->name = id;
        s->squadId = std::move(id);
        return SquadProfilePtr(s);
    };
    std::vector<SquadProfilePtr> squads = {squad("beta_knight"), squad("alpha_warden"),
                                           squad("Alpha_knight"), squad("beta_archer")};
    SortSquads(squads);
    EXPECT_EQ((Names(squads)), (std::vector<std::string>{"Alpha_knight", "alpha_warden",
                                                         "beta_archer", "beta_knight"}));
}

}  // namespace
