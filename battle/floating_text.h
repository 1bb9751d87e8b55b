#pragma once
#include <string>

#include "core/style.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/text_renderer.h"

// A number that pops up over a health bar, rises, falls back and fades out.
// Hidden while not showing.
class FloatingText : public engine::Component {
public:
    enum class TextType { Damage = 0, Block = 1, Heal = 2 };

    float lifetime = 1.5f;
    float initialVelocity = 4.5f;  // units a second, upwards
    float gravity = -9.81f;        // units a second squared
    engine::Color damageColor = style::kDamageNumber;
    engine::Color blockColor = style::kBlockNumber;
    engine::Color healColor = style::kHealNumber;

    // Starts over when already showing.
    void Show(const std::string& message, TextType type);
    bool isShowing() const { return active_; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Finds the label and remembers the place, once (Show may come first).
    void Prepare();

    engine::Ref<engine::TextRenderer> label_;
    engine::Vec3 startPosition_{};
    float elapsed_ = 0;
    float velocity_ = 0;
    bool active_ = false;
    bool prepared_ = false;
};
