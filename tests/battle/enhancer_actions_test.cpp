// The enhancers in battle: every kind on one timeline of battle moments, each
// acting at its own moments and at no other, and the edge cases of the bar's
// order, the counters, card plays, swaps and the turn's end.
#include "battle/enhancer_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/enhancer_effect_table.h"
#include "battle/enhancer_manager.h"
#include "battle/health_bar.h"
#include "card_kit.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "dice_kit.h"
#include "engine/save_store.h"
#include "flow_kit.h"
#include "run/enhancer.h"
#include "scenes/enhancer_template.h"

namespace {

using Item = EnhancerData::EnhancerItem;
using Kind = SkillData::SkillItem;
using engine::GameObject;

// Uses the enum value as an index into the name table, so it relies on the values running from 0
// without gaps.
std::string KindName(Item k) {
    return std::string(EnumNames<Item>::Get()[static_cast<size_t>(k)]);
}

// The battle board with the enhancer bar and its routines; the squad leader
// is the Knight, the enemy leader a sturdy Dummy that never attacks.
class Enhancers : public flow_kit::Board {
protected:
    void SetUp() override {
        Board::SetUp();
        {
            engine::BuildScope scope;
            bar = &dice_kit::Enhancers();
            bar->enhancerObj = enhancer_template::EnhancerTemplate();
            bar->enhancerParent = &engine::RectTransform::Of(GameObject::Create("EnhancerBar"));
            actions = &GameObject::Create("EnhancerActions").AddComponent<EnhancerActions>();
        }
        enemy = &AddEnemy("Dummy", 40, flow_kit::Profile(0, 0));
        RunFrames(1);
        // Kept for the whole test: the checks on health, block, intents and statuses go through
        // this pointer and the enemy's.
        leader = squad[0];
    }

    // Runs a routine on the actions' object to its end.
    void Finish(engine::Routine r) {
        // The frame limit turns a routine that never ends into a failed assertion instead of a
        // hanging test. ASSERT leaves just this helper, so the calling test still goes on to its
        // own checks.
        engine::RoutineHandle h = actions->StartRoutine(std::move(r));
        for (int i = 0; i < 600 && h.IsRunning(); ++i) RunFrames(1);
        ASSERT_FALSE(h.IsRunning());
        RunFor(0.2f);  // rolls started by the routine settle
    }
    std::string Counter(Item k) const {
        // "(none)" covers a kind that is not in the bar, a widget without a counter and a hidden
        // counter, so none of them can be mistaken for a counter that shows an empty text.
        Enhancer* e = bar->HasEnhancerItem(k);
        return e && e->countTxt && e->countTxt->gameObject().activeSelf() ? e->countTxt->text
                                                                          : "(none)";
    }
    // A record with the shipped sprite naming and a counter of `count`.
    static EnhancerDataPtr Record(Item k, int count = 0) {
        auto d = std::make_shared<EnhancerData>();
        d->enhancerItem = k;
        // The icon name is the kind's name plus "Icon". Tests recognise whose effect is playing by
        // this sprite name, such as "ShardofGrowthIcon".
        d->enhancerIcon = KindName(k) + "Icon";
        d->desc = KindName(k);
        d->count = count;
        return d;
    }
    // A widget of the kind in the bar, made from the scene's template.
    Enhancer& Hold(Item k, int count = 0) {
        // Appends straight to the bar's list without going through the bar's Init, so neither the
        // saved collection nor the catalogue plays a part. The order of Hold calls is the order in
        // which the enhancers act.
        engine::BuildScope scope;
        Enhancer* e =
            engine::Instantiate<Enhancer>(bar->enhancerObj, &bar->enhancerParent->transform());
        e->Init(Record(k, count), false);
        bar->enhancers.emplace_back(e);
        return *e;
    }

    EnhancerManager* bar = nullptr;
    EnhancerActions* actions = nullptr;
    Enemy* enemy = nullptr;
    Player* leader = nullptr;
};

// ---- Every kind on one timeline ----

// What the board shows that an enhancer may change.
struct Look {
    int health, block, attack, attackStatus, power, poison, swaps, coins, enemyHealth, enemyPoison;
    std::vector<std::string> dice;
    std::string counter;  // the held widget's, "" when it shows none
};

// "?" in `want` stands for any one character (a freshly rolled face).
bool Matches(const std::string& want, const std::string& got) {
    // Equal length is required, so "?" takes exactly one character. "dice 3b 5s ?" accepts "dice
    // 3b 5s 4" but not "dice 3b 5s 4b": a fresh die that carries a mark is a mismatch.
    if (want.size() != got.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i] != '?' && want[i] != got[i]) return false;
    return true;
}

