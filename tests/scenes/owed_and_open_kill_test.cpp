// A player's app killed at any moment while a part of a won battle's rewards
// is taken, or while a campfire, a shop or an event is acted on: the next
// start finds that part still owed (or that visit still open) or delivered,
// never neither and never both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/run_state_rewards.h"
#include "core/run_state_visits.h"
#include "core/save_keys.h"
#include "engine/random.h"
#include "engine/save_store.h"
#include "engine/ui/button.h"
#include "run/coins_needed.h"
#include "run/event_manager.h"
#include "run/inventory_manager.h"
#include "run/map_canvas.h"
#include "run/map_layout.h"
#include "run/map_save_data.h"
#include "run/rest_panel.h"
#include "run/rewards_manager.h"
#include "run/shop_manager.h"
#include "run/ui_card.h"
#include "scenes/map_kit.h"
#include "scenes/scene_registry.h"
#include "support/app_fixture.h"
#include "support/kill_loop.h"

namespace {

namespace fs = std::filesystem;

// The starting purse is also the yardstick: a reroll counts as delivered below 500 coins,
// collected coins and the event's gain above it.
constexpr int kCoins = 500;
// Low on purpose, so that healing has room to show: a member counts as healed as soon as the saved
// value is above 5.
constexpr int kHealth = 5;
// The event choice each round applies: the forge's second, 15 coins.
constexpr const char* kEvent = "event_forge";
// Counted from zero, so 1 picks choiceButton2.
constexpr int kEventChoice = 1;
// The first member of the first squad (the parent has no content to ask).
constexpr const char* kFirstMember = "alpha_fencer";

// Declared ahead because the two types need each other: the callbacks in Action take the fixture,
// and the fixture is parameterised by Action.
class OwedAndOpenKill;

// A key the action changes, put back by the test between two actions.
struct Kept {
    // Chooses the pair of store calls that reads and rewrites the key: integer, string list or
    // JSON.
    enum class Type { Int, List, Record } type;
    std::string key;
};

// One row of the table at the end. The parts reach and reset may be null and are tested before the
// call; the others are called unconditionally. The first four callbacks run in the child, with the
// game loaded, while pending and delivered run in the parent and can rely on the store alone.
struct Action {
    const char* name;
    NodeType node;  // of the squad's node
    // The child's map up to the moment before the action.
    std::function<void(OwedAndOpenKill&)> reach;
    std::function<void(OwedAndOpenKill&)> act;
    // The screen as it was before the action, once the store is put back.
    std::function<void(OwedAndOpenKill&)> reset;
    // A function rather than a list, because the squad's health keys come from game content that
    // is there only once the child has opened its first scene.
    std::function<std::vector<Kept>()> keys;
    // The part still owed or the visit still open; the part delivered.
    std::function<bool()> pending, delivered;
};

// GoogleTest finds this by overload and prints the row's name instead of the raw bytes of the
// struct.
void PrintTo(const Action& a, std::ostream* out) {
    *out << a.name;
}

// Needs loaded content with at least three squad entries, so it is for the child only.
std::vector<SquadProfilePtr> Squad() {
    const auto& all = GameInstance::Instance->SquadDataList;
    return {all.begin(), all.begin() + 3};
}

// Adds one health key for each of the three members when asked: a row that heals and passes one
// key ends up with four to put back.
std::vector<Kept> With(std::vector<Kept> keys, bool squadHealth = false) {
    if (squadHealth)
        for (const auto& m : Squad()) keys.push_back({Kept::Type::Int, SquadHealthKey(m->squadId)});
    return keys;
}

// Reads whichever store is the default at that moment, which lets the same check work on the store
// the parent has just reopened. A missing key reads as 0.
int Int(const char* key) {
    return engine::SaveStore::Default().LoadInt(key, 0);
}

// What the store says is owed; nothing at all without the record.
RunState::OwedRewards Owed() {
    if (auto owed = RunState::PendingRewards()) return *owed;
    RunState::OwedRewards none;
    // Cleared by hand so that a missing record cannot read as cards or coins still owed.
    none.cardsPending = none.coinsPending = false;
    return none;
}

// The members are public because the lambdas and member pointers in the table use them from
// outside the class.
class OwedAndOpenKill : public testing_support::AppFixture,
                        public ::testing::WithParamInterface<Action> {
public:
    RewardsManager& R() { return *RewardsManager::Instance; }
    // Skips the cards and waits for the extras to come up. As a reach step it runs once, before
    // the owed record is noted and the keys are read, so undoing an action returns to the extras
    // and not to the cards.
    void ToExtras() {
        R().SkipButton();
        RunFor(1.2f);
    }
    // The rewards as the action found them.
    void ResumeRewards() { R().Resume(owedBefore); }

    // Filled once in Play, after reach; ResumeRewards shows the same rewards from it after every
    // undo.
    RunState::OwedRewards owedBefore;

    // The child: the squad on the node with the run's record of what is owed
    // or open, the action over and over, the test giving it back between two.
    [[noreturn]] void Play(const fs::path& dir, int readyFd) {
        const Action& a = GetParam();
        // The child works on its own store file in the round's directory and makes it the default,
        // so what the game saves lands in the file that the parent opens after the kill.
        engine::SaveStore store(dir / "save.db");
        engine::SaveStore::SetDefault(&store);
        // The content first: the squad and the events are read from it.
        if (!scenes::OpenFirstScene(*app, "Title")) _exit(2);
        RunFrames(2);
        // Comes first, so that the values saved below are the ones that stand.
        map_kit::SaveFreshRun(store);
        store.Save(ConstKeys::COINS, kCoins);
        store.Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
        store.Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 0);  // a taken card goes to the spares
        for (const auto& m : Squad()) store.Save(SquadHealthKey(m->squadId), kHealth);
        // A fixed seed gives every round the same map.
        engine::Random::Seed(5);
        MapLayout layout = map_rules::GenerateMap();
        // The squad is saved at layer 1, node 0. Giving the whole layer the row's type makes sure
        // that its node has it.
        for (auto& n : layout.layers[1]) n.type = a.node;
        store.SaveJson(ConstKeys::MAP_SAVE_DATA, MapSaveData::Of(layout, 1, 0).ToJson());
        // A node type with a battle kind gets the record of a won battle; for the others the
        // answer is null and an open visit is saved instead.
        if (const char* kind = BattleKindOf(a.node)) {
            map_kit::SaveWonBattle(store, kind);
        } else {
            RunState::Visit visit;
            visit.layer = 1;
            visit.node = 0;
            // Whatever is neither a campfire nor a shop becomes an event, which is how the
            // Treasure row gets its visit.
            visit.kind = a.node == NodeType::Rest   ? RunState::Visit::Kind::Rest
                         : a.node == NodeType::Shop ? RunState::Visit::Kind::Shop
                                                    : RunState::Visit::Kind::Event;
            if (a.node == NodeType::Treasure) {
                const auto& events = GameInstance::Instance->EventDataList;
                // The visit stores the event as an index, so the name is looked up in the loaded
                // list. If nothing matches, the index stays negative and the child gives up.
                for (size_t i = 0; i < events.size(); ++i)
                    if (events[i]->name == kEvent) visit.event = static_cast<int>(i);
                if (visit.event < 0) _exit(9);
                visit.drawn = true;
            }
            RunState::SaveVisit(visit);
        }
        // The scene is loaded only now because it takes up the owed rewards or the open visit from
        // the records saved above.
        LoadScene("Map");
        RunFor(1.5f);
        if (!RewardsManager::Instance || !InventoryManager::Instance) _exit(8);
        // Done before the keys are read, so that what it saves belongs to the state that each undo
        // restores.
        InventoryManager::Instance->SaveInitialCards();
        if (a.reach) a.reach(*this);
        owedBefore = Owed();

        // At most one member is filled, according to the key's type. All three empty means that
        // the key was absent, and undoing then deletes it rather than writing a zero or an empty
        // list.
        struct Value {
            std::optional<int> i;
            std::optional<engine::StringList> list;
            std::optional<nlohmann::json> record;
        };
        std::vector<Value> before;
        const std::vector<Kept> keys = a.keys();
        for (const Kept& k : keys) {
            Value v;
            if (store.HasKey(k.key)) {
                if (k.type == Kept::Type::Int) v.i = store.LoadInt(k.key, 0);
                if (k.type == Kept::Type::List) v.list = store.LoadStringList(k.key);
                if (k.type == Kept::Type::Record) v.record = store.LoadJson(k.key);
            }
            before.push_back(v);
        }
        // Acts and undoes in turn until the kill arrives, so the kill can fall inside the action,
        // inside the undo or between them.
        testing_support::ActAndUndoUntilKilled(
            store, dir, readyFd, [&] { a.act(*this); },
            [&] {
                {
                    // All keys go back in one transaction, because the kill may hit the undo too.
                    // Written singly, the owed record could be back while the coins were still
                    // above 500, which would read as both owed and given. The inner block ends the
                    // transaction before reset shows the screen again.
                    engine::SaveStore::Transaction tx(store);
                    for (size_t i = 0; i < keys.size(); ++i) {
                        const Value& v = before[i];
                        if (v.i) store.Save(keys[i].key, *v.i);
                        else if (v.list) store.Save(keys[i].key, *v.list);
                        else if (v.record) store.SaveJson(keys[i].key, *v.record);
                        else store.DeleteKey(keys[i].key);
                    }
                }
                if (a.reset) a.reset(*this);
            });
    }
};

