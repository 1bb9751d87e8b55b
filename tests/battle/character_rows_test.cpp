// A combatant's intent and status rows: stacking by kind, updates, removal at 0,
// doubling, the routing of AddAction and the effect sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combatant_kit.h"
#include "run/enhancer.h"
#include "support/app_fixture.h"

namespace {

using namespace combatant_kit;

// Fixture shared by the tests below. SetUp calls the base first, then builds one Enemy and one
// Player with Make, each with empty intent and status rows. The pointers are plain handles that
// the fixture never deletes, and tests which need a clean slate per case make further combatants
// of their own.
class CombatantRows : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        enemy = &Make<Enemy>("Enemy");
        member = &Make<Player>("Member");
    }
    Enemy* enemy = nullptr;
    Player* member = nullptr;
};

TEST_F(CombatantRows, RecordsOfOneKindStackOnOneIcon) {
    member->AddStatusEffect(Record(Kind::Poison), 2);
    member->AddStatusEffect(Record(Kind::Poison), 3);  // another record, same kind
    member->AddStatusEffect(Record(Kind::Weaken), 1);
    // Three adds give two icons: the Poison amounts 2 and 3 merge into a single 5, and Weaken gets
    // its own.
    ASSERT_EQ(member->statusEffectLayoutManager->Count(), 2);
    // Record builds a new object on each call, so this lookup succeeds only if entries are matched
    // by kind and not by pointer.
    Skill* poison = member->GetStatusEffectSkill(Record(Kind::Poison));
    ASSERT_NE(poison, nullptr);
    EXPECT_EQ(poison->value, 5);
    EXPECT_EQ(CountText(*poison), "5");
    EXPECT_EQ(poison->icon->spriteName, "PoisonIcon");
    // The list and the icon row are separate containers, so both are counted; they have to agree
    // on two entries.
    EXPECT_EQ(member->statusEffects.size(), 2u);
    // Intents are a row of their own.
    EXPECT_EQ(member->GetIntentSkill(Record(Kind::Poison)), nullptr);

    // A negative add lowers the number; below 0 it shows as nothing.
    member->AddStatusEffect(Record(Kind::Weaken), -4);
    // 1 - 4 is held at 0 and the entry stays. AddStatusEffect does not remove at 0, unlike the two
    // methods tried in StatusesGoAtZeroOrBelow.
    Skill* weaken = member->GetStatusEffectSkill(Record(Kind::Weaken));
    ASSERT_NE(weaken, nullptr);
    EXPECT_EQ(weaken->value, 0);
    EXPECT_EQ(CountText(*weaken), "");
}

TEST_F(CombatantRows, UpdateIntentTable) {
    struct Case {
        // The add is applied before the multiplier and the result is held at 0: (3 + 2) x 2 = 10,
        // not 3 + 2 x 2 = 7, and (3 - 5) x 1 = -2 becomes 0.
        int start, add, multiplier;
        int value;
        std::string shown;
        bool backdrop;
    };
    const Case cases[] = {
        {3, 2, 2, 10, "10", true},
        {3, -5, 1, 0, "", false},  // stays in the row, without number or backdrop
        {6, 0, 0, 0, "", false},
        {4, 1, 1, 5, "5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " + " << c.add << " x " << c.multiplier);
        // A new enemy for each case, because a second Attack on the same one would stack onto the
        // number left by the case before.
        Enemy& e = Make<Enemy>("E");
        e.AddIntent(Record(Kind::Attack), c.start);
        // The result tells whether an intent of that kind was found, so it is true even when the
        // new value is 0.
        EXPECT_TRUE(e.UpdateIntent(Record(Kind::Attack), c.add, c.multiplier));
        Skill* attack = e.GetIntentSkill(Record(Kind::Attack));
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->value, c.value);
        EXPECT_EQ(CountText(*attack), c.shown);
        EXPECT_EQ(BackdropShown(*attack), c.backdrop);
        EXPECT_EQ(e.intentLayoutManager->Count(), 1);
    }
    // The fixture's enemy holds no Attack: the update reports false and creates neither an icon
    // nor a list entry.
    EXPECT_FALSE(enemy->UpdateIntent(Record(Kind::Attack), 2, 2));
    EXPECT_EQ(enemy->intentLayoutManager->Count(), 0);
    EXPECT_TRUE(enemy->intents.empty());
}