// Plays a fixed list of battle moments against a chosen set of enhancers. Play resets the board
// before a moment, takes a Look before and after its action, turns the two into text with Diff and
// keeps the text if it differs from what the moment shows with nothing held.
class EnhancerTimeline : public Enhancers {
protected:
    // Status and Intent answer -1 for an absent icon. Without the clamp, a first gain of 5 would
    // read as +6.
    static int Zero(int v) { return v < 0 ? 0 : v; }  // an absent icon counts as 0
    Look Now() {
        Look l{};
        l.health = Health(*leader);
        l.block = Block(*leader);
        l.attack = Zero(Intent(*leader, Kind::Attack));
        l.attackStatus = Zero(Status(*leader, Kind::Attack));
        l.power = Zero(Status(*leader, Kind::Power));
        l.poison = Zero(Status(*leader, Kind::Poison));
        l.swaps = line->swapCount;
        l.coins = BattleData::coinsWon;  // paid with the victory
        l.enemyHealth = Health(*enemy);
        l.enemyPoison = Zero(Status(*enemy, Kind::Poison));
        l.dice = dice_kit::Row(*dice);
        // Reads the counter of the first widget alone, which is enough because the timeline test
        // holds one kind at a time.
        if (!bar->enhancers.empty()) {
            const Enhancer& held = *bar->enhancers.front();
            if (held.countTxt && held.countTxt->gameObject().activeSelf())
                l.counter = held.countTxt->text;
        }
        return l;
    }
    // The changes from `a` to `b`, and the dice when they are not `calm`.
    static std::string Diff(const Look& a, const Look& b, const std::vector<std::string>& calm) {
        // Builds text such as "shows 6/6, health+6". A loss brings its own minus sign from
        // to_string, so a plus is added for gains alone. A counter is named when its text changed,
        // not whenever it is visible.
        std::string out;
        if (a.counter != b.counter) out = "shows " + b.counter;
        auto field = [&out](const char* name, int x, int y) {
            if (x == y) return;
            if (!out.empty()) out += ", ";
            out += std::string(name) + (y > x ? "+" : "") + std::to_string(y - x);
        };
        field("health", a.health, b.health);
        field("block", a.block, b.block);
        field("attack", a.attack, b.attack);
        field("attackStatus", a.attackStatus, b.attackStatus);
        field("power", a.power, b.power);
        field("poison", a.poison, b.poison);
        field("swaps", a.swaps, b.swaps);
        field("coins", a.coins, b.coins);
        field("enemyHealth", a.enemyHealth, b.enemyHealth);
        field("enemyPoison", a.enemyPoison, b.enemyPoison);
        // The row is compared with the calm one and not with the row before, because a roll
        // changes the dice even with no enhancer held. When it differs the whole row is written
        // out, marks included.
        if (b.dice != calm) {
            if (!out.empty()) out += ", ";
            out += "dice";
            for (const auto& d : b.dice) out += " " + d;
        }
        return out;
    }

    // The same board before every moment: the leader hurt, poisoned and about
    // to attack for 3, no block, four swaps, no coins, an unhurt enemy.
    void Reset() {
        // Statuses, intents and dice from one moment would otherwise add to the next. The counts
        // of cards and swaps are left alone, since the counters have to run on across moments.
        dice->RemoveAllDice(false);
        for (Character* c : {static_cast<Character*>(leader), static_cast<Character*>(enemy)}) {
            c->RemoveAllIntent();
            // Walks all skill kinds by number, so a status that some enhancer added is cleared
            // without being named here.
            for (size_t k = 0; k < EnumNames<Kind>::Get().size(); ++k)
                if (c->HasStatusEffect(Of(static_cast<Kind>(k))))
                    c->RemoveStatusEffect(Of(static_cast<Kind>(k)));
        }
        // Half health leaves room for a heal to show: the Shard's 6 takes it from 10 to 16, below
        // the maximum of 20.
        leader->healthBar->Init(10, 20);
        enemy->healthBar->Init(40, 40);
        // The attack of 3 is the base that raises and hits are measured from, and 5 poison lets
        // the Lantern take off its full 2.
        leader->AddIntent(Of(Kind::Attack), 3);
        leader->AddStatusEffect(Of(Kind::Poison), 5);
        line->SetSwapCount(4);
        BattleData::coinsWon = 0;
        RunFrames(1);
    }

    // One step of the timeline. The row is filled and the setup run before the first Look, so what
    // they change is not counted as an effect; what act changes is. The label is the key of the
    // result, so it must be unique in the timeline.
    struct Moment {
        std::string label;
        int turn;
        std::function<void()> act;
        std::string calm;  // what it shows with no enhancer held
        std::vector<std::string> calmDice;
        std::vector<std::string> fill = {};  // the row it starts with
        std::function<void()> setup = [] {};
    };

