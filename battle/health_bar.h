#pragma once
#include <string>

#include "battle/floating_text.h"
#include "core/skill_data.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/routine.h"

class Character;
class Enemy;

// A combatant's health and block, and the one way to change them. A hit goes
// through block, then the Persistent Block status, then health, with numbers,
// shake, haptics, flashes and sound; at 0 health the combatant dies.
class HealthBar : public engine::Component {
public:
    // Set in the combatant template.
    engine::Ref<engine::GameObject> blockObj;  // badge shown while there is block
    engine::Ref<engine::SpriteRenderer> fillRenderer;
    // The fill's scaler: its local scale is (fraction of health, 1, 1).
    engine::Ref<engine::GameObject> healthBar;
    engine::Ref<engine::TextRenderer> healthText;  // "current/maximum"
    engine::Ref<engine::TextRenderer> blockText;
    engine::Ref<engine::ParticleEmitter> fxBloodSplash;
    engine::Ref<FloatingText> floatingText;       // the damage number
    engine::Ref<FloatingText> floatingTextBlock;  // the block number
    int maxHealth = 100;
    // Fill sprites: hurt, with block, otherwise.
    std::string redFill;
    std::string blueFill;
    std::string greenFill;
    float redFillDuration = 0.25f;
    float healthBarLerpDuration = 0.5f;
    float characterHurtFlashDuration = 0.1f;
    // Only its kind is used; a record of that kind stands in until the scene sets one.
    SkillDataPtr persistentBlockSkillData = PersistentBlockKind();

    int currentHealth = 100;
    int block = 0;

    void Init(int remainingHealth, int totalHealth);
    // A hit of `damage` (>= 0); `cannotBlock` goes straight to health. A dead
    // combatant takes no more hits.
    void TakeDamage(int damage, bool cannotBlock);
    // Health damage alone, without a number.
    void TakeDamageIgnoreBlock(int damage);
    void Heal(int amount);
    // A combatant at 0 that no hit felled (a heal below 0, a bar set so) falls
    // now, as from a hit: the battle never waits on it.
    void FallIfEmpty();
    void AddBlock(int amount);
    void RemoveAllBlock();
    void ShowDamageObj(int damage);
    void ShowBlockObj(int blockAmount);
    // Flashes this bar's own combatant; the argument is not used.
    void FlashRed(Character* target);
    // After an enemy leader's death: 1 s later the first living enemy takes its
    // place and the lead, and the dead one dissolves.
    engine::Routine RotateDeadEnemy(engine::Ref<Enemy> enemy);

    Character* character() const { return character_.Get(); }

protected:
    void Awake() override;

private:
    static SkillDataPtr PersistentBlockKind();
    void ApplyHealthDamage(int damage);
    // Runs once, on the change from alive to dead.
    void Die(int damage, bool squadMember);
    void UpdateHealthText();
    void SetFill(const std::string& sprite);
    void SetBarFraction(float fraction);
    float Fraction() const;

    void StartHealthBarLerp(float target);
    void StartRedFlash();
    engine::Routine LerpHealthBar(float target);
    engine::Routine RedFlash();
    engine::Routine FlashRedOnce();

    engine::Ref<Character> character_;
    engine::RoutineHandle lerpRoutine_;
    engine::RoutineHandle redFlashRoutine_;
    engine::RoutineHandle bodyFlashRoutine_;
    engine::Color characterOriginalColor_{1, 1, 1, 1};
};
