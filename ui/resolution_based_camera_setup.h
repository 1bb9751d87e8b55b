#pragma once
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"

// Fits the camera to the screen's shape when enabled: squarer screens
// (tablets) get a slightly wider view than long phone screens.
class ResolutionBasedCameraSetup : public engine::Component {
public:
    float tabletAspectThreshold = 1.6f;

    static constexpr float kTabletSize = 8.0f;
    static constexpr float kPhoneSize = 7.25f;

    // Whether the screen counts as a tablet (long side over short side up to
    // the threshold, either orientation).
    bool IsTablet() const;
    void Apply();

protected:
    void OnEnable() override { Apply(); }

private:
    engine::Ref<engine::Camera> _cam;
};