    // The turn-start walk, here on dice that carry marks already.
    Moment TurnStart(int turn) {
        // The row it starts with is also the calm one: with nothing held, the walk must leave dice
        // and marks as they are.
        return {"T" + std::to_string(turn),
                turn,
                [this] { Finish(actions->PerformEnhancersOnDiceandCard()); },
                "",
                {"2", "3b", "5s"},
                {"2", "3b", "5s"}};
    }
    // The turn's statuses mark the fresh roll: Burn the first die, Shock the
    // first two; then the enhancers that read marks.
    Moment Marks(int turn) {
        return {"marks@T" + std::to_string(turn),
                turn,
                [this] { Finish(flow->MarkDiceThenReadMarks()); },
                "",
                {"2bs", "3s", "5"},
                {"2", "3", "5"},
                [this] {
                    // Runs after Reset, which has just given the leader 5 poison.
                    leader->RemoveStatusEffect(Of(Kind::Poison));  // its tick is not the point
                    leader->AddStatusEffect(Of(Kind::Burn), 1);
                    leader->AddStatusEffect(Of(Kind::Shock), 2);
                }};
    }
    Moment Roll(int face, int turn) {
        // The row starts empty, so the calm row is the single rolled face. A die that an enhancer
        // turns, such as 1 into 6, then shows up as a changed row.
        return {"roll" + std::to_string(face) + "@T" + std::to_string(turn),
                turn,
                [this, face] {
                    dice->RollDice(1, face, nullptr);
                    RunFor(1.5f);  // the roll, then its after-roll effects
                },
                "",
                {std::to_string(face)}};
    }
    Moment Cards(const std::string& label, int plays, bool lastExhausts) {
        // Plays the given number of cards one after another. The exhausting flag goes to the final
        // play alone, and the count carries on from the moment before.
        return {label,
                1,
                [this, plays, lastExhausts] {
                    for (int i = 1; i <= plays; ++i)
                        Finish(actions->UpdateCardCount(lastExhausts && i == plays));
                },
                "",
                {}};
    }
    Moment Swaps(const std::string& label, int swaps, bool lastExhausts) {
        // The same for swaps: the flag marks the final swap of the group as the card's last one,
        // which is what the Feather waits for.
        return {label,
                1,
                [this, swaps, lastExhausts] {
                    for (int i = 1; i <= swaps; ++i)
                        Finish(actions->UpdateTotalSwapCount(lastExhausts && i == swaps));
                },
                "",
                {}};
    }
    Moment Attack(int turn) {
        return {"attack@T" + std::to_string(turn),
                turn,
                [this] {
                    // The intent is looked up when the moment runs, not when the timeline is
                    // built, because Reset replaces it each time. Its 3 damage on an enemy without
                    // block gives the calm text "enemyHealth-3".
                    engine::RoutineHandle h = flow->StartRoutine(flow->PerformAttack(
                        leader->GetIntentSkill(Of(Kind::Attack)), leader, enemy));
                    for (int i = 0; i < 600 && h.IsRunning(); ++i) RunFrames(1);
                },
                "enemyHealth-3",
                {}};
    }
    Moment EndTurn() {
        // The calm text is empty even though the leader carries 5 poison, so this stretch of the
        // flow must not let the poison tick.
        return {"endTurn",
                6,
                [this] {
                    engine::RoutineHandle h = flow->StartRoutine(flow->PlayerFlowAfterEndTurn());
                    for (int i = 0; i < 600 && h.IsRunning(); ++i) RunFrames(1);
                },
                "",
                {}};
    }

    std::vector<Moment> Timeline() {
        // The order matters, because card and swap counts run through the list: 1 + 1 + 7 + 1 + 9
        // + 1 cards and 3 + 1 + 15 + 1 swaps both make 20. The jump from turn 7 to 12 shows that
        // turn counters follow the turn's number: 12 is a multiple of 3, so the Charm shows 3/3,
        // while the eighth turn start in a row would show 2/3.
        return {TurnStart(1),
                Marks(1),
                Roll(6, 1),
                Roll(1, 1),
                Roll(3, 1),
                Cards("card1", 1, false),
                Cards("card2 (last play)", 1, true),
                Cards("cards3-9", 7, false),
                Cards("card10", 1, false),
                Cards("cards11-19", 9, false),
                Cards("card20", 1, false),
                Swaps("swaps1-3", 3, false),
                Swaps("swap4 (last swap)", 1, true),
                Swaps("swaps5-19", 15, false),
                Swaps("swap20", 1, false),
                Attack(1),
                TurnStart(2),
                Attack(2),
                Attack(3),
                TurnStart(3),
                TurnStart(4),
                Marks(4),
                TurnStart(5),
                Roll(3, 5),
                Roll(1, 5),
                Roll(6, 5),
                TurnStart(6),
                EndTurn(),
                TurnStart(7),
                TurnStart(12)};
    }

    // The moments of the timeline with what each shows; every other moment
    // shows what it shows with nothing held.
    std::map<std::string, std::string> Play(const std::vector<Item>& held) {
        // Empties the bar's list for the next kind. The flow's card and swap counts are not
        // touched, so the caller has to set them back before a kind is played.
        bar->enhancers.clear();
        // Each with the counter length its rule waits for, as the records ship.
        for (Item k : held) Hold(k, enhancer_effects::CounterOf(k).every);
        std::map<std::string, std::string> shown;
        for (const Moment& m : Timeline()) {
            // Set before the action, since the turn start and the attack take the turn from here.
            flow->TurnCount = m.turn;
            Reset();
            dice_kit::Fill(*dice, m.fill);
            m.setup();
            RunFor(0.2f);
            // Taken once the reset board has settled, so that the difference holds nothing but
            // what the action brings.
            const Look before = Now();
            m.act();
            shown[m.label] = Diff(before, Now(), m.calmDice);
            // Drops a moment that went as it does with nothing held. For an attack that means
            // exactly "enemyHealth-3", so a doubled hit stays in the map.
            if (Matches(m.calm, shown[m.label])) shown.erase(m.label);
        }
        return shown;
    }
};

