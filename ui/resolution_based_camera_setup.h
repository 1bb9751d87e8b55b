#pragma once
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"

// Fits the camera to the screen's shape when enabled: squarer screens
// (tablets) get a slightly wider view than long phone screens.
class ResolutionBasedCameraSetup : public engine::Component {
public:
    float tabletAspectThreshold = 1.6f;
    // Half the width that must stay in view (world units), 0 for none: on a
    // screen narrower than the layout's, the view grows until it fits (the
    // battle board at 5:4 or half a 1080p screen).
    float minimumHalfWidth = 0;

    static constexpr float kTabletSize = 8.0f;
    static constexpr float kPhoneSize = 7.25f;

    // Whether the screen counts as a tablet (long side over short side up to
    // the threshold, either orientation).
    bool IsTablet() const;
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    // The window changed shape: fitted again.
    void Update() override;

private:
    engine::Ref<engine::Camera> _cam;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