using K = Kept::Type;
// Every reward row puts this record back and every visit row the next one, since pending is read
// from them.
const Kept kOwed{K::Record, ConstKeys::PENDING_REWARDS};
const Kept kVisit{K::Record, ConstKeys::UNFINISHED_VISIT};

// Each child opens two scenes, far slower under the sanitizers: fewer kills there.
#if defined(__SANITIZE_ADDRESS__)
const std::vector<int> kDelaysMs = {2, 9, 25};
#else
// The gaps widen from 1 to 10 milliseconds, which places more of the kills early.
const std::vector<int> kDelaysMs = {1, 2, 4, 7, 11, 16, 25, 35};
#endif

TEST_P(OwedAndOpenKill, KilledAtAnyMomentThePartIsOwedOrDeliveredNeverNeitherNorBoth) {
    // Done in the parent before any child starts, as Play opens its scenes by name.
    RegisterGameScenes();
    int sawPending = 0, sawDelivered = 0;
    // The first callback plays the child's part and does not return; the second examines what the
    // killed child left behind.
    testing_support::KillInRounds(
        saveDir(), kDelaysMs,
        [&](const fs::path& dir, int /*round*/, int readyFd) { Play(dir, readyFd); },
        [&](const fs::path& dir) {
            EXPECT_TRUE(testing_support::StoreIsBeforeOrAfter(dir));
            engine::SaveStore found(dir / "save.db");
            // The row's checks read the default store, so the reopened one stands in for them. The
            // fixture's own is put back before the reopened one goes out of scope, or the default
            // would point at a destroyed object.
            engine::SaveStore::SetDefault(&found);
            const bool pending = GetParam().pending(), delivered = GetParam().delivered();
            std::string rows;
            for (const auto& [key, value] : found.Snapshot()) rows += key + " = " + value + "\n";
            engine::SaveStore::SetDefault(&store());
            // Two booleans that must differ catch both failures at once: true and true means given
            // twice over, false and false means lost.
            EXPECT_NE(pending, delivered)
                << (pending ? "owed and given" : "neither owed nor given") << ":\n" << rows;
            sawPending += pending;
            sawDelivered += delivered;
        });
    // Recorded but not asserted: where a kill lands depends on timing, so a run that saw only one
    // of the two outcomes still passes.
    RecordProperty("pending", sawPending);
    RecordProperty("delivered", sawDelivered);
}

