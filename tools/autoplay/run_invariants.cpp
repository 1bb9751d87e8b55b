/*
 * Judges a run from outside by reading the store and the scene as they stand and keeping its own
 * record of what happened. Begin takes the baseline of cards and coins, and Check, called again
 * and again, compares the present state with it, updates the record and returns messages for rules
 * newly broken. Card changes must be announced with ExpectCard or ExpectUpgrade before they
 * happen; they queue in pending_ and are used up oldest first when the stored cards change.
 * CompareStatistics finally sets the game's own end figures against the record.
 */
#include "tools/autoplay/run_invariants.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/save_keys.h"
#include "core/time_manager.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/world.h"
#include "run/map_generator.h"
#include "run/map_node.h"
#include "run/squad_controller.h"

namespace autoplay {

namespace {

constexpr int kSlotsPerMember = 3;
constexpr size_t kSquadSize = 3;

// The members of the squad group playing, in line-up order.
std::vector<SquadProfilePtr> PlayingSquad() {
    std::vector<SquadProfilePtr> members;
    // Without a game instance there are no members, so the rules for members have nothing to
    // check.
    if (!GameInstance::Instance) return members;
    const int group = engine::SaveStore::Default().LoadInt(ConstKeys::CURRENT_SQUAD, 0);
    const auto& all = GameInstance::Instance->SquadDataList;
    for (size_t i = 0; i < kSquadSize; ++i) {
        // The profiles lie in blocks of three: group 2 covers entries 6, 7 and 8. Entries past the
        // end or empty are skipped, so fewer than three members may come back.
        const size_t at = static_cast<size_t>(group) * kSquadSize + i;
        if (at < all.size() && all[at]) members.push_back(all[at]);
    }
    return members;
}

// A member's deck: the saved one once there is one, else the starting one.
engine::StringList Deck(const SquadProfile& member) {
    const engine::SaveStore& store = engine::SaveStore::Default();
    // Asks for the key and not for an empty list: a deck saved empty must come back empty, or the
    // rule against empty decks could not see it.
    return store.HasKey(member.squadId) ? store.LoadStringList(member.squadId, {}) : member.cardIds;
}

// The member's slots open now: a saved lock decides, else the run's default.
int OpenSlots(const SquadProfile& member) {
    const engine::SaveStore& store = engine::SaveStore::Default();
    const int open = store.LoadInt(ConstKeys::DEFAULT_UNLOCKED_SLOT, 2);
    int count = 0;
    for (int i = 0; i < kSlotsPerMember; ++i) {
        const std::string key = member.squadId + std::to_string(i);
        // The lock's key is the squad id followed by the slot's number. With a default of 2 and no
        // saved locks, slots 0 and 1 are open and slot 2 is locked, so the count is 2.
        const bool locked = store.HasKey(key) ? store.LoadBool(key, false) : !(i < open);
        if (!locked) ++count;
    }
    return count;
}

// A level may start with fewer open slots than starting cards: the locked
// slots the starting deck reaches keep their cards.
int LockedStartingSlots(const SquadProfile& member) {
    const engine::SaveStore& store = engine::SaveStore::Default();
    const int open = store.LoadInt(ConstKeys::DEFAULT_UNLOCKED_SLOT, 2);
    int count = 0;
    // Stops at the shorter of the slots and the starting deck. With 2 open slots and three
    // starting cards, slot 2 counts, and Check allows 2 + 1 = 3 cards; with two starting cards the
    // limit stays 2.
    for (int i = 0; i < kSlotsPerMember && i < static_cast<int>(member.cardIds.size()); ++i) {
        const std::string key = member.squadId + std::to_string(i);
        const bool locked = store.HasKey(key) ? store.LoadBool(key, false) : !(i < open);
        if (locked) ++count;
    }
    return count;
}

std::string Listed(const std::multiset<std::string>& cards) {
    std::string out;
    for (const auto& c : cards) out += (out.empty() ? "" : ", ") + c;
    return out.empty() ? "nothing" : out;
}

std::multiset<std::string> Minus(const std::multiset<std::string>& a,
                                 const std::multiset<std::string>& b) {
    std::multiset<std::string> out;
    // Copies count one by one: {a, a, b} minus {a} leaves {a, b}, so a lost duplicate is named.
    // The algorithm needs sorted input, which a multiset gives.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

// The last whole number in a line, or -1.
int LastNumber(const std::string& line) {
    // Digits alone cannot produce -1, so it marks a line without a number.
    int value = -1;
    for (size_t i = 0; i < line.size();) {
        // The cast matters for text beyond ASCII, whose bytes may be negative as char; isdigit is
        // undefined for those.
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
        value = std::stoi(line.substr(i, end - i));
        i = end;
    }
    return value;
}

}  // namespace

void RunInvariants::Begin(double now, bool resumed) {
    running_ = true;
    // The baseline that later changes are measured from, so the store must already hold this run's
    // cards when Begin is called.
    known_ = StoredCards();
    pending_.clear();
    record_ = RunRecord{};
    record_.startedAt = now;
    record_.resumed = resumed;
    // Coins held at the start are the baseline and do not count as collected.
    lastCoins_ = engine::SaveStore::Default().LoadInt(ConstKeys::COINS, 0);
    board_.clear();
    battleEnded_ = false;
}

// Leaves record_ and known_ in place, so the statistics can still be compared after the run. The
// announcements are dropped; whoever wants them as faults has to call Unfulfilled first.
void RunInvariants::End() {
    running_ = false;
    pending_.clear();
}

void RunInvariants::ExpectCard(const std::string& cardId) {
    pending_.push_back({false, cardId});
}

void RunInvariants::ExpectUpgrade(const std::string& cardId) {
    pending_.push_back({true, cardId});
}

std::vector<std::string> RunInvariants::Unfulfilled() {
    std::vector<std::string> out;
    for (const Pending& p : pending_)
        out.push_back(std::string(p.upgrade ? "the upgrade of " : "the card ") + p.cardId +
                      " never arrived");
    pending_.clear();
    return out;
}

// Decks and spare cards go into one multiset. Moving a card between a deck and the spare cards
// leaves it equal, while a lost or doubled copy changes it.
RunInvariants::Cards RunInvariants::StoredCards() {
    Cards cards;
    for (const auto& member : PlayingSquad())
        for (const auto& c : Deck(*member)) cards.insert(c);
    for (const auto& c : engine::SaveStore::Default().LoadStringList(ConstKeys::INVENTORY, {}))
        cards.insert(c);
    return cards;
}

bool RunInvariants::Explains(const Cards& actual, size_t n) const {
    // Each add lands bare or upgraded (a run may upgrade every card it gains).
    std::vector<Cards> candidates{known_};
    // Carries a list of possible holdings through the announcements. An add doubles it, so three
    // adds give up to eight candidates; an upgrade keeps or shrinks it.
    for (size_t i = 0; i < n; ++i) {
        std::vector<Cards> next;
        for (const Cards& c : candidates) {
            const Pending& p = pending_[i];
            if (p.upgrade) {
                auto it = c.find(p.cardId);
                // A candidate without the bare card cannot be the one that was upgraded, so it
                // drops out. If none is left, the answer is false.
                if (it == c.end()) continue;
                Cards changed = c;
                // Erases through an iterator to remove a single copy; erasing by value would take
                // out the duplicates too.
                changed.erase(changed.find(p.cardId));
                changed.insert(p.cardId + "_upgraded");
                next.push_back(std::move(changed));
            } else {
                for (const std::string& form : {p.cardId, p.cardId + "_upgraded"}) {
                    Cards changed = c;
                    changed.insert(form);
                    next.push_back(std::move(changed));
                }
            }
        }
        candidates = std::move(next);
    }
    return std::find(candidates.begin(), candidates.end(), actual) != candidates.end();
}

void RunInvariants::Report(std::vector<std::string>& out, const std::string& rule,
                           const std::string& message) {
    // brokenNow_ notes the rule on each call, while broken_ lets the message through only on the
    // first. The rule's name is the key, so a message whose numbers change from frame to frame is
    // not repeated.
    brokenNow_.insert(rule);
    if (broken_.insert(rule).second) out.push_back(message);
}

void RunInvariants::ObserveBoard() {
    GameManager* game = GameManager::Instance;
    // Away from the battle scene the remembered characters are dropped, since the map is keyed by
    // their addresses, and the end flag is lowered for the next battle.
    if (!game || engine::SceneManager::Instance().ActiveSceneName() != "Main") {
        board_.clear();
        battleEnded_ = false;
        return;
    }
    auto follow = [&](Character& who, bool enemy) {
        if (!who.healthBar) return;
        const int health = who.healthBar->currentHealth;
        // The first sight of a character only stores its health as the baseline. After that, drops
        // add up and rises just move the baseline: 20, 14, 17, 12 counts 6 + 5 = 11.
        auto [it, fresh] = board_.try_emplace(&who, Seen{health, who.isDead, enemy});
        if (fresh) return;
        Seen& seen = it->second;
        // The panels count up to the battle's end; what the last phases do after it is not theirs.
        if (battleEnded_) return;
        if (health < seen.health)
            (enemy ? record_.damageDealt : record_.damageReceived) += seen.health - health;
        // Counts the step from alive to dead, so a fallen enemy that stays on the board is counted
        // once.
        if (enemy && who.isDead && !seen.dead) ++record_.enemiesKilled;
        seen.health = health;
        seen.dead = who.isDead;
    };
    if (EnemyManager::Instance)
        for (const auto& e : EnemyManager::Instance->enemies)
            if (e) follow(*e, true);
    if (PlayerManager::Instance)
        for (const auto& p : PlayerManager::Instance->players)
            if (p) follow(*p, false);
    // Comes after both loops so that damage and kills seen in the same frame as the battle's end
    // still count. Each battle overwrites endedAt, so the last one played sets the run's end.
    if (!battleEnded_ && (game->gameWon() || game->gameover())) {
        battleEnded_ = true;
        record_.endedAt = engine::Time::unscaledTime();
    }
}

std::vector<std::string> RunInvariants::Check() {
    std::vector<std::string> out;
    // Rebuilt on each call; at the end, rules in broken_ that are missing here are forgotten and
    // may be reported again.
    brokenNow_.clear();
    if (running_) {
        engine::SaveStore& store = engine::SaveStore::Default();
        // Dozens of reads a frame: one look at the file for all of them.
        const engine::SaveStore::ReadScope oneLook(store);
        ObserveBoard();

        const int coins = store.LoadInt(ConstKeys::COINS, 0);
        if (coins < 0) Report(out, "coins", "coins went below zero: " + std::to_string(coins));
        // Only rises seen on the map count as collected, and spending takes nothing off: 50, 70,
        // 40, 45 adds 20 + 5 = 25.
        if (coins > lastCoins_ && engine::SceneManager::Instance().ActiveSceneName() == "Map")
            record_.coinsCollected += coins - lastCoins_;
        // Updated in whatever scene is active, so a gain made elsewhere is not mistaken for one on
        // the map later.
        lastCoins_ = coins;

        for (const auto& member : PlayingSquad()) {
            const std::string& id = member->squadId;
            // A member without saved health reads as full, which keeps the rule.
            const int health = store.LoadInt(SquadHealthKey(id), member->health);
            if (health < 0 || health > member->health)
                Report(out, "health " + id,
                       id + " has saved health " + std::to_string(health) + " outside 0.." +
                           std::to_string(member->health));
            const engine::StringList deck = Deck(*member);
            const int open = OpenSlots(*member);
            if (deck.empty()) Report(out, "empty deck " + id, id + "'s deck is empty");
            if (static_cast<int>(deck.size()) > open + LockedStartingSlots(*member))
                Report(out, "deck size " + id,
                       id + " holds " + std::to_string(deck.size()) + " cards in " +
                           std::to_string(open) + " open slots");
        }

        const Cards actual = StoredCards();
        if (actual != known_) {
            bool explained = false;
            // Tries the shortest run of announcements first. When two cards are expected and one
            // has arrived, n = 1 explains it and the second stays queued for a later frame.
            for (size_t n = 1; n <= pending_.size() && !explained; ++n) {
                if (!Explains(actual, n)) continue;
                pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(n));
                explained = true;
            }
            if (!explained)
                out.push_back("the cards changed without a game action: lost " +
                              Listed(Minus(known_, actual)) + ", gained " +
                              Listed(Minus(actual, known_)));
            // Taken over even when nothing explained the change. Otherwise the same difference
            // would be reported again in each later check.
            known_ = actual;
        }
    }