TEST_F(CombatantRows, StatusesGoAtZeroOrBelow) {
    struct Case {
        const char* op;
        // For RemoveStatusEffectCount the amount is subtracted (2 - 3 = -1, removed), while for
        // UpdateStatusEffect it is added with its sign (1 - 1 = 0, removed; 1 + 4 = 5, kept).
        int start, amount;
        int left;  // -1: removed
    };
    const Case cases[] = {
        {"RemoveStatusEffectCount", 2, 3, -1}, {"RemoveStatusEffectCount", 2, 1, 1},
        {"RemoveStatusEffectCount", 2, 2, -1}, {"UpdateStatusEffect", 1, -1, -1},
        {"UpdateStatusEffect", 1, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.op << " " << c.amount << " on " << c.start);
        Player& p = Make<Player>("P");
        p.AddStatusEffect(Record(Kind::Burn), c.start);
        // Held as a Ref because the icon may be destroyed below; a Ref then tests false, where a
        // raw pointer would dangle.
        engine::Ref<Skill> icon = p.GetStatusEffectSkill(Record(Kind::Burn));
        if (std::string(c.op) == "UpdateStatusEffect")
            p.UpdateStatusEffect(Record(Kind::Burn), c.amount);
        else
            p.RemoveStatusEffectCount(Record(Kind::Burn), c.amount);
        // Removal has two stages: the lookup, list and row forget the status within the call, but
        // the icon object is only expected to be gone once a frame has run.
        if (c.left < 0) {
            EXPECT_FALSE(p.HasStatusEffect(Record(Kind::Burn)));
            EXPECT_TRUE(p.statusEffects.empty());
            EXPECT_EQ(p.statusEffectLayoutManager->Count(), 0);
            RunFrames(1);
            EXPECT_FALSE(icon) << "the removed icon is destroyed";
        } else {
            ASSERT_TRUE(p.HasStatusEffect(Record(Kind::Burn)));
            EXPECT_EQ(icon->value, c.left);
        }
    }
    // Absent kinds: nothing happens.
    member->UpdateStatusEffect(Record(Kind::Chill), 3);
    member->RemoveStatusEffectCount(Record(Kind::Chill), 3);
    member->RemoveStatusEffect(Record(Kind::Chill));
    member->RemoveIntent(Record(Kind::Chill));
    // None of the four calls above creates an entry for an absent kind. UpdateStatusEffect with +3
    // differs in this from AddStatusEffect, which would.
    EXPECT_EQ(member->statusEffectLayoutManager->Count(), 0);
}

TEST_F(CombatantRows, ZeroShowsTheIconAloneAndNothingBringsTheBackdropBack) {
    // Adding 0 still creates the entry and its icon; only the number and the backdrop are hidden.
    member->AddStatusEffect(Record(Kind::Frenzy), 0);
    Skill* frenzy = member->GetStatusEffectSkill(Record(Kind::Frenzy));
    ASSERT_NE(frenzy, nullptr);
    EXPECT_EQ(CountText(*frenzy), "");
    EXPECT_FALSE(BackdropShown(*frenzy));
    // Stacks onto the existing icon, 0 + 4 = 4. The label follows the value, but the backdrop
    // stays as the first 0 left it.
    member->AddStatusEffect(Record(Kind::Frenzy), 4);
    EXPECT_EQ(CountText(*frenzy), "4");
    EXPECT_FALSE(BackdropShown(*frenzy));

    // The contrast to Frenzy: an entry that starts above 0 has its backdrop.
    member->AddStatusEffect(Record(Kind::Grow), 2);
    Skill* grow = member->GetStatusEffectSkill(Record(Kind::Grow));
    EXPECT_TRUE(BackdropShown(*grow));
    grow->UpdateNewValue(-5);  // the dice and enhancers' way: never removes
    // 2 - 5 = -3 is held at 0. Going through the Skill itself bypasses the combatant's removal at
    // 0, so the status is still present.
    EXPECT_EQ(grow->value, 0);
    EXPECT_TRUE(member->HasStatusEffect(Record(Kind::Grow)));
    EXPECT_EQ(member->statusEffectLayoutManager->Count(), 2);
}

