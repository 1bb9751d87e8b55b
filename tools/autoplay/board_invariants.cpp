/*
 * Reads the battle's managers as they stand between two frames and turns broken board rules into
 * messages, which the autoplayer's Step files as faults under the battle's seed. Check goes over
 * the fighters' health and icons, then where each die lies, then the leaders, and changes nothing
 * on the board. Report filters its findings through reported_, so a fault that lasts for many
 * frames is told once. dice_ carries a count of frames from one call to the next, so Check has to
 * run once per frame, with Reset before each battle.
 */
#include "tools/autoplay/board_invariants.h"

#include <algorithm>

#include "battle/card.h"
#include "battle/character.h"
#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/skill.h"
#include "battle/slot.h"
#include "core/enum_names.h"
#include "core/skill_data.h"

namespace autoplay {

namespace {

// A fighter by its record, since every member and every enemy has the same object name.
std::string NameOf(const Character& who) {
    // A member or enemy without a profile falls through to the plain object name, so a fault can
    // still be worded.
    if (auto* p = dynamic_cast<const Player*>(&who); p && p->squadProfile)
        return "squad member " + p->squadProfile->squadId;
    if (auto* e = dynamic_cast<const Enemy*>(&who); e && e->enemyProfile)
        return "enemy " + e->enemyProfile->enemyId;
    return who.gameObject().name();
}

std::string KindOf(const Skill& icon) {
    return icon.skillData ? std::string(EnumName(icon.skillData->skillItem))
                          : icon.gameObject().name();
}

// Counts the flag on fallen members too, since it walks whatever list it is given; null entries
// are skipped.
template <class T>
int LeaderCount(const std::vector<engine::Ref<T>>& side) {
    int leaders = 0;
    for (const auto& member : side)
        if (member && member->isLeader) ++leaders;
    return leaders;
}

}  // namespace

// Clearing both together lets the same rule be reported again and starts the loose-frame counts
// from zero.
void BoardInvariants::Reset() {
    reported_.clear();
    dice_.clear();
}

void BoardInvariants::Report(std::vector<std::string>& out, const engine::Object& object,
                             const std::string& rule, const std::string& message) {
    // The key is object and rule, not the message: health at -1 and then at -3 on one bar gives a
    // single report, while a negative block on that bar still gets its own.
    if (reported_.insert({object.Token(), rule}).second) out.push_back(message);
}

// An empty result means nothing newly broken, not that the board is in order.
std::vector<std::string> BoardInvariants::Check() {
    std::vector<std::string> out;

    // Everyone who fights, the fallen included; the managers know them all.
    std::vector<Character*> fighters;
    if (PlayerManager::Instance)
        for (const auto& p : PlayerManager::Instance->players)
            if (p) fighters.push_back(p.Get());
    if (EnemyManager::Instance)
        for (const auto& e : EnemyManager::Instance->enemies)
            if (e) fighters.push_back(e.Get());

    for (Character* who : fighters) {
        if (HealthBar* bar = who->healthBar.Get()) {
            // Both ends are allowed: 0 is a fallen fighter and maxHealth a full bar.
            if (bar->currentHealth < 0 || bar->currentHealth > bar->maxHealth)
                Report(out, *bar, "health",
                       "health " + std::to_string(bar->currentHealth) + " outside 0.." +
                           std::to_string(bar->maxHealth) + " on " + NameOf(*who));
            if (bar->block < 0)
                Report(out, *bar, "block",
                       "block " + std::to_string(bar->block) + " on " + NameOf(*who));
        }
        for (const auto* row : {&who->intents, &who->statusEffects})
            for (const auto& icon : *row)
                if (icon && icon->value < 0)
                    Report(out, *icon, "icon",
                           "icon " + KindOf(*icon) + " of " + NameOf(*who) + " shows " +
                               std::to_string(icon->value));
    }

    // Where each die lies: in the row, and in how many slots of the cards on the board.
    std::vector<Dice*> row;
    if (DiceManager::Instance) row = DiceManager::Instance->GetDice();
    std::map<Dice*, int> slotsHolding;
    if (PlayerManager::Instance)
        for (const auto& p : PlayerManager::Instance->players) {
            if (!p) continue;
            for (const auto& card : p->cards) {
                if (!card) continue;
                // Counts over every member's cards, not just the leader's, so a die held by slots
                // of two members comes out as 2.
                for (const auto& slot : card->slots)
                    if (Dice* d = slot ? slot->dice.Get() : nullptr) ++slotsHolding[d];
            }
        }
    // Dice are born in the row, so every die was seen in one of its places once.
    for (Dice* d : row) dice_.try_emplace(d, Followed{engine::Ref<Dice>(d), 0});
    // try_emplace leaves a die already followed untouched, which keeps its looseFrames from
    // earlier frames.
    for (const auto& [d, count] : slotsHolding)
        dice_.try_emplace(d, Followed{engine::Ref<Dice>(d), 0});
    for (auto it = dice_.begin(); it != dice_.end();) {
        // Goes through the Ref, not the map key, because the key is a bare pointer that may
        // outlive its die.
        Dice* die = it->second.die.Get();
        // A consumed die is done with both places and only shrinks away.
        if (!die || !die->isDraggable) {
            // erase hands back the next entry, so the loop steps forward here or at its end, never
            // both.
            it = dice_.erase(it);
            continue;
        }
        const bool inRow = std::find(row.begin(), row.end(), die) != row.end();
        const auto held = slotsHolding.find(die);
        const int slots = held == slotsHolding.end() ? 0 : held->second;
        const std::string face = std::to_string(die->value);
        if (slots > 1)
            Report(out, *die, "slots",
                   "die " + face + " held by " + std::to_string(slots) + " slots");
        if (inRow && slots > 0)
            Report(out, *die, "both", "die " + face + " both in the row and in a slot");
        int& loose = it->second.looseFrames;
        // One frame in either place starts the count over, so only an unbroken stretch adds up.
        loose = inRow || slots > 0 ? 0 : loose + 1;
        // With a limit of 30, the 30th loose frame still passes and the 31st is reported.
        if (loose > kLooseDieFrames)
            Report(out, *die, "neither",
                   "die " + face + " in neither the row nor a slot for " + std::to_string(loose) +
                       " frames");
        ++it;
    }

    // An empty side is not judged, or it would be reported as having 0 leaders.
    if (PlayerManager::Instance && EnemyManager::Instance &&
        !PlayerManager::Instance->GetAllSquad().empty() &&
        !EnemyManager::Instance->GetAllEnemies().empty()) {
        const int squadLeaders = LeaderCount(PlayerManager::Instance->players);
        const int enemyLeaders = LeaderCount(EnemyManager::Instance->enemies);
        // The count is part of the rule's name, so going from 0 leaders to 2 is reported twice,
        // but staying at 2 only once.
        if (squadLeaders != 1)
            Report(out, *PlayerManager::Instance, "leaders" + std::to_string(squadLeaders),
                   "the squad has " + std::to_string(squadLeaders) + " leaders");
        if (enemyLeaders != 1)
            Report(out, *EnemyManager::Instance, "leaders" + std::to_string(enemyLeaders),
                   "the enemies have " + std::to_string(enemyLeaders) + " leaders");
    }
    return out;
}

}  // namespace autoplay
