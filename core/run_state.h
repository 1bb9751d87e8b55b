#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enhancer_data.h"
#include "core/squad_profile.h"
#include "engine/save_store.h"

// The run's facts and the other facts the game keeps, each read from or
// written to the save store at the moment it is called: nothing is cached, so
// a closed app always finds what was last done. Keys, defaults and lifetimes
// come from kSaveKeys. Screens and managers call this, never the store.
namespace RunState {

// Several facts changed as one: their saves commit together or not at all.
class Transaction {
public:
    Transaction();

private:
    engine::SaveStore::Transaction tx_;
};

// Running bookkeeping inside it needs no disk sync of its own (see SaveStore::LazySync).
class LazySync {
public:
    LazySync();

private:
    engine::SaveStore::LazySync sync_;
};

// Whether a store is there at all (a bare component test may have none).
bool StoreOpen();
// Why progress is not being kept, if it is not.
const std::optional<engine::SaveStore::Trouble>& SaveTrouble();

// ---- Run progress and battle hand-over ----
bool RunStarted();
void SetRunStarted(bool started);
int CurrentRun();  // the map of the run, from 0
void SetCurrentRun(int run);
// The last battle entered was won (false while one is under way).
bool BattleWon();
void SetBattleWon(bool won);
// The enemies of the battle under way, so a reload meets the same ones.
std::optional<engine::StringList> BattleEnemies();
void SaveBattleEnemies(const engine::StringList& enemyIds);
void ClearBattleEnemies();
engine::StringList UsedEnemies();
void SaveUsedEnemies(const engine::StringList& enemyIds);
// An event's elite battle entered and not yet won.
bool EventEliteBattle();
void SetEventEliteBattle();
void ClearEventEliteBattle();
// Battles won of a kind (BattleData's kind names); 0 for an unknown kind.
int BattlesFinished(std::string_view battleKind);
void CountBattleFinished(std::string_view battleKind);

// ---- The map record ----
bool HasMapRecord();
std::optional<nlohmann::json> MapRecord();
void SaveMapRecord(const nlohmann::json& record);
void DeleteMapRecord();

// ---- Run statistics ----
struct BattleTotals {
    int damageDealt = 0;
    int damageTaken = 0;
    int diceUsed = 0;
};
BattleTotals LoadBattleTotals();
void SaveBattleTotals(const BattleTotals& totals);
int EnemiesKilled();
void CountEnemyKilled();
int CoinsCollected();
// The run's play time as the clock last wrote it.
std::string PlaytimeText();
// Adds a battle's count of each die face, 1 to 6.
void AddDiceFaceCounts(const std::array<int, 6>& counts);
void ResetDiceFaceCounts();

// ---- Coins ----
int Coins();
// Adds to the coins held, no more (a gain during battle).
void GainCoins(int amount);
// Coins taken from an event (negative: given to it), also counted as collected.
void CollectEventCoins(int amount);
// A battle's coins: held, counted as collected and added to every coin ever
// won. Returns that last total.
int CollectBattleCoins(int amount);
void SetCoins(int coins);
bool CanPay(int price);
// Pays `price` if the coins cover it; a negative price is refused. Coins are
// unchanged when it refuses.
bool TryPay(int price);

// ---- Items: the smith's tokens and the slot keys ----
enum class Item { SmithToken, UnlockKey };
int ItemCount(Item item);
void GainItem(Item item);
// One fewer, never below zero.
void SpendItem(Item item);

// ---- The squad ----
int CurrentSquad();
int CurrentSquadLevel();
void SelectSquad(int squad, int level);
// The chosen squad's three members from the catalogue, in order; a member the
// catalogue lacks is null.
std::vector<SquadProfilePtr> CurrentSquadMembers();
// The same for squad `group` (0 to 2).
std::vector<SquadProfilePtr> SquadGroup(int group);
// [squad][level], true meaning unlocked; none before the selection saves one.
std::optional<engine::BoolTable3x3> Difficulties();
void SaveDifficulties(const engine::BoolTable3x3& table);

// Health is missing (or -1) for full; any other value is held to 1..max (a
// saved value outside is repaired, see RunStateChecks).
int SquadHealth(const SquadProfile& member);
void SetSquadHealth(const SquadProfile& member, int health);
// Adds `delta` (negative: damage) and holds the result to 1..max: only a
// battle fells a member.
void ChangeSquadHealth(const SquadProfile& member, int delta);
// Every member at once, in one transaction; null members are skipped.
void ChangeSquadHealth(const std::vector<SquadProfilePtr>& members, int delta);

// ---- Decks and spare cards ----
// A card list by name: a member's squadId (its deck) or the spare cards' name;
// unknown cards and a deck's cards past its open slots are repaired on read.
engine::StringList CardList(std::string_view listName);
void SaveCardList(std::string_view listName, const engine::StringList& cards);
engine::StringList Deck(std::string_view squadId);
engine::StringList SpareCards();
// Whether slot 0..2 of a member's deck is locked; none when never saved.
std::optional<bool> SlotLocked(std::string_view squadId, int slot);
void SaveSlotLocked(std::string_view squadId, int slot, bool locked);

// ---- Enhancers ----
std::vector<int> OwnedEnhancerKinds();
// The catalogue's records of the kinds owned, in catalogue order.
std::vector<EnhancerDataPtr> OwnedEnhancers();
// Owned from now on, and in the collection.
void GainEnhancer(const EnhancerData& enhancer);
// Kinds the selection's picker leaves out.
std::vector<int> ExcludedEnhancerKinds();

// ---- Run modifiers, chosen with the difficulty ----
enum class Modifier {
    CannotUnlockSmith,
    AllCardsUpgraded,
    StartWithPoison,
    ReduceCoins,
    IncreaseEnemyHealth,
    LastSlotLocked,
};
bool Has(Modifier modifier);
void Set(Modifier modifier);
// Deck slots open at the start.
int OpenSlots();
void SetOpenSlots(int slots);

// ---- Kept: achievements, collections, tutorial ----
// A run-long achievement flag: true while it can still be earned.
bool AchievementPending(const char* achievement);
void SetAchievementPending(const char* achievement, bool pending);
int AchievementCount(const char* achievement);
void SetAchievementCount(const char* achievement, int count);
engine::StringList Collection(std::string_view collectionKey);
void SaveCollection(std::string_view collectionKey, const engine::StringList& items);
bool TutorialShown();
void SetTutorialShown();

// New Game: deletes every key kSaveKeys marks as the run's, the members' own
// keys and the keys only New Game names. No run is under way until the
// selection's Start saves one.
void NewGame(const std::vector<SquadProfilePtr>& allMembers);

}  // namespace RunState