TEST_F(CombatantRows, DoubleAllSkillsAndRemoveAllIntent) {
    member->AddStatusEffect(Record(Kind::Power), 2);
    member->AddStatusEffect(Record(Kind::Heal), 0);
    member->AddIntent(Record(Kind::Attack), 6);
    // One call covers both rows: Power goes from 2 to 4, Heal stays at 0 without being removed,
    // and the Attack intent goes from 6 to 12 with its label rewritten.
    member->DoubleAllSkills();
    EXPECT_EQ(member->GetStatusEffectSkill(Record(Kind::Power))->value, 4);
    EXPECT_EQ(member->GetStatusEffectSkill(Record(Kind::Heal))->value, 0);
    EXPECT_EQ(member->GetIntentSkill(Record(Kind::Attack))->value, 12);
    EXPECT_EQ(CountText(*member->GetIntentSkill(Record(Kind::Attack))), "12");

    enemy->AddIntent(Record(Kind::Attack), 5);
    enemy->AddIntent(Record(Kind::Poison), 2);
    // Taken before the removal, since afterwards the lookup could no longer reach this icon to
    // show that it was destroyed.
    engine::Ref<Skill> attack = enemy->GetIntentSkill(Record(Kind::Attack));
    enemy->RemoveAllIntent();
    EXPECT_EQ(enemy->intentLayoutManager->Count(), 0);
    EXPECT_TRUE(enemy->intents.empty());
    RunFrames(1);
    EXPECT_FALSE(attack);
    // A new intent after that starts a fresh icon at the row's origin.
    enemy->AddIntent(Record(Kind::Attack), 3);
    EXPECT_EQ(enemy->GetIntentSkill(Record(Kind::Attack))->value, 3);
    // Position 0 shows that the two removed icons no longer hold slots in the row.
    EXPECT_EQ(enemy->intentLayoutManager->GetObjectAt(0)->transform().localPosition().x, 0);
}

TEST_F(CombatantRows, RemoveAllLeavesEntriesThatCountAsAbsent) {
    member->AddStatusEffect(Record(Kind::Poison), 3);
    member->AddIntent(Record(Kind::Attack), 4);
    member->RemoveAll();
    // At once, not only after the frame's end.
    EXPECT_FALSE(member->HasStatusEffect(Record(Kind::Poison)));
    EXPECT_EQ(member->GetIntentSkill(Record(Kind::Attack)), nullptr);
    // The stale entry stays in the list, so the list's size does not tell how many statuses are
    // active; code that walks it has to allow for entries whose icon is gone.
    EXPECT_EQ(member->statusEffects.size(), 1u);  // lists are not emptied
    RunFrames(1);
    // Child counts look at the objects themselves, hence the frame run first.
    EXPECT_EQ(member->statusEffectLayoutManager->transform().childCount(), 0);
    EXPECT_EQ(member->intentLayoutManager->transform().childCount(), 0);
    EXPECT_FALSE(member->UpdateIntent(Record(Kind::Attack), 1, 1));
    member->DoubleAllSkills();  // steps over the gone entries
    member->AddStatusEffect(Record(Kind::Poison), 1);
    // The value is 1 and not 3 + 1 = 4: the stale Poison entry is not stacked onto, and a new icon
    // is made.
    EXPECT_EQ(member->GetStatusEffectSkill(Record(Kind::Poison))->value, 1);

    // ResetAll shrinks them away and empties the lists.
    member->ResetAll();
    EXPECT_TRUE(member->statusEffects.empty());
    EXPECT_FALSE(member->HasStatusEffect(Record(Kind::Poison)));
    // The list is empty as soon as ResetAll returns, but the icons need time to shrink; half a
    // second is enough for them to be gone.
    RunFor(0.5f);
    EXPECT_EQ(member->statusEffectLayoutManager->transform().childCount(), 0);
}

