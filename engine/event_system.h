#pragma once
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position;       // screen pixels, origin lower-left
    Vec2 delta;          // movement since the last frame
    Vec2 pressPosition;  // where the press began
    int button = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    GameObject* pointerEnter = nullptr;  // object under the pointer
    GameObject* pointerPress = nullptr;  // object that took the press
    GameObject* pointerDrag = nullptr;   // object being dragged
    GameObject* pointerCurrentRaycast = nullptr;
};

// Handlers a component implements to receive pointer events. An event goes to
// the first object up the parent chain of the hit object that handles it.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData&) = 0;
};

// Something on screen that the pointer can hit, for the UI canvas: returns the
// objects under a screen point, topmost first.
class UiRaycaster {
public:
    virtual ~UiRaycaster() = default;
    virtual void Raycast(Vec2 screen, std::vector<GameObject*>& hits) = 0;
    // Higher sorts first when several canvases overlap.
    virtual int SortOrder() const { return 0; }
};

// Routes the pointer (mouse button 0 or the first touch) to the topmost UI
// element under it, else to the world collider under it.
class EventSystem {
public:
    static EventSystem& Instance();

    void AddRaycaster(UiRaycaster* r);
    void RemoveRaycaster(UiRaycaster* r);

    // Once per frame, after input is read and before the updates.
    void Process();
    void Reset();

    // The topmost object under a screen point: UI first, then world colliders.
    GameObject* RaycastTop(Vec2 screen, bool* isUi = nullptr);
    // Every UI element under a screen point, topmost first.
    void RaycastAll(Vec2 screen, std::vector<GameObject*>& hits);
    bool IsPointerOverUI() const { return overUi_; }
    // The running press has done its work elsewhere (a long press): no click
    // follows it, and whoever reads the press can ask until the next one begins.
    void ConsumePress();
    bool PressConsumed() const { return pressConsumed_; }
    const PointerEventData& pointer() const { return data_; }

    // Movement in pixels before a press becomes a drag.
    float dragThreshold = 10;

private:
    // The raycasters, the top sort order first (equal ones in registration order).
    std::vector<UiRaycaster*> SortedRaycasters() const;
    void UpdateHover(GameObject* hit);
    std::vector<UiRaycaster*> raycasters_;
    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;  // enter chain, hit object first
    Ref<GameObject> press_, clickTarget_, drag_;
    Vec2 lastPosition_;
    bool overUi_ = false;
    bool hasLast_ = false;
    bool pressConsumed_ = false;
};

}  // namespace engine