TEST_F(EnhancerTimeline, EveryKindActsAtItsMomentsAndNoOther) {
    // The labels of the turn-start moments, which have to match those TurnStart builds. Marks,
    // rolls and the end of a turn are not among them.
    const std::vector<std::string> turns = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T12"};
    auto everyTurn = [&turns](const std::string& shows) {
        std::map<std::string, std::string> m;
        for (const auto& t : turns) m[t] = shows;
        return m;
    };
    // Takes the amount from the label: "T12" without its first letter gives "block+12", the turn's
    // own number.
    auto eachTurnBy = [&turns](const std::string& field) {
        std::map<std::string, std::string> m;
        for (const auto& t : turns) m[t] = field + "+" + t.substr(1);
        return m;
    };
    // The moments at which the kind acts, with the change it shows. A moment missing here is a
    // claim too: the kind must not act there.
    struct Case {
        Item kind;
        std::map<std::string, std::string> acts;
    };
    // Some rows worked out: the Mirror turns 2, 3, 5 into 5, 4, 2, which is 7 less the face, and
    // keeps the marks. On the marked row 2bs 3s 5, the Spark turns the burned 2 into a 1 and takes
    // its burn but leaves the shock, while the Crown takes the shock off the first die alone. The
    // Conduit raises the attack from 3 to 6 in turn 2, so the enemy loses 6.
    const Case cases[] = {
        // A counter shows n/n exactly when its kind acts, and runs on only
        // for what the kind waits for.
        {Item::FireflyCharm,
         {{"T1", "shows 1/3"},
          {"T2", "shows 2/3"},
          {"T3", "shows 3/3, dice 2 3b 5s ?"},
          {"T4", "shows 1/3"},
          {"T5", "shows 2/3"},
          {"T6", "shows 3/3, dice 2 3b 5s ?"},
          {"T7", "shows 1/3"},
          {"T12", "shows 3/3, dice 2 3b 5s ?"}}},
        {Item::ThornedRose, {{"roll6@T1", "block+1"}, {"roll6@T5", "block+1"}}},
        // Every turn, so no counter: one would run 1/2, 2/2 as it acts on each.
        {Item::LuckyTrinket, everyTurn("dice 3b 5s ?")},
        {Item::TatteredBlueprint, {{"roll1@T1", "dice 6"}, {"roll1@T5", "dice 6"}}},
        // After the turn's own marks, not on the row as it was rolled.
        {Item::ArcSpark, {{"marks@T1", "dice 1s 3s 5"}, {"marks@T4", "dice 1s 3s 5"}}},
        {Item::MarkofFocus,
         {{"card1", "shows 1/10"},
          {"card2 (last play)", "shows 2/10"},
          {"cards3-9", "shows 9/10"},
          {"card10", "shows 10/10, block+10"},
          {"cards11-19", "shows 9/10"},
          {"card20", "shows 10/10, block+10"}}},
        {Item::RuneofDefense, everyTurn("dice ? 3b 5s")},
        {Item::StoneHand,
         {{"card1", "shows 1/20"},
          {"card2 (last play)", "shows 2/20"},
          {"cards3-9", "shows 9/20"},
          {"card10", "shows 10/20"},
          {"cards11-19", "shows 19/20"},
          {"card20", "shows 20/20, attack+10"}}},
        {Item::MinorArcMirror, everyTurn("dice 5 4b 2s")},
        {Item::CopperGears, {{"roll1@T1", "coins+1"}, {"roll1@T5", "coins+1"}}},
        {Item::IronheartToken, {{"card2 (last play)", "enemyPoison+1"}}},
        {Item::FlickeringLantern,
         {{"T1", "shows 1/2"},
          {"T2", "shows 2/2, poison-2"},
          {"T3", "shows 1/2"},
          {"T4", "shows 2/2, poison-2"},
          {"T5", "shows 1/2"},
          {"T6", "shows 2/2, poison-2"},
          {"T7", "shows 1/2"},
          {"T12", "shows 2/2, poison-2"}}},
        {Item::SpiritConduit, {{"attack@T2", "attack+3, enemyHealth-6"}}},
        {Item::WarPaint,
         {{"swaps1-3", "shows 3/20"},
          {"swap4 (last swap)", "shows 4/20"},
          {"swaps5-19", "shows 19/20"},
          {"swap20", "shows 20/20, attack+10"}}},
        {Item::StarChart, everyTurn("block+2")},
        // The turn's own roll in turn 5 is the Eye's too.
        {Item::EldritchEye,
         {{"T5", "dice 5 5b 5s"},
          {"roll3@T5", "dice 5"},
          {"roll1@T5", "dice 5"},
          {"roll6@T5", "dice 5"}}},
        {Item::GlassQuill, {{"roll6@T1", "poison-1"}, {"roll6@T5", "poison-1"}}},
        {Item::ShardofGrowth,
         {{"T1", "shows 1/6"},
          {"T2", "shows 2/6"},
          {"T3", "shows 3/6"},
          {"T4", "shows 4/6"},
          {"T5", "shows 5/6"},
          {"T6", "shows 6/6, health+6"},
          {"T7", "shows 1/6"},
          {"T12", "shows 6/6, health+6"}}},
        {Item::MaskoftheReaper, everyTurn("swaps+1")},
        {Item::ArcReactor, {{"T1", "attack+10"}}},
        {Item::DragonsScale,
         [&] {
             // The turn starts share one text, and the end of the turn is added as a moment of its
             // own. The function is called on the spot to yield the finished map.
             auto m = everyTurn("attackStatus+5, dice 2 3b 5s ?");
             m["endTurn"] = "health-2";
             return m;
         }()},
        {Item::CrownofEchoes, {{"marks@T1", "dice 2b 3s 5"}, {"marks@T4", "dice 2b 3s 5"}}},
        {Item::PhoenixFeather, {{"swap4 (last swap)", "health+1"}}},
        {Item::OrbofInfinity, eachTurnBy("block")},
        {Item::TwilightGrimoire, eachTurnBy("power")},
    };
    // A kind added to the enum without a row here stops the test before any timeline is played.
    ASSERT_EQ(std::size(cases), EnumNames<Item>::Get().size()) << "a row per kind";

    // Checks the timeline itself first. If a moment's calm text or row were wrong, it would turn
    // up here and not as a false effect of all the kinds below.
    EXPECT_TRUE(Play({}).empty()) << "nothing held, nothing acts";
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.kind));
        // Play moves both counts on and does not set them back. From 0, labels such as "card10"
        // and "swap20" name the true count.
        flow->CardPlayedCount = flow->TotalSwapCount = 0;
        const auto shown = Play({c.kind});
        // The first loop looks for expected moments that are missing or show something else, the
        // second for moments that were not expected. Together they pin the kind to exactly its
        // row.
        for (const auto& [moment, want] : c.acts) {
            auto it = shown.find(moment);
            EXPECT_TRUE(it != shown.end() && Matches(want, it->second))
                << moment << ": want \"" << want << "\", shows \""
                << (it == shown.end() ? "nothing" : it->second) << "\"";
        }
        for (const auto& [moment, what] : shown)
            EXPECT_TRUE(c.acts.count(moment)) << "acts at " << moment << ": " << what;
    }
}

