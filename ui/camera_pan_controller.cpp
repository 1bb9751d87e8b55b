#include "ui/camera_pan_controller.h"

#include "engine/camera.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/input.h"

namespace {

bool Pressed() {
    return engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(2);
}
bool Held() {
    return engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(2);
}
bool Released() {
    return engine::Input::GetMouseButtonUp(0) || engine::Input::GetMouseButtonUp(2);
}

}  // namespace

void CameraPanController::CentreMainCameraOn(float squadX) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    auto* pan = cam->gameObject().GetComponent<CameraPanController>();
    engine::Transform& t = cam->transform();
    engine::Vec3 p = t.position();
    p.x = pan ? pan->CentreFor(squadX) : squadX + kSquadLead;
    t.SetPosition(p);
}

void CameraPanController::Update() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const bool overUi = engine::EventSystem::Instance().IsPointerOverUI();
    const engine::Vec2 pointer = engine::Input::mousePosition();

    if (Pressed() && !overUi && !(inputBlocked && inputBlocked())) {
        dragOrigin_ = cam->ScreenToWorldPoint(pointer);
        isDragging_ = true;
    }
    if (Held() && isDragging_ && !overUi) {
        engine::Transform& t = cam->transform();
        engine::Vec3 p = t.position();
        p.x += (dragOrigin_.x - cam->ScreenToWorldPoint(pointer).x) * panSpeed;
        t.SetPosition(p);
        // Measured again after the move, before the clamp: the grabbed point
        // stays under the pointer, and past a limit the camera waits there.
        dragOrigin_ = cam->ScreenToWorldPoint(pointer);
        p.x = Clamp(p.x);
        t.SetPosition(p);
    }
    // Wherever the button comes up, the drag is over: a release over the
    // interface must not leave the map following a pointer that is up.
    if (Released()) isDragging_ = false;
}