// Each row gives its fields in the order of Action: name, node, reach, act, reset, keys, pending,
// delivered. A key that the action changes but the row leaves out would keep its new value through
// every undo and blur the next check.
INSTANTIATE_TEST_SUITE_P(
    Each, OwedAndOpenKill,
    ::testing::Values(
        Action{"Cards", NodeType::Enemy, nullptr,
               [](OwedAndOpenKill& t) {
                   engine::PointerEventData click;
                   t.R().uiCard1->OnPointerClick(click);
               },
               &OwedAndOpenKill::ResumeRewards,
               [] {
                   return With({kOwed,
                                {K::List, ConstKeys::INVENTORY},
                                {K::List, ConstKeys::COLLECTION_CARDS}});
               },
               [] { return Owed().cardsPending; },
               [] {
                   // Any entry counts as the card taken, so the inventory has to be empty before
                   // the action.
                   return !engine::SaveStore::Default().LoadStringList(ConstKeys::INVENTORY).empty();
               }},
        Action{"Reroll", NodeType::Enemy, nullptr,
               [](OwedAndOpenKill& t) {
                   engine::Random::Seed(7);  // the same new cards every time
                   // A reroll is paid for, so it is delivered once the purse is below 500 and
                   // pending while the record still counts none.
                   t.R().ReRollRewards();
               },
               &OwedAndOpenKill::ResumeRewards,
               [] { return With({kOwed, {K::Int, ConstKeys::COINS}}); },
               [] { return Owed().rerolls == 0; }, [] { return Int(ConstKeys::COINS) < kCoins; }},
        Action{"Coins", NodeType::Enemy, &OwedAndOpenKill::ToExtras,
               [](OwedAndOpenKill& t) { t.R().CollectCoins(); }, &OwedAndOpenKill::ResumeRewards,
               [] {
                   // Collecting touches the purse and two running totals, and all three have to go
                   // back with the owed record.
                   return With({kOwed,
                                {K::Int, ConstKeys::COINS},
                                {K::Int, ConstKeys::TOTAL_COINS},
                                {K::Int, ConstKeys::BATTLE_DATA_COINS_COLLECTED}});
               },
               [] { return Owed().coinsPending; }, [] { return Int(ConstKeys::COINS) > kCoins; }},
        Action{"EliteKey", NodeType::EliteEnemy, &OwedAndOpenKill::ToExtras,
               [](OwedAndOpenKill& t) { t.R().SelectUnlockKey(); }, &OwedAndOpenKill::ResumeRewards,
               [] { return With({kOwed, {K::Int, ConstKeys::UNLOCK_KEY}}); },
               [] { return Owed().key; }, [] { return Int(ConstKeys::UNLOCK_KEY) > 0; }},
        Action{"EliteToken", NodeType::EliteEnemy, &OwedAndOpenKill::ToExtras,
               [](OwedAndOpenKill& t) { t.R().SelectSmith(); }, &OwedAndOpenKill::ResumeRewards,
               [] { return With({kOwed, {K::Int, ConstKeys::SMITH_KEY}}); },
               [] { return Owed().smith; }, [] { return Int(ConstKeys::SMITH_KEY) > 0; }},
        Action{"BossHealth", NodeType::Boss, &OwedAndOpenKill::ToExtras,
               [](OwedAndOpenKill& t) { t.R().AddHealth(); }, &OwedAndOpenKill::ResumeRewards,
               [] { return With({kOwed}, true); }, [] { return Owed().health > 0; },
               [] {
                   // One member stands for the whole squad, under a fixed name that the parent can
                   // use without content.
                   return engine::SaveStore::Default().LoadInt(SquadHealthKey(kFirstMember), 0) >
                          kHealth;
               }},
        Action{"Campfire", NodeType::Rest, nullptr,
               [](OwedAndOpenKill&) {
                   MapCanvas::Instance->restCanvasObj->GetComponent<RestPanel>()->TakeRest();
               },
               [](OwedAndOpenKill&) { MapCanvas::Instance->ShowRest(); },
               [] { return With({kVisit}, true); },
               [] { return RunState::UnfinishedVisit().has_value(); },
               [] {
                   return engine::SaveStore::Default().LoadInt(SquadHealthKey(kFirstMember), 0) >
                          kHealth;
               }},
        Action{"ShopKey", NodeType::Shop, nullptr,
               [](OwedAndOpenKill&) {
                   // This row has no reset: the control is made ready at the start of the action
                   // instead, as the previous round left it sold.
                   ShopManager& shop = *ShopManager::Instance;
                   // The same control on sale again: its tag back and its button on.
                   shop.keyButton->GetComponentInChildren<CoinsNeeded>(true)
                       ->gameObject()
                       .SetActive(true);
                   shop.keyButton->GetComponent<engine::Button>()->interactable = true;
                   shop.PurchaseKey(shop.keyButton.Get());
               },
               nullptr,
               [] {
                   return With({kVisit, {K::Int, ConstKeys::COINS}, {K::Int, ConstKeys::UNLOCK_KEY}});
               },
               [] {
                   // A purchase does not close the shop, so an open visit alone says nothing;
                   // pending means that the visit is open and "Key" is not yet marked as sold.
                   const auto v = RunState::UnfinishedVisit();
                   return v && !v->Sold("Key");
               },
               [] { return Int(ConstKeys::UNLOCK_KEY) > 0; }},
        Action{"EventChoice", NodeType::Treasure, nullptr,
               [](OwedAndOpenKill&) {
                   const engine::Ref<engine::Button> buttons[] = {
                       EventManager::Instance->choiceButton1, EventManager::Instance->choiceButton2,
                       EventManager::Instance->choiceButton3};
                   // Invokes the button's handler directly, with no pointer event or raycast in
                   // between.
                   buttons[kEventChoice]->onClick.Invoke();
               },
               [](OwedAndOpenKill&) { EventManager::Instance->ShowEventScreen(); },
               [] {
                   return With({kVisit,
                                {K::Int, ConstKeys::COINS},
                                {K::Int, ConstKeys::BATTLE_DATA_COINS_COLLECTED}});
               },
               [] { return RunState::UnfinishedVisit().has_value(); },
               [] { return Int(ConstKeys::COINS) > kCoins; }}),
    [](const ::testing::TestParamInfo<Action>& info) { return std::string(info.param.name); });

}  // namespace