// ---- The edge cases ----

// What the leader shows, frame by frame, as one change after another.
class EnhancerEvents : public Enhancers {
protected:
    // Runs `r` to its end and returns the leader's changes in the order they came.
    std::vector<std::string> Watch(engine::Routine r) {
        // Compares the leader with the last known values after each frame, and writing an entry
        // also updates the value it is compared with. Changes that land in the same frame are
        // listed as sprite, poison, health, whatever their order within that frame.
        std::vector<std::string> seen;
        std::string fx = leader->fxApplySkill->spriteName;
        int poison = Status(*leader, Kind::Poison), health = Health(*leader);
        engine::RoutineHandle h = actions->StartRoutine(std::move(r));
        for (int i = 0; i < 900 && h.IsRunning(); ++i) {
            RunFrames(1);
            if (leader->fxApplySkill->spriteName != fx)
                seen.push_back("fx " + (fx = leader->fxApplySkill->spriteName));
            if (Status(*leader, Kind::Poison) != poison)
                seen.push_back("poison " + std::to_string(poison = Status(*leader, Kind::Poison)));
            if (Health(*leader) != health)
                seen.push_back("health " + std::to_string(health = Health(*leader)));
        }
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_FALSE(h.IsRunning());
        return seen;
    }
};

TEST_F(EnhancerEvents, WithoutEnhancersTheRoutinesOnlyCount) {
    bar->Init();
    EXPECT_TRUE(bar->enhancers.empty());
    EXPECT_TRUE(bar->enhancerParent->transform().children().empty());
    flow->TurnCount = 1;
    // No frame runs between the start and the check, so the routine must reach its end without a
    // single wait.
    engine::RoutineHandle h = actions->StartRoutine(actions->PerformEnhancersOnDiceandCard());
    EXPECT_FALSE(h.IsRunning()) << "the turn start ends at once";
    Finish(actions->UpdateCardCount(true));
    Finish(actions->UpdateTotalSwapCount(true));
    EXPECT_EQ(flow->CardPlayedCount, 1);
    EXPECT_EQ(flow->TotalSwapCount, 1);
    EXPECT_EQ(leader->fxApplySkill->spriteName, "");
    // -1 means that no poison icon is there at all, as opposed to one that shows 0.
    EXPECT_EQ(Status(*enemy, Kind::Poison), -1);
}

