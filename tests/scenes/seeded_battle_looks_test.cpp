// A seeded battle plays the same whatever the looks draw: the same battle is
// played twice through the pointer, once plain and once with the looks' stream
// drawn from every frame (as more particles, numbers or shakes would), and the
// dice, the intents and the outcome must match turn for turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "battle/card.h"
#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/skill.h"
#include "battle/slot.h"
#include "core/const_keys.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "support/app_fixture.h"

namespace {

// Plays one battle from opening to outcome and keeps a text log of it, so that two plays can be
// compared as plain strings. Play seeds the rules' stream, opens the battle scene and repeats
// three steps: wait for a turn the player can act in, write down dice and intents, then drag dice
// and click the end-turn button. The helpers read the battle through its managers' static
// instances, so they need the scene open. Moves are chosen from the state of the board alone, so
// equal boards are played alike in both runs.
constexpr std::uint64_t kSeed = 2027;
constexpr int kTurnCap = 25;

// Draws a varying number of values from the looks' stream every frame.
class LooksNoise : public engine::Component {
protected:
    void Update() override {
        // The count runs 2, 3, 4, 5, 6, 7 and then 1: frame 6 gives 1 + 6 = 7, frame 7 gives 1 + 0
        // = 1. No frame goes without a draw.
        const int draws = 1 + static_cast<int>(++frames_ % 7);
        for (int i = 0; i < draws; ++i) engine::LooksRandom::Value();
    }

private:
    long frames_ = 0;
};

// What the rules decided, one line per turn start, then the outcome.
struct BattleLog {
    std::vector<std::string> turns;
    std::string outcome;
};

class SeededBattleLooks : public testing_support::AppFixture {
protected:
    BattleLog Play(bool disturbLooks) {
        // Seeded before the scene opens, so whatever the opening draws from this stream is
        // repeated too.
        engine::Random::Seed(kSeed);
        if (disturbLooks) {
            auto& noise = engine::GameObject::Create("looks-noise");
            noise.AddComponent<LooksNoise>();
            // The noise is created before the scene loads; without this mark the load would
            // destroy it and the second play would run undisturbed.
            engine::DontDestroyOnLoad(noise);
        }
        BattleLog out;
        store().Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);  // the board free from the start
        OpenGameScene("Main");
        for (int turn = 0; turn < kTurnCap; ++turn) {
            engine::Button* endTurn = AwaitPlayableTurn();
            if (!endTurn) break;
            // Written before a die is moved, so the line holds the dice as the turn dealt them.
            out.turns.push_back(TurnStart());
            PlaceDice();
            if (Over()) break;
            engine::Rect r = engine::RectTransform::Of(endTurn->gameObject()).GetScreenRect();
            Click({r.x + r.w / 2, r.y + r.h / 2});
        }
        out.outcome = Outcome();
        return out;
    }

private:
    static bool Over() {
        return GameManager::Instance->gameWon() || GameManager::Instance->gameover();
    }
    static engine::Button* PlayableEndTurn() {
        FlowManager* flow = FlowManager::Instance;
        if (flow->performingTurns()) return nullptr;
        engine::Button* button = flow->endTurnButton.Get();
        return button && button->gameObject().activeInHierarchy() ? button : nullptr;
    }
    // Polls for at most 1800 frames. Null means that the battle ended or that no playable turn
    // came in time; Outcome then tells these apart, as won or lost against open.
    engine::Button* AwaitPlayableTurn() {
        for (int i = 0; i < 60 * 30 && !Over(); ++i) {
            if (engine::Button* b = PlayableEndTurn()) return b;
            RunFrames(1);
        }
        return nullptr;
    }

    // A line reads like "dice 3 5 | Name hp 20 block 0: 2=6", where 2 is the number of the
    // intent's skill and 6 its value.
    static std::string TurnStart() {
        std::ostringstream s;
        s << "dice";
        for (Dice* d : DiceManager::Instance->GetDice()) s << ' ' << d->value;
        for (Enemy* e : EnemyManager::Instance->GetAllEnemies()) {
            s << " | " << (e->enemyProfile ? e->enemyProfile->name : "?") << " hp "
              << e->healthBar->currentHealth << " block " << e->healthBar->block << ':';
            for (const auto& icon : e->intents)
                if (icon && icon->skillData)
                    s << ' ' << static_cast<int>(icon->skillData->skillItem) << '=' << icon->value;
        }
        return s.str();
    }
    static std::string Outcome() {
        std::ostringstream s;
        s << (GameManager::Instance->gameWon()    ? "won"
              : GameManager::Instance->gameover() ? "lost"
                                                  : "open");
        for (const auto& p : PlayerManager::Instance->players)
            if (p) s << ' ' << p->healthBar->currentHealth;
        return s.str();
    }

    engine::Vec2 Screen(const engine::Transform& t) {
        return engine::Camera::main()->WorldToScreenPoint(t.position());
    }
    // Returns the first empty slot, in card order, whose rule accepts the face, passing over muted
    // cards and those without energy; null if the leader has none.
    static Slot* SlotFor(int face) {
        Player* leader = PlayerManager::Instance->GetLeader();
        for (auto& c : leader->cards) {
            Card* card = c.Get();
            if (!card || card->currentEnergy <= 0 || card->isMute) continue;
            for (auto& slot : card->slots)
                if (slot && !slot->dice && Card::RuleAccepts(card->RuleOf(slot->slotNumber), face))
                    return slot.Get();
        }
        return nullptr;
    }
    // Every die that some slot takes, through the pointer.
    void PlaceDice() {
        // The board is read afresh after each drag, since a placed die fills a slot. The guard
        // ends the loop after twelve drags even if a die keeps failing to land.
        for (int guard = 0; guard < 12 && !Over(); ++guard) {
            Dice* die = nullptr;
            Slot* slot = nullptr;
            for (Dice* d : DiceManager::Instance->GetDice())
                if (d->isDraggable && (slot = SlotFor(d->value))) {
                    die = d;
                    break;
                }
            if (!die) return;
            Drag(Screen(die->transform()), Screen(slot->transform()), 12);
            RunFor(0.3f);
        }
    }
};

TEST_F(SeededBattleLooks, TheSameSeedGivesTheSameDiceIntentsAndOutcomeWithTheLooksDisturbed) {
    const BattleLog plain = Play(false);
    ASSERT_GE(plain.turns.size(), 2u) << "too short a battle to tell anything";
    // rfind with position 0 tests the prefix: it returns 0 only for a text that starts with
    // "open".
    ASSERT_NE(plain.outcome.rfind("open", 0), 0u) << "the battle did not end: " << plain.outcome;

    // A fresh engine and store, as a second launch of the app.
    TearDown();
    SetUp();
    const BattleLog disturbed = Play(true);

    EXPECT_EQ(disturbed.turns, plain.turns);
    EXPECT_EQ(disturbed.outcome, plain.outcome);
}

}  // namespace
