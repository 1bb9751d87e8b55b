/*
 * Maps the run's facts, and those kept beyond a run, onto keys of the default save store. Numbers
 * and flags are mostly read through LoadInt and LoadFlag, which take a missing key's default from
 * kSaveKeys; numbers, card lists and health also pass through RunStateChecks on the way out.
 * Counters change by load, clamped add and save, so the next reader sees the new value without any
 * copy held here. Changes that touch several keys open a Transaction first, and it has to stay in
 * scope until the last save. Squad members and enhancer records come from GameInstance, and
 * lookups there cope with its absence.
 */
#include "core/run_state.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/record_rules.h"
#include "core/run_state_checks.h"
#include "core/saturating.h"
#include "core/save_keys.h"
#include "engine/log.h"

namespace RunState {
namespace {

// StoreOpen asks HasDefault instead of calling this, so it can be used before there is a store to
// return.
engine::SaveStore& Store() {
    return engine::SaveStore::Default();
}

// Null for a key without a row; IntDefault and FlagDefault then fall back to 0 and false. If a key
// had two rows, the first would count.
const SaveKeyInfo* Row(std::string_view key) {
    for (const SaveKeyInfo& info : kSaveKeys)
        if (key == info.key) return &info;
    return nullptr;
}

// The default the key table gives a fixed key's readers.
int IntDefault(std::string_view key) {
    const SaveKeyInfo* row = Row(key);
    // from_chars leaves this 0 untouched when the text holds no number or one too large for an
    // int, so a default that cannot be read counts as 0.
    int value = 0;
    if (row && row->readDefault)
        std::from_chars(row->readDefault, row->readDefault + std::strlen(row->readDefault), value);
    return value;
}

// Just the exact text "true" counts: "True", "1" or a row without a default all give false.
bool FlagDefault(std::string_view key) {
    const SaveKeyInfo* row = Row(key);
    return row && row->readDefault && std::string_view(row->readDefault) == "true";
}

// The check runs on every read, on a default as well as on a saved value, so Add also starts from
// a checked number.
int LoadInt(std::string_view key) {
    return RunStateChecks::CheckedInt(key, Store().LoadInt(key, IntDefault(key)));
}

bool LoadFlag(std::string_view key) {
    return Store().LoadBool(key, FlagDefault(key));
}

// Counts never wrap: a sum past the int range stops at its end.
int Sum(int a, long long b) {
    // One operand is widened before adding, so 2147483647 + 1 is formed as 2147483648 and then
    // held to 2147483647. Adding as int would overflow first, which is undefined.
    return saturating::Clamped(static_cast<long long>(a) + b);
}

// A negative amount subtracts. The limit here is the int range, not zero, so callers that need a
// floor at zero keep it themselves, as SpendItem and TryPay do.
void Add(std::string_view key, long long amount) {
    Store().Save(key, Sum(LoadInt(key), amount));
}

// Null for an unknown kind. Both callers test for it: BattlesFinished then gives 0 and
// CountBattleFinished saves nothing.
const char* FinishedKey(std::string_view battleKind) {
    if (battleKind == BattleData::BATTLE_NORMAL) return ConstKeys::BATTLE_NORMAL_FINISHED;
    if (battleKind == BattleData::BATTLE_ELITE) return ConstKeys::BATTLE_ELITE_FINISHED;
    if (battleKind == BattleData::BATTLE_BOSS) return ConstKeys::BATTLE_BOSS_FINISHED;
    return nullptr;
}

const char* ItemKey(Item item) {
    return item == Item::UnlockKey ? ConstKeys::UNLOCK_KEY : ConstKeys::SMITH_KEY;
}

const char* ModifierKey(Modifier modifier) {
    switch (modifier) {
        case Modifier::CannotUnlockSmith:
            return ConstKeys::CANNOT_UNLOCK_SMITH;
        case Modifier::AllCardsUpgraded:
            return ConstKeys::ALLCARDSUPGRADED;
        case Modifier::StartWithPoison:
            return ConstKeys::STARTWITHPOISON;
        case Modifier::ReduceCoins:
            return ConstKeys::REDUCECOINPERCENTAGE;
        case Modifier::IncreaseEnemyHealth:
            return ConstKeys::INCREASE_ENEMY_HEALTH;
        case Modifier::LastSlotLocked:
            return ConstKeys::LAST_SLOT_LOCKED;
    }
    // Reached by a value that has no case above. A new Modifier needs its own case, or it would
    // share the last slot's key and the two would switch on together.
    return ConstKeys::LAST_SLOT_LOCKED;
}

// Saved health that means "never hurt": what a missing key reads as.
constexpr int kFullHealth = -1;

// The kinds the selection's picker leaves out are kept under this key.
constexpr const char* kExcludedEnhancersKey = "Enhancer";

// A battle's count of each die face, 1 to 6.
constexpr const char* kFaceCountKeys[] = {ConstKeys::RUN_ONE_COUNT,   ConstKeys::RUN_TWO_COUNT,
                                          ConstKeys::RUN_THREE_COUNT, ConstKeys::RUN_FOUR_COUNT,
                                          ConstKeys::RUN_FIVE_COUNT,  ConstKeys::RUN_SIX_COUNT};

// Deleted at New Game although nothing writes them any more.
constexpr const char* kRetiredRunKeys[] = {ConstKeys::HEALTH_KEY, ConstKeys::SQUAD_HEALTH,
                                           ConstKeys::CURRENT_BATTLE, ConstKeys::BATTLE_DATA_LEVEL,
                                           ConstKeys::BATTLE_DATA_CARDS_COLLECTED};

}  // namespace

// Opened on the same store the functions here write to, so their saves fall inside it for as long
// as the object lives.
Transaction::Transaction() : tx_(Store()) {}

LazySync::LazySync() : sync_(Store()) {}

bool StoreOpen() {
    return engine::SaveStore::HasDefault();
}

const std::optional<engine::SaveStore::Trouble>& SaveTrouble() {
    return Store().WriteTrouble();
}

// ---- Run progress and battle hand-over ----

bool RunStarted() {
    return LoadFlag(ConstKeys::RUN_STARTED);
}

void SetRunStarted(bool started) {
    Store().Save(ConstKeys::RUN_STARTED, started);
}

int CurrentRun() {
    return LoadInt(ConstKeys::CURRENT_RUN);
}

void SetCurrentRun(int run) {
    Store().Save(ConstKeys::CURRENT_RUN, run);
}

bool BattleWon() {
    return LoadFlag(ConstKeys::CURRENT_BATTLE_STATUS);
}

void SetBattleWon(bool won) {
    Store().Save(ConstKeys::CURRENT_BATTLE_STATUS, won);
}

std::optional<engine::StringList> BattleEnemies() {
    // Keeps "no battle saved" apart from a saved list that is empty: the first gives none, the
    // second an empty list.
    if (!Store().HasKey(ConstKeys::CURRENT_BATTLE_ENEMIES)) return std::nullopt;
    return Store().LoadStringList(ConstKeys::CURRENT_BATTLE_ENEMIES);
}

void SaveBattleEnemies(const engine::StringList& enemyIds) {
    Store().Save(ConstKeys::CURRENT_BATTLE_ENEMIES, enemyIds);
}

void ClearBattleEnemies() {
    Store().DeleteKey(ConstKeys::CURRENT_BATTLE_ENEMIES);
}

engine::StringList UsedEnemies() {
    return Store().LoadStringList(ConstKeys::USED_ENEMIES);
}

void SaveUsedEnemies(const engine::StringList& enemyIds) {
    Store().Save(ConstKeys::USED_ENEMIES, enemyIds);
}

bool EventEliteBattle() {
    return LoadFlag(ConstKeys::EVENT_ELITE_BATTLE);
}

void SetEventEliteBattle() {
    Store().Save(ConstKeys::EVENT_ELITE_BATTLE, true);
}

// Deletes the key rather than saving false, so the next read gives the default from the key table.
void ClearEventEliteBattle() {
    Store().DeleteKey(ConstKeys::EVENT_ELITE_BATTLE);
}

int BattlesFinished(std::string_view battleKind) {
    const char* key = FinishedKey(battleKind);
    return key ? LoadInt(key) : 0;
}

void CountBattleFinished(std::string_view battleKind) {
    if (const char* key = FinishedKey(battleKind)) Add(key, 1);
}

// ---- The map record ----

bool HasMapRecord() {
    return Store().HasKey(ConstKeys::MAP_SAVE_DATA);
}

std::optional<nlohmann::json> MapRecord() {
    return Store().LoadJson(ConstKeys::MAP_SAVE_DATA);
}

void SaveMapRecord(const nlohmann::json& record) {
    Store().SaveJson(ConstKeys::MAP_SAVE_DATA, record);
}

void DeleteMapRecord() {
    Store().DeleteKey(ConstKeys::MAP_SAVE_DATA);
}

// ---- Run statistics ----

BattleTotals LoadBattleTotals() {
    // The values fill BattleTotals by position, so their order must stay that of its fields:
    // dealt, taken, dice used.
    return {LoadInt(ConstKeys::BATTLE_DATA_DAMAGE_DEALT),
            LoadInt(ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED),
            LoadInt(ConstKeys::BATTLE_DATA_DICE_USED)};
}

// Replaces the saved totals and adds nothing to them, so the caller passes the full sums, not one
// battle's share.
void SaveBattleTotals(const BattleTotals& totals) {
    Transaction tx;
    Store().Save(ConstKeys::BATTLE_DATA_DAMAGE_DEALT, totals.damageDealt);
    Store().Save(ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED, totals.damageTaken);
    Store().Save(ConstKeys::BATTLE_DATA_DICE_USED, totals.diceUsed);
}

int EnemiesKilled() {
    return LoadInt(ConstKeys::BATTLE_DATA_ENEMIES_KILLED);
}

void CountEnemyKilled() {
    Add(ConstKeys::BATTLE_DATA_ENEMIES_KILLED, 1);
}

int CoinsCollected() {
    return LoadInt(ConstKeys::BATTLE_DATA_COINS_COLLECTED);
}

std::string PlaytimeText() {
    return Store().LoadString(ConstKeys::BATTLE_DATA_TIME);
}

void AddDiceFaceCounts(const std::array<int, 6>& counts) {
    Transaction tx;
    // Index i stands for face i + 1: counts[0] goes to RUN_ONE_COUNT and counts[5] to
    // RUN_SIX_COUNT. The key array must keep this order and have an entry for each of the six
    // counts.
    for (size_t i = 0; i < counts.size(); ++i) Add(kFaceCountKeys[i], counts[i]);
}

void ResetDiceFaceCounts() {
    Transaction tx;
    // Saves an explicit 0 instead of deleting, so the result does not depend on the defaults in
    // the key table.
    for (const char* key : kFaceCountKeys) Store().Save(key, 0);
}

// ---- Coins ----

int Coins() {
    return LoadInt(ConstKeys::COINS);
}

// A negative amount takes coins away, which is how TryPay pays.
void GainCoins(int amount) {
    Add(ConstKeys::COINS, amount);
}

// With -5, both the coins held and the collected count go down by 5. TOTAL_COINS is left alone;
// CollectBattleCoins is what raises that.
void CollectEventCoins(int amount) {
    Transaction tx;
    GainCoins(amount);
    Add(ConstKeys::BATTLE_DATA_COINS_COLLECTED, amount);
}

int CollectBattleCoins(int amount) {
    Transaction tx;
    GainCoins(amount);
    Add(ConstKeys::TOTAL_COINS, amount);
    Add(ConstKeys::BATTLE_DATA_COINS_COLLECTED, amount);
    // Read back after the add rather than summed here, so the result includes the clamping done by
    // Add.
    return LoadInt(ConstKeys::TOTAL_COINS);
}

void SetCoins(int coins) {
    Store().Save(ConstKeys::COINS, coins);
}

// The exact amount is enough: 50 coins pay a price of 50. A negative price is never payable,
// whatever is held.
bool CanPay(int price) {
    return price >= 0 && Coins() >= price;
}

bool TryPay(int price) {
    // CanPay would refuse a negative price too, but silently; testing it here first gets it
    // logged. If one got through, paying -5 would add 5 coins.
    if (price < 0) {
        engine::Log::Warning("A negative price (" + std::to_string(price) + ") is not paid");
        return false;
    }
    if (!CanPay(price)) return false;
    // The price is known to be zero or more by now, so negating it cannot overflow, and CanPay has
    // made sure the coins cover it.
    GainCoins(-price);
    return true;
}

// ---- Items ----

int ItemCount(Item item) {
    return LoadInt(ItemKey(item));
}

void GainItem(Item item) {
    Add(ItemKey(item), 1);
}

void SpendItem(Item item) {
    // Does not go through Add, which has no floor at zero. A count of 1 becomes 0, and 0 stays 0.
    Store().Save(ItemKey(item), std::max(0, ItemCount(item) - 1));
}

// ---- The squad ----

int CurrentSquad() {
    return LoadInt(ConstKeys::CURRENT_SQUAD);
}

int CurrentSquadLevel() {
    return LoadInt(ConstKeys::CURRENT_SQUAD_LEVEL);
}

// Both keys change in one transaction, so a squad is never saved with the level chosen for
// another.
void SelectSquad(int squad, int level) {
    Transaction tx;
    Store().Save(ConstKeys::CURRENT_SQUAD, squad);
    Store().Save(ConstKeys::CURRENT_SQUAD_LEVEL, level);
}

std::vector<SquadProfilePtr> CurrentSquadMembers() {
    return SquadGroup(CurrentSquad());
}

// The catalogue list is read as consecutive blocks of three. With 7 members, group 1 gives indices
// 3, 4 and 5, while group 2 gives index 6 and two nulls.
std::vector<SquadProfilePtr> SquadGroup(int group) {
    constexpr long long kSize = record_rules::kSquadSize;
    // Starts as three null pointers, so callers can count on the size but must test each entry,
    // also when there is no GameInstance.
    std::vector<SquadProfilePtr> squad(kSize);
    if (!GameInstance::Instance) return squad;
    const auto& members = GameInstance::Instance->SquadDataList;
    // Formed in long long because the group may be any saved number: a huge one would overflow an
    // int. A negative or too large group fails the index test below and leaves nulls.
    const long long first = kSize * group;
    for (long long i = 0; i < kSize; ++i) {
        const long long index = first + i;
        if (index >= 0 && index < static_cast<long long>(members.size()))
            squad[static_cast<size_t>(i)] = members[static_cast<size_t>(index)];
    }
    return squad;
}

std::optional<engine::BoolTable3x3> Difficulties() {
    if (!Store().HasKey(ConstKeys::DIFFICULTY_KEY)) return std::nullopt;
    return Store().LoadBoolTable(ConstKeys::DIFFICULTY_KEY);
}

void SaveDifficulties(const engine::BoolTable3x3& table) {
    Store().Save(ConstKeys::DIFFICULTY_KEY, table);
}

// A member who was never hurt needs no saved key: the missing key loads as -1, and CheckedHealth
// gets the member along with it to settle the value.
int SquadHealth(const SquadProfile& member) {
    return RunStateChecks::CheckedHealth(
        member, Store().LoadInt(SquadHealthKey(member.squadId), kFullHealth));
}

// Stores the number as given. Holding it to a range is left to ChangeSquadHealth or to the check
// on the next read.
void SetSquadHealth(const SquadProfile& member, int health) {
    Store().Save(SquadHealthKey(member.squadId), health);
}

void ChangeSquadHealth(const SquadProfile& member, int delta) {
    // Only a battle fells a member: a cost outside one leaves at least 1.
    const int max = std::max(member.health, 0);
    // With a maximum of 40 and health 10, a delta of -15 gives -5 and is raised to 1, while +50
    // gives 60 and is cut to 40. The lower bound is min(1, max) because std::clamp needs low <=
    // high: a maximum of 0 would otherwise ask for 1..0, which is undefined.
    SetSquadHealth(member, std::clamp(Sum(SquadHealth(member), delta), std::min(1, max), max));
}

void ChangeSquadHealth(const std::vector<SquadProfilePtr>& members, int delta) {
    // The whole squad or none of it, whenever the app stops.
    Transaction tx;
    // The nulls are the gaps SquadGroup leaves for members the catalogue lacks. Each entry is
    // handled on its own, so a member listed twice would be changed twice.
    for (const auto& member : members)
        if (member) ChangeSquadHealth(*member, delta);
}

// ---- Decks and spare cards ----

engine::StringList CardList(std::string_view listName) {
    return RunStateChecks::CheckedCardList(listName, Store().LoadStringList(listName));
}

// Saved without a check; the repair happens when CardList reads the list back.
void SaveCardList(std::string_view listName, const engine::StringList& cards) {
    Store().Save(listName, cards);
}

engine::StringList Deck(std::string_view squadId) {
    return CardList(SquadDeckKey(squadId));
}

engine::StringList SpareCards() {
    return CardList(ConstKeys::INVENTORY);
}

std::optional<bool> SlotLocked(std::string_view squadId, int slot) {
    const std::string key = SquadSlotLockKey(squadId, slot);
    // Tells a slot that was never saved from one saved as open, which the bool alone could not.
    if (!Store().HasKey(key)) return std::nullopt;
    return Store().LoadBool(key, false);
}

void SaveSlotLocked(std::string_view squadId, int slot, bool locked) {
    Store().Save(SquadSlotLockKey(squadId, slot), locked);
}

// ---- Enhancers ----

std::vector<int> OwnedEnhancerKinds() {
    return Store().LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED);
}