TEST_F(EnhancerEvents, EverySixthTurnTheLanternAndTheShardActInBarOrderEachAfterItsEffect) {
    // Bar order is the catalogue's: "flickering_lantern" before "shard_of_growth".
    Hold(Item::FlickeringLantern);
    Hold(Item::ShardofGrowth);
    // Nothing is reset between the turns below, so the values build up: health goes 5, 11, 17, 23
    // in steps of 6, and poison 7, 5, 3, 1. Turn 20 would take 2 from the last 1 and stops at 0.
    leader->healthBar->Init(5, 30);
    leader->AddStatusEffect(Of(Kind::Poison), 7);
    RunFrames(1);
    struct Turn {
        int turn;
        std::vector<std::string> seen;
    };
    const Turn turns[] = {
        {6, {"fx FlickeringLanternIcon", "poison 5", "fx ShardofGrowthIcon", "health 11"}},
        {7, {}},  // odd: no lantern, not a sixth turn
        {12, {"fx FlickeringLanternIcon", "poison 3", "fx ShardofGrowthIcon", "health 17"}},
        {18, {"fx FlickeringLanternIcon", "poison 1", "fx ShardofGrowthIcon", "health 23"}},
        {20, {"fx FlickeringLanternIcon", "poison 0"}},  // never below 0
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE("turn " + std::to_string(t.turn));
        // Watch notes a change of sprite and nothing else, so the same icon twice in a row would
        // go unseen without this.
        leader->fxApplySkill->spriteName.clear();
        flow->TurnCount = t.turn;
        EXPECT_EQ(Watch(actions->PerformEnhancersOnDiceandCard()), t.seen);
    }
}

TEST_F(EnhancerEvents, TheLanternWithoutPoisonPlaysNoEffect) {
    Hold(Item::FlickeringLantern);
    // An even turn, so the Lantern is due. With no poison to take off it must skip the icon's
    // effect as well, not just the change.
    flow->TurnCount = 2;
    EXPECT_TRUE(Watch(actions->PerformEnhancersOnDiceandCard()).empty());
}

TEST_F(EnhancerEvents, TurnCountedKindsGiveTheTurnsNumberAndAddToWhatIsThere) {
    Hold(Item::OrbofInfinity);
    Hold(Item::TwilightGrimoire);
    // The 3 already there shows that turn 4 is added and not put in its place: 3 + 4 = 7.
    leader->AddStatusEffect(Of(Kind::Power), 3);
    flow->TurnCount = 4;
    Finish(actions->PerformEnhancersOnDiceandCard());
    EXPECT_EQ(Block(*leader), 4);
    EXPECT_EQ(Status(*leader, Kind::Power), 7);
}

TEST_F(EnhancerEvents, TheFocusCounterShowsTheStepOfItsCycleAndBlocksAtTheTenth) {
    Hold(Item::MarkofFocus, 10);
    // Read before any card is played: a fresh widget shows step 0, a text that does not come back
    // at the end of a cycle, where it reads 10/10.
    EXPECT_EQ(Counter(Item::MarkofFocus), "0/10");
    struct Step {
        int card;
        std::string counter;
        int block;  // once the play's routine has ended
    };
    const Step steps[] = {
        {1, "1/10", 0}, {9, "9/10", 0}, {10, "10/10", 10}, {11, "1/10", 10}, {20, "10/10", 20}};
    for (const Step& s : steps) {
        SCOPED_TRACE("card " + std::to_string(s.card));
        // One less than the wanted card, because the routine counts the play itself. This lets the
        // steps jump from card 1 to 9 and from 11 to 20.
        flow->CardPlayedCount = s.card - 1;
        engine::RoutineHandle h = actions->StartRoutine(actions->UpdateCardCount(false));
        // Checked before a frame runs, so the counter has to change in the routine's first
        // stretch, ahead of any effect.
        EXPECT_EQ(Counter(Item::MarkofFocus), s.counter) << "shown as the card plays";
        // True for cards 10 and 20 alone, since the expected block is a running total: 0, 10, 20.
        // There the counter already reads 10/10 while the block is still to come.
        if (s.block > Block(*leader)) {
            EXPECT_TRUE(h.IsRunning()) << "the block waits for the effect";
        }
        for (int i = 0; i < 120 && h.IsRunning(); ++i) RunFrames(1);
        EXPECT_EQ(Block(*leader), s.block);
    }
    // It counts cards: the turn start leaves the count as it stands.
    flow->TurnCount = 3;
    Finish(actions->PerformEnhancersOnDiceandCard());
    EXPECT_EQ(Counter(Item::MarkofFocus), "10/10");
}

