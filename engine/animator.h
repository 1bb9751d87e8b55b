#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace engine {

// Plays the body animations of a character by trigger and flag. The game has
// no animation clips: each motion is a short procedural move of the object's
// own transform (the body sprite), named like the triggers the game fires:
// "Attack" lunges, "Hurt" recoils, "Jump" hops, "Walk" bobs while its flag is
// on, "Dead" (a flag) tips the body over. Unknown names are kept and ignored.
class Animator : public Component {
public:
    // The controller's name (the record's animator); decides the facing:
    // squad members face right (+1), enemies left (-1).
    std::string controller;
    float facing = 1;

    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // Every trigger fired, in order (what tests and tools read).
    const std::vector<std::string>& firedTriggers() const { return fired_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Play(const std::string& name);
    std::vector<std::string> fired_;
    std::map<std::string, bool> flags_;
    Tween motion_;
    Vec3 restPosition_{};
    float restRotation_ = 0;
};

}  // namespace engine
