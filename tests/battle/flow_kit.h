// A battle board for the turn flow: catalogue, outcome keeper, sounds, the
// squad of three and their line-up, the enemies, the dice row and the flow
// manager with its End Turn button and turn label.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "combatant_kit.h"
#include "core/enemy_profile.h"
#include "core/game_instance.h"
#include "core/sound_manager.h"
#include "dice_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "support/app_fixture.h"

namespace flow_kit {

using combatant_kit::Kind;
using engine::GameObject;

// An enemy profile attacking for min..max, blocking for 0..0 unless set.
inline std::shared_ptr<EnemyProfile> Profile(int minAttack, int maxAttack) {
    auto p = std::make_shared<EnemyProfile>();
    p->minAttack = minAttack;
    p->maxAttack = maxAttack;
    return p;
}

// SetUp builds the board with no enemies in it. A test adds its own through AddEnemy before it
// starts the flow, because a battle without enemies is aborted. A derived fixture that overrides
// SetUp must call Board::SetUp first, since the pointers below are null until then.
class Board : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RunFrames(1);
        engine::BuildScope scope;
        auto& gi = GameObject::Create("GameInstance").AddComponent<GameInstance>();
        // One record per kind, so Of() finds a record whichever kind a test asks for. The cast
        // relies on the kinds being numbered from 0 without gaps.
        for (size_t k = 0; k < EnumNames<Kind>::Get().size(); ++k)
            gi.SkillDataList.push_back(combatant_kit::Record(static_cast<Kind>(k)));
        outcome = &GameObject::Create("GameManager").AddComponent<GameManager>();

        auto& sounds = GameObject::Create("SoundManager").AddComponent<SoundManager>();
        for (const char* n : {"Enchant", "Attack", "RollDice", "Hit1", "Hurt1", "Dead"}) {
            // Name and clip are the same string, so a test can count played clips in the audio log
            // by the sound's name, such as "Enchant".
            SoundManager::Sound s;
            s.name = s.clip = n;
            sounds.sounds.push_back(s);
        }

        line = &GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
        const char* names[] = {"Knight", "Archer", "Monk"};
        // The three stand at x = -6, -3.5 and -1 with 20 of 20 health. squad[i] and the line-up's
        // entry i are the same Player, so a change made through squad is what the flow sees.
        for (int i = 0; i < 3; ++i) {
            Player& p = combatant_kit::Make<Player>(names[i], {-6.0f + 2.5f * i, 0, 0});
            p.defaultCardPos = i;
            p.healthBar->Init(20, 20);
            line->players.emplace_back(&p);
            squad[i] = &p;
        }
        squad[0]->isLeader = true;

        enemyLine = &GameObject::Create("EnemyManager").AddComponent<EnemyManager>();
        dice = &dice_kit::Manager(0.1f);

        auto& buttonObj = GameObject::Create("EndTurn");
        button = &buttonObj.AddComponent<engine::Button>();
        label = &GameObject::Create("TurnText").AddComponent<engine::Text>();
        auto& flowObj = GameObject::Create("Flow");
        flow = &flowObj.AddComponent<FlowManager>();
        flow->endTurnButton = button;
        flow->turnText = label;
    }

    // An enemy of `health` drawing its intents from `profile`; the first one leads.
    Enemy& AddEnemy(const std::string& name, int health, std::shared_ptr<EnemyProfile> profile) {
        // The position comes from the line-up's size before this enemy joins it: x = 4 for the
        // first, 6.5 for the second.
        Enemy& e =
            combatant_kit::Make<Enemy>(name, {4.0f + 2.5f * enemyLine->enemies.size(), 0, 0});
        e.enemyProfile = std::move(profile);
        e.healthBar->Init(health, health);
        // Must be read before the enemy is appended. Afterwards the line-up is never empty and no
        // enemy would lead.
        e.isLeader = enemyLine->enemies.empty();
        enemyLine->enemies.emplace_back(&e);
        return e;
    }

    static SkillDataPtr Of(Kind k) { return FlowManager::GetSkill(k); }
    // -1 stands for no such intent, which keeps it apart from an intent whose value is 0. Status
    // follows the same rule, and needs it for statuses added with value 0, such as Berserk.
    static int Intent(const Character& c, Kind k) {
        const Skill* s = c.GetIntentSkill(Of(k));
        return s ? s->value : -1;
    }
    static int Status(const Character& c, Kind k) {
        const Skill* s = c.GetStatusEffectSkill(Of(k));
        return s ? s->value : -1;
    }
    static int Health(const Character& c) { return c.healthBar->currentHealth; }
    static int Block(const Character& c) { return c.healthBar->block; }
    bool ButtonShown() const { return button->gameObject().activeSelf(); }
    // Counts the warnings logged since the test began, so the number grows with further refusals
    // and a test compares it with a running total.
    int Refusals() const {
        return log.Count(engine::LogLevel::Warning, "Wait for the turn to finish");
    }

    GameManager* outcome = nullptr;
    PlayerManager* line = nullptr;
    EnemyManager* enemyLine = nullptr;
    DiceManager* dice = nullptr;
    FlowManager* flow = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    Player* squad[3] = {};
};

}  // namespace flow_kit
