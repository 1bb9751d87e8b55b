/*
 * Picks the camera's orthographic size and local offset by the screen's aspect ratio, and raises
 * the size where the minimum half width would not fit. Apply remembers the screen size it used,
 * and Update runs it again once that differs.
 */
#include "ui/resolution_based_camera_setup.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input.h"

bool ResolutionBasedCameraSetup::IsTablet() const {
    float w = static_cast<float>(engine::Screen::width()),
          h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return false;
    float a = w / h;
    // Long side over short: 1920x1080 and 1080x1920 both give 1.78, a phone at the default
    // threshold; 1024x768 gives 1.33, a tablet.
    float r = a >= 1 ? a : 1 / a;
    return r <= tabletAspectThreshold;
}

void ResolutionBasedCameraSetup::Apply() {
    if (!_cam) _cam = gameObject().GetComponent<engine::Camera>();
    engine::Transform& camT = transform();
    bool tablet = IsTablet();
    float size = tablet ? kTabletSize : kPhoneSize;
    fittedWidth_ = engine::Screen::width();
    fittedHeight_ = engine::Screen::height();
    // The orthographic size is half the visible height: a half width of 12 at 1280x1024 needs 12 *
    // 1024 / 1280 = 9.6, more than the tablet's 8.
    if (minimumHalfWidth > 0 && fittedWidth_ > 0 && fittedHeight_ > 0)
        size = std::max(size, minimumHalfWidth * static_cast<float>(fittedHeight_) /
                                  static_cast<float>(fittedWidth_));
    if (_cam) _cam->orthographicSize = size;
    camT.SetLocalPosition({0, tablet ? -0.5f : -1.0f, 0});
}

void ResolutionBasedCameraSetup::Update() {
    if (engine::Screen::width() != fittedWidth_ || engine::Screen::height() != fittedHeight_)
        Apply();
}