std::vector<EnhancerDataPtr> OwnedEnhancers() {
    std::vector<EnhancerDataPtr> owned;
    // Empty here means there is no catalogue to look in, not that nothing is owned;
    // OwnedEnhancerKinds still gives the saved kinds.
    if (!GameInstance::Instance) return owned;
    const std::vector<int> kinds = OwnedEnhancerKinds();
    // Walking the catalogue instead of the owned kinds sets the order and keeps repeats out: with
    // kinds 5, 2, 2 owned and records of kinds 2, 3, 5, the result is the records 2 and 5. An
    // owned kind without a record is left out.
    for (const auto& record : GameInstance::Instance->EnhancerDataList) {
        if (!record) continue;
        const int kind = static_cast<int>(record->enhancerItem);
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) owned.push_back(record);
    }
    return owned;
}

void GainEnhancer(const EnhancerData& enhancer) {
    Transaction tx;
    std::vector<int> owned = OwnedEnhancerKinds();
    // The owned list stores the kind as a number, while the collection stores the desc text.
    // Renumbering the enumeration would therefore change what existing saves own.
    owned.push_back(static_cast<int>(enhancer.enhancerItem));
    Store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, owned);
    if (GameInstance::Instance)
        GameInstance::Instance->AddToCollection(ConstKeys::COLLECTION_ENHANCERS, enhancer.desc);
}