TEST_F(EnhancerEvents, ACardPlayedDuringAnEffectRaisesTheCountALaterStepReads) {
    Hold(Item::MarkofFocus, 10);
    Hold(Item::StoneHand, 20);
    // The next card is the 20th, at which both held kinds are due. The Mark comes first in the
    // bar, so its effect holds up the routine before the Hand has its turn.
    flow->CardPlayedCount = 19;
    engine::RoutineHandle twentieth = actions->StartRoutine(actions->UpdateCardCount(false));
    RunFrames(1);
    ASSERT_TRUE(twentieth.IsRunning()) << "the focus effect plays";
    Finish(actions->UpdateCardCount(false));  // the 21st, meanwhile
    for (int i = 0; i < 300 && twentieth.IsRunning(); ++i) RunFrames(1);
    // The 10 block belongs to the 20th card. The Hand's step comes after that effect and reads the
    // count as it is by then; 21 is step 1 of a new cycle, so no attack is added.
    EXPECT_EQ(Block(*leader), 10);
    EXPECT_EQ(Intent(*leader, Kind::Attack), -1) << "the hand saw 21, not 20";
    EXPECT_EQ(Counter(Item::StoneHand), "1/20");
}

TEST_F(EnhancerEvents, TheIronheartTokenPoisonsOnACardsLastPlayOfTheTurnOnly) {
    Hold(Item::IronheartToken);
    {
        engine::BuildScope scope;
        GameObject::Create("CardAction").AddComponent<CardAction>();
    }
    auto record = card_kit::Record();
    // Two plays in a turn, so the first one does not use the card up and the second does.
    record->energyCount = 2;
    Card& card = card_kit::Make(record);
    RunFrames(1);
    card.PerformAction();
    RunFor(1.5f);
    EXPECT_EQ(Status(*enemy, Kind::Poison), -1) << "the first of two plays";
    card.PerformAction();
    // Splits the wait in two: half a second in, the poison must still be missing, and a second
    // later it must be there.
    RunFor(0.5f);
    EXPECT_EQ(Status(*enemy, Kind::Poison), -1) << "after the effect on the enemy leader";
    RunFor(1.0f);
    EXPECT_EQ(Status(*enemy, Kind::Poison), 1);
    EXPECT_EQ(enemy->fxApplySkill->spriteName, "IronheartTokenIcon");
    // Both plays count as cards, although just the last of them sets off the Token.
    EXPECT_EQ(flow->CardPlayedCount, 2);
}

TEST_F(EnhancerEvents, AFallenEnemyLeaderIsNotPoisoned) {
    Hold(Item::IronheartToken);
    enemy->healthBar->TakeDamage(100, true);
    ASSERT_TRUE(enemy->isDead);
    // The flag is set, so the Token is due and the leader's death is the one thing that holds it
    // back. The icon's effect must stay away too, not just the poison.
    Finish(actions->UpdateCardCount(true));
    EXPECT_EQ(Status(*enemy, Kind::Poison), -1);
    EXPECT_EQ(enemy->fxApplySkill->spriteName, "");
}

TEST_F(EnhancerEvents, DragonsScaleAddsAFourthDieAndAnAttackAndHurtsTheLeaderAfterEndTurn) {
    Hold(Item::DragonsScale);
    flow->RollDiceSetSwap();
    // The button appears when the turn's start has run to its end, so the dice and statuses below
    // are final.
    for (int i = 0; i < 600 && !ButtonShown(); ++i) RunFrames(1);
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(dice->GetDice().size(), 4u);
    EXPECT_EQ(Status(*leader, Kind::Attack), 5);
    EXPECT_EQ(Health(*leader), 20);

    leader->healthBar->AddBlock(1);  // the hurt goes through block
    flow->EndTurn();
    // Two waits are needed because the button may still be showing right after EndTurn: the first
    // sees it go, the second sees it return with the next turn. The second alone could end at
    // once, still in the old turn.
    for (int i = 0; i < 900 && ButtonShown(); ++i) RunFrames(1);
    for (int i = 0; i < 900 && !ButtonShown(); ++i) RunFrames(1);
    // The hurt is 2 and the block takes 1 of it, so 20 falls to 19.
    EXPECT_EQ(Health(*leader), 19);
    EXPECT_EQ(flow->TurnCount, 2);
    EXPECT_EQ(dice->GetDice().size(), 4u) << "and again in the next turn";
}