    // The map: ten layers of nodes, each linked to the next, the squad on one.
    // Looked up once per scene: a search of every object each frame costs more than the rules.
    const bool onMap = engine::SceneManager::Instance().ActiveSceneName() == "Map";
    if (onMap && !map_) map_ = engine::FindObjectOfType<MapGenerator>();
    if (onMap && !squad_) squad_ = engine::FindObjectOfType<SquadController>();
    MapGenerator* map = onMap ? map_.Get() : nullptr;
    if (map && !map->mapLayers.empty()) {
        bool whole = map->mapLayers.size() == static_cast<size_t>(MapGenerator::TOTAL_LAYERS);
        // Stops at the first layer found broken, as one gap is enough for the report.
        for (size_t l = 0; whole && l < map->mapLayers.size(); ++l) {
            whole = !map->mapLayers[l].empty();
            for (const auto& node : map->mapLayers[l]) {
                if (!node) {
                    whole = false;
                    break;
                }
                // The last layer has nothing after it, so its nodes may be without links.
                if (l + 1 < map->mapLayers.size() && node->connectedNodes.empty()) whole = false;
            }
        }
        if (!whole) Report(out, "map", "the map is not whole");
        SquadController* squad = squad_.Get();
        if (squad && squad->currentNode && map->GetLayerIndex(squad->currentNode.Get()) < 0)
            Report(out, "squad", "the squad stands on no node of the map");
    }

