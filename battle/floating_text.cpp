/*
 * Flies one reusable number by stepping its velocity each frame from a remembered starting place.
 * Show starts or restarts the flight, and Update carries it on and hides the object once the
 * lifetime has passed.
 */
#include "battle/floating_text.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {

// Uniform in the unit disc.
engine::Vec2 InsideUnitCircle() {
    // Draws from the square and rejects its corners, about 21 points in 100, which keeps the
    // density even across the disc.
    for (;;) {
        engine::Vec2 p{engine::LooksRandom::Range(-1.0f, 1.0f),
                       engine::LooksRandom::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}

}  // namespace

void FloatingText::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    label_ = gameObject().GetComponent<engine::TextRenderer>();
    startPosition_ = transform().localPosition();
}

void FloatingText::Awake() {
    Prepare();
    // A number shown before its object was first enabled keeps showing.
    if (!active_) gameObject().SetActive(false);
}

void FloatingText::Show(const std::string& message, TextType type) {
    Prepare();
    engine::Color color = type == TextType::Heal    ? healColor
                          : type == TextType::Block ? blockColor
                                                    : damageColor;
    color.a = 1;
    if (label_) {
        label_->text = message;
        label_->color = color;
    }
    // Sideways and in depth only, so numbers of quick hits don't sit on each other.
    const engine::Vec2 c = InsideUnitCircle();
    // The offset is taken from the remembered place, so restarts don't drift away.
    transform().SetLocalPosition(startPosition_ + engine::Vec3{2 * c.x, 0, 2 * c.y});
    elapsed_ = 0;
    velocity_ = initialVelocity;
    active_ = true;
    gameObject().SetActive(true);
}

void FloatingText::Update() {
    if (!active_) return;
    const float dt = engine::Time::deltaTime();
    elapsed_ += dt;
    // With the defaults the number peaks about 1 unit up after 0.46 seconds and ends some 4.3
    // units below its start.
    velocity_ += gravity * dt;
    engine::Transform& t = transform();
    engine::Vec3 p = t.localPosition();
    p.y += velocity_ * dt;
    t.SetLocalPosition(p);
    // Fades evenly: halfway through the lifetime alpha is 0.5.
    if (label_) label_->color.a = std::clamp(1 - elapsed_ / lifetime, 0.0f, 1.0f);
    // Upright whatever the parents do.
    t.SetLocalRotation(t.localRotation() - t.rotation());
    if (elapsed_ >= lifetime) {
        active_ = false;
        gameObject().SetActive(false);
    }
}
