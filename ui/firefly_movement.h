#pragma once
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"

// Decoration: drifts forever between random points of the visible area.
class FireflyMovement : public engine::Component {
public:
    float minMoveDuration = 1.5f;
    float maxMoveDuration = 3.0f;
    float screenPadding = 1.0f;  // world units kept from the edges
    engine::Ref<engine::Camera> mainCamera;

protected:
    void Start() override;

private:
    void MoveToRandomPoint();
};
