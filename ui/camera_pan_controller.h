#pragma once
#include <functional>

#include "engine/component.h"
#include "engine/math.h"

// On the map camera: drag the map sideways with the mouse (button 0 or 2) or
// a finger, within fixed limits. The map reads the limits when it centres the
// camera on the squad.
class CameraPanController : public engine::Component {
public:
    float panSpeed = 1;
    float minX = -10;
    float maxX = 10;
    // Set by the scene: while true (an overlay is open, a scene is on its way)
    // no drag starts.
    std::function<bool()> inputBlocked;

    bool isDragging() const { return isDragging_; }
    float Clamp(float x) const { return x < minX ? minX : (x > maxX ? maxX : x); }

    // Where the camera goes to show a squad standing at world x: a little to
    // its right, so the way ahead is in view, within the limits.
    static constexpr float kSquadLead = 4;
    float CentreFor(float squadX) const { return Clamp(squadX + kSquadLead); }
    // Moves the main camera there along x; nothing without a main camera. A
    // camera without a pan controller centres unclamped.
    static void CentreMainCameraOn(float squadX);

protected:
    void Update() override;

private:
    engine::Vec3 dragOrigin_;
    bool isDragging_ = false;
};