std::vector<int> ExcludedEnhancerKinds() {
    return Store().LoadEnumList(kExcludedEnhancersKey);
}

// ---- Run modifiers ----

bool Has(Modifier modifier) {
    return LoadFlag(ModifierKey(modifier));
}

// Only switches a modifier on. Going back takes deleting its key, as NewGame does for keys marked
// as the run's.
void Set(Modifier modifier) {
    Store().Save(ModifierKey(modifier), true);
}

int OpenSlots() {
    return LoadInt(ConstKeys::DEFAULT_UNLOCKED_SLOT);
}

void SetOpenSlots(int slots) {
    Store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, slots);
}

// ---- Kept ----

bool AchievementPending(const char* achievement) {
    // Never written: still earnable, as the table says.
    return LoadFlag(achievement);
}

// The name passed in is itself the store key, shared with the count functions below, so a flag and
// a count need different names.
void SetAchievementPending(const char* achievement, bool pending) {
    Store().Save(achievement, pending);
}

int AchievementCount(const char* achievement) {
    return LoadInt(achievement);
}

void SetAchievementCount(const char* achievement, int count) {
    Store().Save(achievement, count);
}

// Returned as stored, without the RunStateChecks pass that CardList makes.
engine::StringList Collection(std::string_view collectionKey) {
    return Store().LoadStringList(collectionKey);
}