// In a real turn start the dice are rolled fresh: only the turn's statuses
// mark them, so the kinds that read marks must come after those.
TEST_F(EnhancerEvents, ATurnStartsBurnsAndShocksReachTheSparkAndTheCrown) {
    struct Case {
        const char* label;
        std::vector<Item> held;
        Kind status;
        std::string row;  // "?" any face
    };
    // The rows come in pairs, first the mark that the status leaves and then what the enhancer
    // makes of it. A "?" stands for a bare face, so the crown's row demands that no mark is left
    // anywhere.
    const Case cases[] = {
        {"burned, nothing held", {}, Kind::Burn, "?b ? ?"},
        {"burned, spark held", {Item::ArcSpark}, Kind::Burn, "1 ? ?"},
        {"shocked, nothing held", {}, Kind::Shock, "?s ? ?"},
        {"shocked, crown held", {Item::CrownofEchoes}, Kind::Shock, "? ? ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one board, so held widgets and dice from the case before are taken away
        // first.
        bar->enhancers.clear();
        for (Item k : c.held) Hold(k);
        dice->RemoveAllDice(false);
        leader->AddStatusEffect(Of(c.status), 1);
        button->gameObject().SetActive(false);  // shown again when the turn has begun
        flow->RollDiceSetSwap();
        for (int i = 0; i < 900 && !ButtonShown(); ++i) RunFrames(1);
        ASSERT_TRUE(ButtonShown());
        std::string row;
        // Joins the dice with spaces into one string, the form in which Matches compares them with
        // the expected row.
        for (const std::string& d : dice_kit::Row(*dice)) row += (row.empty() ? "" : " ") + d;
        EXPECT_TRUE(Matches(c.row, row)) << row;
    }
}

TEST_F(EnhancerEvents, TheBarShowsEachHeldKindOnceInCatalogueOrderAndItActsOnce) {
    auto& catalogue = GameInstance::Instance->EnhancerDataList;
    // The catalogue order differs from the order saved below, where the Grimoire comes first and
    // the Chart twice. The Spark has a record but is not collected, so it must not appear.
    catalogue = {Record(Item::ArcSpark), Record(Item::StarChart, 0),
                 Record(Item::TwilightGrimoire)};
    store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
                         {static_cast<int>(Item::TwilightGrimoire),
                          static_cast<int>(Item::StarChart), static_cast<int>(Item::StarChart),
                          static_cast<int>(Item::WarPaint)});  // no record: no widget
    bar->Init();
    RunFrames(1);
    std::vector<std::string> shown;
    for (const auto& e : bar->enhancers) shown.push_back(e->iconSprite->spriteName);
    EXPECT_EQ(shown, (std::vector<std::string>{"StarChartIcon", "TwilightGrimoireIcon"}));
    // Counts the objects under the bar as well as its list, so a second Chart widget left out of
    // the list would be noticed.
    EXPECT_EQ(bar->enhancerParent->transform().children().size(), 2u);
    EXPECT_EQ(bar->HasEnhancerItem(Item::WarPaint), nullptr);
    flow->TurnCount = 1;
    Finish(actions->PerformEnhancersOnDiceandCard());
    // The Chart's 2 once, not 4 for having been collected twice.
    EXPECT_EQ(Block(*leader), 2);

    // The test set-up shows the catalogue's first record alone.
    bar->isTest = true;
    bar->Init();
    // The second Init replaces the two widgets from before instead of adding to them, and the
    // saved collection no longer decides what is shown.
    ASSERT_EQ(bar->enhancers.size(), 1u);
    EXPECT_EQ(bar->enhancers[0]->enhancerData->enhancerItem, Item::ArcSpark);
}

TEST_F(EnhancerEvents, ABattleLostDuringAnEffectTakesNoMoreFromTheRoutines) {
    Hold(Item::DragonsScale);
    Hold(Item::StarChart);
    Hold(Item::MarkofFocus, 10);
    // Turn 1 and a count of 9 make all three kinds due: the Scale and the Chart at the turn start,
    // the Mark on the tenth card.
    flow->TurnCount = 1;
    flow->CardPlayedCount = 9;
    engine::RoutineHandle start = actions->StartRoutine(actions->PerformEnhancersOnDiceandCard());
    engine::RoutineHandle card = actions->StartRoutine(actions->UpdateCardCount(false));
    // Two frames are enough to bring both routines into an effect's wait, before they have given
    // anything.
    RunFrames(2);
    ASSERT_TRUE(start.IsRunning() && card.IsRunning()) << "the effects play";
    // A burned die placed meanwhile fells a member: the board is cleared.
    squad[1]->healthBar->TakeDamage(100, true);
    ASSERT_TRUE(outcome->gameover());
    // The defeat need not stop the routines at once. They may run out on their own, as long as
    // they add nothing on the way.
    for (int i = 0; i < 600 && (start.IsRunning() || card.IsRunning()); ++i) RunFrames(1);
    EXPECT_TRUE(dice->GetDice().empty()) << "no die comes after the defeat";
    // The Scale's attack of 5 must not arrive, nor in the check below the Chart's 2 block or the
    // Mark's 10.
    EXPECT_EQ(Status(*leader, Kind::Attack), -1);
    EXPECT_EQ(Block(*leader), 0);
}

TEST_F(EnhancerEvents, AKindWhoseSkillRecordIsMissingActsWithoutIt) {
    auto& skills = GameInstance::Instance->SkillDataList;
    // Takes the record for Power out of the game's skill list, so the Grimoire has nothing to
    // build its status from when its turn comes.
    std::erase_if(skills, [](const SkillDataPtr& s) { return s->skillItem == Kind::Power; });
    Hold(Item::TwilightGrimoire);
    Hold(Item::OrbofInfinity);
    flow->TurnCount = 3;
    Finish(actions->PerformEnhancersOnDiceandCard());
    // The Grimoire stands first in the bar, so this and the next check show that the walk passes
    // over its missing status and still reaches the Orb, which gives turn 3's 3 block.
    EXPECT_TRUE(leader->statusEffects.empty());
    EXPECT_EQ(Block(*leader), 3) << "the next enhancer still acts";
}

}  // namespace