    // A rule whole again may be reported when it breaks anew.
    for (auto it = broken_.begin(); it != broken_.end();)
        it = brokenNow_.count(*it) ? std::next(it) : broken_.erase(it);
    return out;
}

int RunInvariants::CardsHeld() const {
    // The known cards already cover the playing squad's decks and the spare cards. The loop adds
    // the other squads and skips the playing members, whose cards would otherwise count twice.
    int held = static_cast<int>(known_.size());
    if (!GameInstance::Instance) return held;
    const auto playing = PlayingSquad();
    for (const auto& member : GameInstance::Instance->SquadDataList) {
        if (!member || std::find(playing.begin(), playing.end(), member) != playing.end()) continue;
        held += static_cast<int>(Deck(*member).size());
    }
    return held;
}

ShownStatistics RunInvariants::ParseStatistics(const std::string& text) {
    ShownStatistics shown;
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    // With too few lines the counts stay at -1, rather than being read from the wrong lines.
    if (all.size() < 8) return shown;
    // Play time, level, then the six counts.
    shown.timePlayed = all[0];
    // The level in all[1] is passed over. The last number of a line is taken, so digits earlier in
    // its label do no harm.
    shown.enemiesKilled = LastNumber(all[2]);
    shown.damageDealt = LastNumber(all[3]);
    shown.damageReceived = LastNumber(all[4]);
    shown.cardsCollected = LastNumber(all[5]);
    shown.diceUsed = LastNumber(all[6]);
    shown.coinsCollected = LastNumber(all[7]);
    return shown;
}

std::vector<std::string> RunInvariants::CompareStatistics(const ShownStatistics& shown) const {
    std::vector<std::string> out;
    auto same = [&](const char* what, int value, int expected) {
        if (value != expected)
            out.push_back(std::string(what) + " shows " + std::to_string(value) + ", the run " +
                          std::to_string(expected));
    };
    // Damage is only bounded from below: a hit and a heal that fall between two looks partly
    // cancel out in the record, so the game may rightly show more.
    auto atLeast = [&](const char* what, int value, int least) {
        if (value < least)
            out.push_back(std::string(what) + " shows " + std::to_string(value) +
                          ", the run at least " + std::to_string(least));
    };
    same("enemies killed", shown.enemiesKilled, record_.enemiesKilled);
    atLeast("damage dealt", shown.damageDealt, record_.damageDealt);
    atLeast("damage received", shown.damageReceived, record_.damageReceived);
    same("cards collected", shown.cardsCollected, CardsHeld());
    same("dice used", shown.diceUsed, record_.diceUsed);
    same("coins collected", shown.coinsCollected, record_.coinsCollected);
    // The run's clock from New Game to the battle's end, to the second.
    const double played = record_.endedAt - record_.startedAt;
    // The game and the record may round to different seconds. For 125.4 seconds the texts for
    // 124.4, 125.4 and 126.4 are each accepted, and each is searched for inside the line, so words
    // around the time do not matter.
    bool timeMatches = false;
    for (double d : {played - 1, played, played + 1})
        if (d >= 0 && shown.timePlayed.find(TimeManager::FormatPlaytime(d)) != std::string::npos)
            timeMatches = true;
    if (!timeMatches)
        out.push_back("time played shows \"" + shown.timePlayed + "\", the run " +
                      TimeManager::FormatPlaytime(std::max(0.0, played)));
    return out;
}

}  // namespace autoplay
