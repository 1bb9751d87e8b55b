#include "ui/resolution_based_camera_setup.h"

#include "engine/game_object.h"
#include "engine/input.h"

bool ResolutionBasedCameraSetup::IsTablet() const {
    float w = static_cast<float>(engine::Screen::width()),
          h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return false;
    float a = w / h;
    float r = a >= 1 ? a : 1 / a;
    return r <= tabletAspectThreshold;
}

void ResolutionBasedCameraSetup::Apply() {
    if (!_cam) _cam = gameObject().GetComponent<engine::Camera>();
    engine::Transform& camT = transform();
    bool tablet = IsTablet();
    if (_cam) _cam->orthographicSize = tablet ? kTabletSize : kPhoneSize;
    camT.SetLocalPosition({0, tablet ? -0.5f : -1.0f, 0});
}
