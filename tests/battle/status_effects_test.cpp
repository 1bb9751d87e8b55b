// Statuses at their moments: where AddAction puts each kind, how the statuses
// reshape an attack and which of them stay, the card and dice marks of the
// squad's turn start and the order they come in, and Poison ticking down.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/card.h"
#include "card_kit.h"
#include "flow_kit.h"

namespace {

using namespace flow_kit;

// The tests share the fixture's squad, flow, dice and line: they put statuses on combatants, let a
// flow routine play and read the state it leaves. Only the routing test checks AddAction without a
// routine.
class StatusEffects : public Board {
protected:
    // Starts a status routine on the flow manager and gives it `seconds`.
    void Run(engine::Routine r, float seconds) {
        // The routine is only started here; RunFor then advances time, and nothing checks that the
        // routine has ended. A caller has to pass enough seconds for its case, or its assertions
        // read a state halfway through.
        flow->StartRoutine(std::move(r));
        RunFor(seconds);
    }
};

// The expected hit is max(0, intent - Weaken) + Attack + Grow + Power, doubled at the end under
// Berserk. The row with all five gives 6 - 2 + 1 + 1 + 3 = 9, then 18. With intent 2, Weaken 5 and
// Attack 4 the floor at zero comes first, so 4 lands and not 1.
TEST_F(StatusEffects, AttackFormulaAndWhatStays) {
    struct Row {
        const char* name;
        int intent;                       // the enemy's Attack intent; -1: none
        int weaken, attack, grow, power;  // status values; -1: absent
        bool berserk;
        int hit;  // what the squad leader loses in the enemy's attack
    };
    const Row rows[] = {
        {"weaken, power, berserk", 6, 2, -1, -1, 3, true, 14},
        {"weaken beyond the intent", 3, 5, -1, -1, -1, false, 0},
        {"weaken clamps before the adds", 2, 5, 4, -1, -1, false, 4},
        {"berserk doubles last", 1, -1, -1, -1, 3, true, 8},
        {"all five", 6, 2, 1, 1, 3, true, 18},
        {"grow alone", 3, -1, -1, 4, -1, false, 7},
        {"zero values", 5, 0, 0, 0, 0, false, 5},
        {"no intent", -1, 2, 1, 4, 3, true, 0},
    };
    Enemy& enemy = AddEnemy("Brute", 200, Profile(1, 1));
    RunFrames(1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        enemy.ResetAll();
        enemy.fxApplySkill->spriteName.clear();
        squad[0]->healthBar->Init(100, 100);
        if (r.intent >= 0) enemy.AddIntent(Of(Kind::Attack), r.intent);
        // Berserk has no amount in the table, so it goes in with value 0, while -1 keeps a status
        // off. The filter below is therefore v >= 0, and the "zero values" row does put four
        // statuses of value 0 on the enemy.
        const std::pair<Kind, int> given[] = {{Kind::Weaken, r.weaken},
                                              {Kind::Attack, r.attack},
                                              {Kind::Grow, r.grow},
                                              {Kind::Power, r.power},
                                              {Kind::Berserk, r.berserk ? 0 : -1}};
        for (auto [kind, v] : given)
            if (v >= 0) enemy.AddStatusEffect(Of(kind), v);

        Run(flow->EnemyFlowAfterPlayerTurn(), 5.5f);
        Run(flow->PerformAllEnemyIntents(), 1.0f);
        EXPECT_EQ(Health(*squad[0]), 100 - r.hit);
        EXPECT_EQ(Intent(enemy, Kind::Attack), -1) << "carried out and gone";
        for (Kind k : {Kind::Weaken, Kind::Attack, Kind::Power, Kind::Berserk})
            EXPECT_EQ(Status(enemy, k), -1) << EnumNames<Kind>::Get()[static_cast<size_t>(k)];
        EXPECT_EQ(Status(enemy, Kind::Grow), r.grow) << "Grow stays, acting or not";
        if (r.intent < 0) {
            EXPECT_TRUE(enemy.fxApplySkill->spriteName.empty()) << "removed without effect";
            EXPECT_FALSE(enemy.fxApplySkill->isAlive());
        }
    }
}

TEST_F(StatusEffects, RoutingOfEveryKind) {
    enum Dest { IntentRow, BlockBar, ActorRow, TargetRow, Nowhere };
    const Dest dest[] = {
        IntentRow, BlockBar,  ActorRow,  TargetRow, ActorRow, TargetRow, TargetRow,
        ActorRow,  TargetRow, TargetRow, TargetRow, ActorRow, ActorRow,  ActorRow,
        TargetRow, ActorRow,  ActorRow,  TargetRow, ActorRow, ActorRow,  ActorRow,
        TargetRow, ActorRow,  TargetRow, ActorRow,  Nowhere,  // a kind past the last
    };
    // dest is indexed by the numeric value of Kind, so its entries must follow the enum's order,
    // with one extra at the end: 26 in all. A kind added to the enum without an entry here stops
    // the test before the loop.
    ASSERT_EQ(std::size(dest), EnumNames<Kind>::Get().size() + 1);
    // The enemy-intent direction: an enemy acts, the squad leader is the target.
    Enemy& actor = AddEnemy("Caster", 20, Profile(1, 1));
    Player& target = *squad[0];
    for (size_t k = 0; k < std::size(dest); ++k) {
        auto record = std::make_shared<SkillData>();
        record->skillItem = static_cast<Kind>(k);
        SCOPED_TRACE(k);
        actor.ResetAll();
        target.ResetAll();
        actor.RemoveBlock();
        target.RemoveBlock();

        actor.AddAction(record, &target, 3);
        const Skill* intent = actor.GetIntentSkill(record);
        const Skill* onActor = actor.GetStatusEffectSkill(record);
        const Skill* onTarget = target.GetStatusEffectSkill(record);
        EXPECT_EQ(intent ? intent->value : -1, dest[k] == IntentRow ? 3 : -1);
        EXPECT_EQ(Block(actor), dest[k] == BlockBar ? 3 : 0);
        EXPECT_EQ(onActor ? onActor->value : -1, dest[k] == ActorRow ? 3 : -1);
        EXPECT_EQ(onTarget ? onTarget->value : -1, dest[k] == TargetRow ? 3 : -1);
        // The lookups above would miss an icon of another record or one among the target's
        // intents. Counting all four lists covers that: exactly one icon, or none when the action
        // became block or went nowhere.
        const size_t icons = actor.intents.size() + actor.statusEffects.size() +
                             target.intents.size() + target.statusEffects.size();
        EXPECT_EQ(icons, dest[k] == BlockBar || dest[k] == Nowhere ? 0u : 1u);
        EXPECT_EQ(Block(target), 0);
    }
}

// A mark status of value n reaches the first min(n, card count) cards of the member who carries it
// and is then gone: Mute 5 on three cards marks 111, Mute 2 marks 110. Curse 2 on the second
// member marks that member's single card, and the spare one does not pass to the leader.
TEST_F(StatusEffects, CardMarksTakeTheFirstCardsOfTheCarrier) {
    AddEnemy("Slime", 20, Profile(1, 1));
    auto cards = [](Player& p, int n) {
        for (int i = 0; i < n; ++i) p.cards.emplace_back(&card_kit::Make(card_kit::Record()));
    };
    cards(*squad[0], 3);
    cards(*squad[1], 1);
    RunFrames(1);  // the cards set themselves up

    auto marked = [](const Card& c, Kind k) {
        return k == Kind::Mute ? c.isMute : k == Kind::Curse ? c.isCurse : c.hasVampireSeal;
    };
    struct Row {
        Kind kind;
        int value;
        int carrier;
        std::string leaderMarks;  // the leader's three cards, in list order
        bool otherMarked;         // the second member's one card
    };
    const Row rows[] = {
        {Kind::Mute, 5, 0, "111", false},        {Kind::Mute, 2, 0, "110", false},
        {Kind::Mute, 0, 0, "000", false},        {Kind::Curse, 2, 0, "110", false},
        {Kind::Curse, 4, 0, "111", false},       {Kind::VampireSeal, 1, 0, "100", false},
        {Kind::VampireSeal, 3, 0, "111", false}, {Kind::Curse, 2, 1, "000", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(EnumNames<Kind>::Get()[static_cast<size_t>(r.kind)]) + " " +
                     std::to_string(r.value) + " on member " + std::to_string(r.carrier));
        // The same four cards serve every row, so the marks of the row before must be gone: Mute 0
        // expects 000 right after Mute 2 left 110.
        for (Player* p : {squad[0], squad[1]})
            for (auto& c : p->cards) c->RestoreEnergy();
        Player& carrier = *squad[r.carrier];
        carrier.AddStatusEffect(Of(r.kind), r.value);

        Run(flow->ApplyPlayerAfterTurnStatusEffects(), 2.0f);
        for (Kind k : {Kind::Mute, Kind::Curse, Kind::VampireSeal}) {
            std::string marks;
            for (auto& c : squad[0]->cards) marks += marked(*c, k) ? '1' : '0';
            // Each kind puts its own mark only.
            EXPECT_EQ(marks, k == r.kind ? r.leaderMarks : "000");
            EXPECT_EQ(marked(*squad[1]->cards[0], k), k == r.kind && r.otherMarked);
        }
        EXPECT_EQ(Status(carrier, r.kind), -1) << "used up";
    }
}

// Unlike the card marks, Shock is not bound to what its carrier owns: the third member holds it
// and the shared dice are marked from the front. Shock 5 on four dice marks 1111 and leaves no
// remainder on the icon.
TEST_F(StatusEffects, ShockMarksTheFirstDiceOfTheWholeRow) {
    AddEnemy("Slime", 20, Profile(1, 1));
    RunFrames(1);
    struct Row {
        int shock;
        std::string marks;
    };
    for (const Row& r : {Row{2, "1100"}, Row{5, "1111"}, Row{0, "0000"}}) {
        SCOPED_TRACE(r.shock);
        dice->RemoveAllDice(false);
        dice->RollDice(4, 0, nullptr);  // three for the turn and one an enhancer gave
        RunFor(0.2f);
        squad[2]->AddStatusEffect(Of(Kind::Shock), r.shock);
        Run(flow->ApplyPlayerAfterTurnStatusEffects(), 5.0f);
        std::string marks;
        for (Dice* d : dice->GetDice()) {
            marks += d->isShocked ? '1' : '0';
            EXPECT_FALSE(d->isBurned);
        }
        EXPECT_EQ(marks, r.marks);
        EXPECT_EQ(Status(*squad[2], Kind::Shock), -1);
    }
}

TEST_F(StatusEffects, TurnStartKindsActInTheirOrder) {
    AddEnemy("Slime", 20, Profile(1, 1));
    Player& member = *squad[1];
    member.cards.emplace_back(&card_kit::Make(card_kit::Record()));
    dice->RollDice(3, 5, nullptr);
    line->SetSwapCount(3);
    RunFor(0.2f);
    const std::vector<Kind> order = {Kind::Poison, Kind::Immobile, Kind::Burn,  Kind::Mute,
                                     Kind::Chill,  Kind::Curse,    Kind::Shock, Kind::VampireSeal};
    // Given in reverse, so the row's order cannot stand in for the rule's.
    for (auto k = order.rbegin(); k != order.rend(); ++k) member.AddStatusEffect(Of(*k), 1);

    // Started directly instead of through Run, because the order can only be seen by looking at
    // the statuses frame by frame while the routine is under way.
    flow->StartRoutine(flow->ApplyPlayerAfterTurnStatusEffects());
    std::vector<Kind> gone;
    // The cap of 900 frames ends the loop if some status never goes; gone is then shorter than
    // order, and the comparison fails instead of the test hanging.
    for (int frame = 0; frame < 900 && gone.size() < order.size(); ++frame) {
        for (Kind k : order)
            if (Status(member, k) < 0 && std::find(gone.begin(), gone.end(), k) == gone.end())
                gone.push_back(k);
        RunFrames(1);
    }
    EXPECT_EQ(gone, order);
    EXPECT_EQ(Health(member), 19);
    EXPECT_EQ(line->swapCount, 0);
    Card& card = *member.cards[0];
    EXPECT_TRUE(card.isMute && card.isCurse && card.hasVampireSeal);
    const std::vector<Dice*> row = dice->GetDice();
    // Every status here has value 1, so one die is reached. Burn and Shock both begin at the front
    // and meet on row[0], while row[1] has neither mark.
    EXPECT_TRUE(row[0]->isBurned && row[0]->isShocked && row[0]->value == 1);
    EXPECT_FALSE(row[1]->isBurned || row[1]->isShocked || row[1]->value == 1);
}

TEST_F(StatusEffects, PoisonTicksDownPastBlockAndStacksOnOneIcon) {
    Enemy& enemy = AddEnemy("Spitter", 20, Profile(1, 1));
    RunFrames(1);
    Player& member = *squad[1];
    member.AddAction(Of(Kind::PersistentBlock), nullptr, 4);
    enemy.AddAction(Of(Kind::Poison), &member, 3);
    // Each round costs the current Poison value and then lowers it by one: 20 - 3 = 17 with 2
    // left, 17 - 2 = 15 with 1 left, 15 - 1 = 14 with the status gone. The fourth round shows that
    // health then stays put.
    const int expected[][2] = {{17, 2}, {15, 1}, {14, -1}, {14, -1}};  // health, Poison left
    for (const auto& [health, left] : expected) {
        member.RemoveBlock();
        member.AddBlock(5);
        Run(flow->ApplyPlayerAfterTurnStatusEffects(), 1.5f);
        EXPECT_EQ(Health(member), health);
        EXPECT_EQ(Status(member, Kind::Poison), left);
        EXPECT_EQ(Block(member), 5) << "untouched";
        EXPECT_EQ(Status(member, Kind::PersistentBlock), 4);
    }

    // Another Poison on a poisoned member joins its icon.
    enemy.AddAction(Of(Kind::Poison), squad[0], 3);
    // The second dose takes its record from a different helper than the first, yet 3 + 2 adds up
    // to 5 on a single icon instead of making a second one.
    enemy.AddAction(combatant_kit::Record(Kind::Poison), squad[0], 2);
    EXPECT_EQ(Status(*squad[0], Kind::Poison), 5);
    EXPECT_EQ(squad[0]->statusEffectLayoutManager->Count(), 1);
}

}  // namespace
