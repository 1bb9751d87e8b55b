#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/object.h"
#include "run/map_generator.h"
#include "run/squad_controller.h"

class Character;

namespace autoplay {

// What a run did, as seen from outside the game: counted frame by frame from
// the board and the store, and from the dice the player placed.
struct RunRecord {
    int enemiesKilled = 0;
    int damageDealt = 0;     // health the enemies lost: the least the game may count
    int damageReceived = 0;  // health the squad lost: the same
    int diceUsed = 0;
    int coinsCollected = 0;
    double startedAt = 0;  // unscaled seconds at New Game
    double endedAt = -1;   // at the battle's end that ended the run
    bool resumed = false;  // continued from a save: what came before is not counted
};

// The statistics a run-end screen or a game-over panel shows, read back as numbers.
struct ShownStatistics {
    std::string timePlayed;
    int enemiesKilled = -1;
    int damageDealt = -1;
    int damageReceived = -1;
    int cardsCollected = -1;
    int diceUsed = -1;
    int coinsCollected = -1;
};

// The rules a run keeps between any two frames, on top of the board's: coins
// never below zero; every member's saved health within 0 and its maximum;
// every deck within its open slots and never empty; no card lost or
// duplicated across the decks and the spare cards except by a game action the
// player took (announced with Expect*); the map whole and the squad on it.
// Each broken rule is reported once until it is whole again.
class RunInvariants {
public:
    // A run is under way from here: the cards as they stand are the known ones.
    void Begin(double now, bool resumed);
    // The run ended (won or lost): the card rules rest until the next Begin.
    void End();
    bool Running() const { return running_; }

    // A reward or a purchase will add this card (bare or upgraded) somewhere.
    void ExpectCard(const std::string& cardId);
    // A smith token will upgrade this card.
    void ExpectUpgrade(const std::string& cardId);
    // Announced changes that never came: each one a fault. Clears them.
    std::vector<std::string> Unfulfilled();

    // Looks at the store and the scene as they stand; the rules newly broken.
    std::vector<std::string> Check();

    // Dice the game accepted on cards.
    void AddDiceUsed(int n) { record_.diceUsed += n; }
    // Coins an event's choice costs count against the coins collected, as
    // the event screen books them (what the shop takes does not).
    void AddEventCost(int coins) { record_.coinsCollected -= coins; }
    const RunRecord& record() const { return record_; }
    // The cards the run holds by the known count: the playing squad's decks
    // and the spare cards, with the decks the other squads start with.
    int CardsHeld() const;

    // The shown statistics against the record; a line for each that differs.
    std::vector<std::string> CompareStatistics(const ShownStatistics& shown) const;
    // Numbers of the run-end screen's text, one a line in the screen's order.
    static ShownStatistics ParseStatistics(const std::string& text);

private:
    using Cards = std::multiset<std::string>;
    struct Pending {
        bool upgrade = false;
        std::string cardId;
    };
    static Cards StoredCards();
    // The known cards with the first `n` pending changes applied, each add in
    // either form; true when one of them is `actual`.
    bool Explains(const Cards& actual, size_t n) const;
    void Report(std::vector<std::string>& out, const std::string& rule, const std::string& message);
    void ObserveBoard();

    bool running_ = false;
    Cards known_;
    std::vector<Pending> pending_;
    std::set<std::string> broken_;     // rules reported and still broken
    std::set<std::string> brokenNow_;  // rules broken in this check
    RunRecord record_;
    int lastCoins_ = 0;
    struct Seen {
        int health = 0;
        bool dead = false;
        bool enemy = false;
    };
    std::map<const Character*, Seen> board_;
    bool battleEnded_ = false;
    engine::Ref<MapGenerator> map_;
    engine::Ref<SquadController> squad_;
};

}  // namespace autoplay
