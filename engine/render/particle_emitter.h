#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/world_drawable.h"
#include "engine/render/sprite.h"

namespace engine {

// A simple particle emitter: Play() bursts particles from the object's
// position (and keeps emitting at `rate` until Stop); each flies off at a
// random angle within the spread, falls with gravity, and fades from the start
// to the end colour and size over its lifetime. Particles live in world space,
// so moving the emitter leaves the ones in flight behind.
class ParticleEmitter : public WorldDrawable {
public:
    ParticleEmitter() { sortingLayerName = "Effects"; }
    std::string spriteName;  // empty and no sprite: plain squares
    const Sprite* sprite = nullptr;
    int burstCount = 20;
    float rate = 0;                // particles a second after the burst; 0 = burst only
    float lifetime = 1;            // seconds
    float lifetimeRandomness = 0;  // share of the lifetime taken off at random, 0..1
    float speed = 2;               // world units a second
    float speedRandomness = 0.5f;  // share of the speed taken off at random, 0..1
    float direction = 90;          // degrees, counter-clockwise from +x
    float spread = 360;            // degrees around the direction
    float gravity = 0;             // world units a second squared, downwards
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float startSize = 0.2f, endSize = 0.05f;  // world units
    bool playOnEnable = false;
    bool useUnscaledTime = false;

    void Play();
    // Ends the emission; particles in flight live out unless cleared.
    void Stop(bool clear = false);
    void Emit(int count);
    bool isEmitting() const { return emitting_; }
    // Emitting or with particles in flight.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Draw(DrawList& out) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
    };
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float carry_ = 0;  // part of a particle owed by the rate
};

}  // namespace engine
