/*
 * Simulates short-lived particles and draws each as a square quad through the main camera. Play
 * and the rate in Update both create particles through Emit; Update ages, moves and removes them,
 * and Draw only reads them. Enabling may start a burst, and disabling drops everything in flight.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera.h"
#include "engine/random.h"
#include "engine/render/world_view.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

void ParticleEmitter::Play() {
    Emit(burstCount);
    emitting_ = rate > 0;
    carry_ = 0;
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEmitter::Emit(int count) {
    Vec2 origin = transform().position().xy();
    for (int i = 0; i < count; ++i) {
        // Spread is centred on the direction: direction 90 with spread 60 gives angles from 60 to
        // 120 degrees.
        float angle = (direction + LooksRandom::Range(-spread / 2, spread / 2)) *
                      std::numbers::pi_v<float> / 180;
        float v = speed * (1 - Clamp01(speedRandomness) * LooksRandom::Value());
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        // The floor keeps lifetime above zero, because Draw divides by it.
        p.lifetime =
            std::max(0.01f, lifetime * (1 - Clamp01(lifetimeRandomness) * LooksRandom::Value()));
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Emission follows the ageing pass, so new particles start at age 0 this frame. The fraction
    // is carried over: rate 10 and dt 0.25 owe 2.5, so 2 are emitted and 0.5 is kept.
    if (emitting_ && rate > 0) {
        carry_ += rate * dt;
        int n = static_cast<int>(carry_);
        carry_ -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleEmitter::Draw(DrawList& out) {
    const Camera* cam = Camera::main();
    if (!cam || particles_.empty()) return;
    // An explicit sprite wins over spriteName.
    const Sprite* s =
        sprite ? sprite
               : (spriteName.empty() ? nullptr : SpriteLibrary::Instance().Get(spriteName));
    float ppu = PixelsPerUnit(*cam);
    for (const Particle& p : particles_) {
        float t = Clamp01(p.age / p.lifetime);
        float sz = Lerp(startSize, endSize, t) * ppu;
        Color c = startColor + (endColor - startColor) * t;
        if (sz <= 0 || c.a <= 0) continue;
        Vec2 at = cam->WorldToScreenPoint(p.position);
        DrawQuad q;
        q.texture = s ? s->texture : -1;
        if (s) q.source = s->source;
        q.dest = {at.x - sz / 2, at.y - sz / 2, sz, sz};
        q.color = c;
        out.Add(q);
    }
}

void ParticleEmitter::OnEnable() {
    WorldDrawable::OnEnable();
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    WorldDrawable::OnDisable();
    Stop(true);
}


}  // namespace engine
