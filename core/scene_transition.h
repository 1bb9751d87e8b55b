#pragma once
#include "engine/component.h"
#include "engine/routine.h"

// A way of covering the screen during a scene change; known by the name of
// the object that carries it.
class SceneTransition : public engine::Component {
public:
    // Covers the screen; the loader waits until it ends.
    virtual engine::Routine AnimateTransitionIn() = 0;
    // Uncovers the screen; the loader waits until it ends.
    virtual engine::Routine AnimateTransitionOut() = 0;
    // Stops any animation in progress (a newer load takes the screen over).
    virtual void Interrupt() {}
};
