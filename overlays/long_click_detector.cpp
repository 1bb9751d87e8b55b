#include "overlays/long_click_detector.h"

#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "overlays/long_click_tooltip_manager.h"

namespace {

double Now() {
    return engine::Time::time();
}

// Frame times add up with rounding: half a second of 1/60 s frames may come
// to a hair under 0.5.
constexpr double kClockSlack = 1e-4;

}  // namespace

void LongClickDetector::Start() {
    isUIObject = gameObject().GetComponent<engine::Graphic>() != nullptr;
}

void LongClickDetector::OnPointerDown(engine::PointerEventData&) {
    if (!isUIObject) return;
    isPressed = true;
    pressStartTime = Now();
    longClickTriggered = false;
}

void LongClickDetector::OnPointerUp(engine::PointerEventData&) {
    if (isUIObject) isPressed = false;
}

void LongClickDetector::OnPointerExit(engine::PointerEventData&) {
    if (isUIObject) isPressed = false;
}

bool LongClickDetector::HitsThis(engine::Vec2 screen) const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(cam->ScreenToWorldPoint(screen).xy());
    // A combatant's body collider sits on a child of the combatant.
    return hit && hit->transform().IsChildOf(transform());
}

void LongClickDetector::Update() {
    if (!isUIObject && engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began && HitsThis(touch.position)) {
            isPressed = true;
            pressStartTime = Now();
            longClickTriggered = false;
        } else if ((touch.phase == engine::TouchPhase::Ended ||
                    touch.phase == engine::TouchPhase::Canceled) &&
                   isPressed) {
            // Sliding off the object keeps the press; only lifting the finger ends it.
            isPressed = false;
        }
    }
    if (isPressed && !longClickTriggered &&
        Now() - pressStartTime >= longClickDuration - kClockSlack) {
        longClickTriggered = true;
        Trigger();
    }
}

void LongClickDetector::Trigger() {
    engine::Log::Info("Long click triggered on: " + gameObject().name());
    // The press was for the panel, not for what lies under it (a shop offer
    // would be bought, a squad member picked for a swap).
    engine::EventSystem::Instance().ConsumePress();
    if (LongClickTooltipManager::Instance)
        LongClickTooltipManager::Instance->ShowTooltipPanel(gameObject());
    else
        LongClickTooltipManager::WarnMissing();
}
