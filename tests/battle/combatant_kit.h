// Builds combatants in tests from the same parts the battle scene's templates
// hold: body, health bar with badge, fill, labels and numbers, the two icon rows
// and the icon templates.
#pragma once
#include <memory>
#include <string>

#include "battle/character.h"
#include "battle/enemy.h"
#include "battle/floating_text.h"
#include "battle/health_bar.h"
#include "battle/horizontal_layout_manager.h"
#include "battle/player.h"
#include "battle/skill.h"
#include "core/skill_data.h"
#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/world.h"

namespace combatant_kit {

using engine::GameObject;
using engine::Transform;
using Kind = SkillData::SkillItem;

// A fresh record of the kind (a new one each call, so two records can share a kind).
inline SkillDataPtr Record(Kind kind, const std::string& icon = "") {
    auto s = std::make_shared<SkillData>();
    s->skillItem = kind;
    s->name = std::string(EnumNames<Kind>::Get()[static_cast<size_t>(kind)]);
    s->icon = icon.empty() ? s->name + "Icon" : icon;
    return s;
}

// An icon: the Skill with its sprite, backdrop and count label.
inline engine::Template IconTemplate(std::string name) {
    return [name](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create(name, parent);
        auto& skill = root.AddComponent<Skill>();
        skill.icon =
            &GameObject::Create("Icon", &root.transform()).AddComponent<engine::SpriteRenderer>();
        skill.shadow = &GameObject::Create("Shadow", &root.transform());
        skill.countTxt =
            &GameObject::Create("Count", &root.transform()).AddComponent<engine::TextRenderer>();
        return root;
    };
}

inline FloatingText& Number(const std::string& name, Transform& parent) {
    auto& g = GameObject::Create(name, &parent);
    g.transform().SetLocalPosition({0, 1, 0});
    g.AddComponent<engine::TextRenderer>();
    return g.AddComponent<FloatingText>();
}

// The persistent-block record every test bar is given.
inline const SkillDataPtr& PersistentBlock() {
    static const SkillDataPtr k = Record(Kind::PersistentBlock);
    return k;
}

// A combatant of type T (Player or Enemy) at a world position, awake on return.
template <class T>
T& Make(const std::string& name, engine::Vec3 position = {}) {
    engine::BuildScope scope;
    auto& root = GameObject::Create(name);
    root.transform().SetLocalPosition(position);
    T& c = root.AddComponent<T>();

    auto& body = GameObject::Create("Avatar", &root.transform());
    c.avatar = &body.AddComponent<engine::SpriteRenderer>();
    c.avatar->color = {0.9f, 0.9f, 0.9f, 1};
    c.animator = &body.AddComponent<engine::Animator>();
    c.shadowObj = &GameObject::Create("Shadow", &root.transform());
    c.fxApplySkill =
        &GameObject::Create("ApplyFx", &root.transform()).AddComponent<engine::ParticleEmitter>();

    auto& barObj = GameObject::Create("HealthBar", &root.transform());
    auto& bar = barObj.AddComponent<HealthBar>();
    bar.redFill = "BarRed";
    bar.blueFill = "BarBlue";
    bar.greenFill = "BarGreen";
    bar.persistentBlockSkillData = PersistentBlock();
    auto& badge = GameObject::Create("Block", &barObj.transform());
    bar.blockObj = &badge;
    bar.blockText =
        &GameObject::Create("BlockText", &badge.transform()).AddComponent<engine::TextRenderer>();
    badge.SetActive(false);
    auto& scaler = GameObject::Create("Scaler", &barObj.transform());
    bar.healthBar = &scaler;
    bar.fillRenderer =
        &GameObject::Create("Fill", &scaler.transform()).AddComponent<engine::SpriteRenderer>();
    bar.healthText =
        &GameObject::Create("HealthText", &barObj.transform()).AddComponent<engine::TextRenderer>();
    bar.fxBloodSplash =
        &GameObject::Create("Blood", &barObj.transform()).AddComponent<engine::ParticleEmitter>();
    bar.floatingText = &Number("DamageNumber", barObj.transform());
    bar.floatingTextBlock = &Number("BlockNumber", barObj.transform());
    c.healthBar = &bar;

    c.statusEffectLayoutManager =
        &GameObject::Create("Statuses", &root.transform()).AddComponent<HorizontalLayoutManager>();
    auto& intents = GameObject::Create("Intents", &root.transform());
    intents.transform().SetLocalPosition({0, 1.7f, 0});
    c.intentLayoutManager = &intents.AddComponent<HorizontalLayoutManager>();
    c.skillObj = IconTemplate("StatusIcon");
    c.intentObj = IconTemplate("IntentIcon");
    return c;
}

// What a floating number was put up with: its text while it is up, else "".
inline std::string Shown(const engine::Ref<FloatingText>& number) {
    if (!number || !number->isShowing()) return "";
    return number->gameObject().GetComponent<engine::TextRenderer>()->text;
}

inline std::string CountText(const Skill& s) {
    return s.countTxt->text;
}
inline bool BackdropShown(const Skill& s) {
    return s.shadow->activeSelf();
}

// A sound manager with the battle's hit, hurt, death and defeat sounds.
inline SoundManager& Sounds() {
    engine::BuildScope scope;
    auto& sm = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    for (const char* n : {"Hit1", "Hurt1", "Dead", "Gameover"}) {
        SoundManager::Sound s;
        s.name = n;
        s.clip = n;
        sm.sounds.push_back(s);
    }
    return sm;
}

}  // namespace combatant_kit
