// Builds the dice row in tests from the parts the battle scene's die template
// holds: the die, its image with roller and animator, the two markers and the
// effect; and reads a row back as text.
#pragma once
#include <string>
#include <vector>

#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/dice_roller.h"
#include "battle/enhancer_manager.h"
#include "battle/flow_manager.h"
#include "battle/horizontal_layout_manager.h"
#include "core/enhancer_data.h"
#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "run/enhancer.h"

namespace dice_kit {

using engine::GameObject;
using engine::Transform;

inline const std::vector<std::string>& FaceSprites() {
    static const std::vector<std::string> k{"dice_1", "dice_2", "dice_3",
                                            "dice_4", "dice_5", "dice_6"};
    return k;
}

inline engine::Template DiceTemplate(float rollDuration = 2.0f) {
    return [rollDuration](Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("Dice", parent);
        auto& dice = root.AddComponent<Dice>();
        auto& image = GameObject::Create("Image", &root.transform());
        image.AddComponent<engine::SpriteRenderer>().spriteName = "dice_1";
        image.AddComponent<engine::Animator>().SetEnabled(false);
        auto& roller = image.AddComponent<DiceRoller>();
        roller.rollDuration = rollDuration;
        roller.diceSpritesRed = FaceSprites();
        dice.diceRoller = &roller;
        dice.fxBurn = &GameObject::Create("Burn", &root.transform());
        dice.fxShock = &GameObject::Create("Shock", &root.transform());
        dice.fxApplySkill = &GameObject::Create("ApplyFx", &root.transform())
                                 .AddComponent<engine::ParticleEmitter>();
        return root;
    };
}

// The row object with its layout and manager, awake on return.
inline DiceManager& Manager(float rollDuration = 2.0f) {
    engine::BuildScope scope;
    auto& obj = GameObject::Create("DiceRow");
    obj.AddComponent<HorizontalLayoutManager>();
    auto& dm = obj.AddComponent<DiceManager>();
    dm.diceObj = DiceTemplate(rollDuration);
    return dm;
}

inline FlowManager& Flow() {
    engine::BuildScope scope;
    return GameObject::Create("Flow").AddComponent<FlowManager>();
}

inline EnhancerManager& Enhancers() {
    engine::BuildScope scope;
    return GameObject::Create("Enhancers").AddComponent<EnhancerManager>();
}

// A held enhancer widget of that kind, in the bar.
inline Enhancer& Own(EnhancerManager& bar, EnhancerData::EnhancerItem kind) {
    engine::BuildScope scope;
    auto data = std::make_shared<EnhancerData>();
    data->enhancerItem = kind;
    data->enhancerIcon =
        std::string(EnumNames<EnhancerData::EnhancerItem>::Get()[static_cast<size_t>(kind)]) +
        "Icon";
    auto& e = GameObject::Create("Enhancer", &bar.transform()).AddComponent<Enhancer>();
    e.enhancerData = data;
    bar.enhancers.emplace_back(&e);
    return e;
}

inline SoundManager& Sounds() {
    engine::BuildScope scope;
    auto& sm = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    for (const char* n : {"RollDice"}) {
        SoundManager::Sound s;
        s.name = n;
        s.clip = n;
        sm.sounds.push_back(s);
    }
    return sm;
}

// A die as text: its face, then "b" when burned and "s" when shocked.
inline std::string Text(const Dice& d) {
    return std::to_string(d.value) + (d.isBurned ? "b" : "") + (d.isShocked ? "s" : "");
}

inline std::vector<std::string> Row(const DiceManager& dm) {
    std::vector<std::string> out;
    for (Dice* d : dm.GetDice()) out.push_back(Text(*d));
    return out;
}

// Fills the row with dice written as Text gives them.
inline void Fill(DiceManager& dm, const std::vector<std::string>& dice) {
    for (const std::string& t : dice) {
        dm.RollDice(1, t[0] - '0', nullptr);
        Dice* d = dm.GetDice().back();
        d->SetBurn(t.find('b') != std::string::npos);
        d->SetShocked(t.find('s') != std::string::npos);
    }
}

// The face counters as six numbers.
inline std::vector<int> Counts(const FlowManager& f) {
    return {f.OneCount, f.TwoCount, f.ThreeCount, f.FourCount, f.FiveCount, f.SixCount};
}

inline void ResetCounts(FlowManager& f) {
    f.OneCount = f.TwoCount = f.ThreeCount = f.FourCount = f.FiveCount = f.SixCount = 0;
}

}  // namespace dice_kit