void SaveCollection(std::string_view collectionKey, const engine::StringList& items) {
    Store().Save(collectionKey, items);
}

bool TutorialShown() {
    return LoadFlag(ConstKeys::HAS_TUTORIAL_SHOWN);
}

void SetTutorialShown() {
    Store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
}

void NewGame(const std::vector<SquadProfilePtr>& allMembers) {
    engine::SaveStore& store = Store();
    // A kill in the middle leaves the old run or the new one, never half of each.
    Transaction tx;
    // These keys are built from each squadId, so a member missing from allMembers would keep the
    // old health, deck and slot locks.
    for (const auto& member : allMembers) {
        if (!member) continue;
        store.DeleteKey(SquadHealthKey(member->squadId));
        store.DeleteKey(SquadDeckKey(member->squadId));
        for (int slot = 0; slot < record_rules::kCardSlotsPerMember; ++slot)
            store.DeleteKey(SquadSlotLockKey(member->squadId, slot));
    }
    // The lifetime in the table decides what goes: a new per-run key has to be marked Run there to
    // be cleared, and keys with another lifetime survive.
    for (const SaveKeyInfo& info : kSaveKeys)
        if (info.lifetime == SaveKeyLifetime::Run) store.DeleteKey(info.key);
    // RUN_STARTED is saved after all the deletions, so its false remains even if the table marks
    // that key as the run's.
    for (const char* key : kRetiredRunKeys) store.DeleteKey(key);
    // Not a run to continue until the selection starts one with its squad,
    // modifiers, coins and enhancer.
    store.Save(ConstKeys::RUN_STARTED, false);
}

}  // namespace RunState