TEST_F(CombatantRows, AddActionRoutesEveryKind) {
    // Kinds that land on the target as statuses. Of the rest, Attack becomes the actor's intent,
    // Block goes to the actor's health bar without an icon, and the others become the actor's
    // statuses.
    const std::vector<Kind> toTarget = {Kind::Poison,      Kind::Immobile, Kind::Burn,  Kind::Mute,
                                        Kind::Weaken,      Kind::Chill,    Kind::Curse, Kind::Shock,
                                        Kind::VampireSeal, Kind::Disrupt};
    // Walks the numeric values from 0 to Hex, so a kind placed after Hex would not be covered
    // until this bound is moved.
    for (int k = 0; k <= static_cast<int>(Kind::Hex); ++k) {
        const Kind kind = static_cast<Kind>(k);
        SCOPED_TRACE(EnumNames<Kind>::Get()[static_cast<size_t>(k)]);
        // A new pair for each kind, so the icon and block counts below come from a single action.
        Player& actor = Make<Player>("Actor");
        Enemy& target = Make<Enemy>("Target");
        actor.AddAction(Record(kind), &target, 3);
        const bool onTarget = std::find(toTarget.begin(), toTarget.end(), kind) != toTarget.end();
        // Both of the target's rows are summed, so an icon in the wrong row is counted as well.
        const int targetIcons =
            target.statusEffectLayoutManager->Count() + target.intentLayoutManager->Count();
        EXPECT_EQ(targetIcons, onTarget ? 1 : 0);
        EXPECT_EQ(target.HasStatusEffect(Record(kind)), onTarget);
        EXPECT_EQ(actor.GetIntentSkill(Record(kind)) != nullptr, kind == Kind::Attack);
        EXPECT_EQ(actor.HasStatusEffect(Record(kind)),
                  !onTarget && kind != Kind::Attack && kind != Kind::Block);
        EXPECT_EQ(actor.healthBar->block, kind == Kind::Block ? 3 : 0);
        EXPECT_EQ(target.healthBar->block, 0);
    }
    // Beyond the last kind: nothing anywhere.
    enemy->AddAction(Record(static_cast<Kind>(25)), member, 3);
    EXPECT_EQ(enemy->statusEffectLayoutManager->Count() + enemy->intentLayoutManager->Count() +
                  member->statusEffectLayoutManager->Count(),
              0);
}

TEST_F(CombatantRows, EffectSequencesShowTheIconTheyWereGivenEvenOnceItIsGone) {
    RunFrames(1);
    member->AddStatusEffect(Record(Kind::Regenerate, "RegenIcon"), 2);
    Skill* regen = member->GetStatusEffectSkill(Record(Kind::Regenerate));
    engine::RoutineHandle status = member->StartRoutine(member->ApplyStatusFx(*regen));
    // Removed right after the routine started, so the sequence cannot rely on the Skill for the
    // icon it shows later.
    member->RemoveStatusEffect(Record(Kind::Regenerate));

    // Started on another component, as the enhancer routines do; the enhancer goes first.
    auto& runner = engine::GameObject::Create("Runner").AddComponent<Enhancer>();
    auto data = std::make_shared<EnhancerData>();
    data->enhancerIcon = "LanternIcon";
    Enhancer& lantern = engine::GameObject::Create("Lantern").AddComponent<Enhancer>();
    lantern.enhancerData = data;
    // The sequence belongs to the enemy but runs on another component, so destroying the lantern,
    // which only supplies the icon, must not stop it.
    engine::RoutineHandle boost = runner.StartRoutine(enemy->ApplyEnhancerFx(lantern));
    engine::Destroy(&lantern.gameObject());

    // The effect is still off at 0.4 s and on at 0.6 s, so it starts between the two. Both
    // routines have ended by 1.1 s.
    RunFor(0.4f);
    EXPECT_FALSE(member->fxApplySkill->isAlive());
    EXPECT_FALSE(enemy->fxApplySkill->isAlive());
    RunFor(0.2f);
    EXPECT_TRUE(member->fxApplySkill->isAlive());
    EXPECT_EQ(member->fxApplySkill->spriteName, "RegenIcon");
    EXPECT_TRUE(enemy->fxApplySkill->isAlive());
    EXPECT_EQ(enemy->fxApplySkill->spriteName, "LanternIcon");
    EXPECT_TRUE(status.IsRunning());
    RunFor(0.5f);
    EXPECT_FALSE(status.IsRunning());
    EXPECT_FALSE(boost.IsRunning());
}

}  // namespace
