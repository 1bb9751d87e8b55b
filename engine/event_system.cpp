/*
 * Turns the polled mouse state into pointer events once per frame. Process finds the object under
 * the pointer, updates the hover chain from it, then handles press, drag and release in that
 * order, all against that single hit. The press stores its targets in press_, clickTarget_ and
 * drag_, and the later frames send to those instead of searching again, so a drag keeps its object
 * after the pointer leaves it. Handlers share the one data_ record and may change it.
 */
#include "engine/event_system.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/game_object.h"
#include "engine/input.h"

namespace engine {
namespace {

// First object from `start` up the parent chain with a component of type H.
template <class H>
GameObject* HandlerUp(GameObject* start) {
    for (GameObject* g = start; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (!g->IsPendingDestroy() && g->GetComponent<H>()) return g;
    return nullptr;
}

// Calls `fn` on every live, enabled handler component of type H on `g`.
template <class H, class F>
void Execute(GameObject* g, F&& fn) {
    if (!g || g->IsPendingDestroy()) return;
    // GetComponents returns its own list, so a handler may add components to the object without
    // upsetting this loop.
    for (H* h : g->GetComponents<H>()) {
        // The handler interfaces don't derive from Component, so a dynamic_cast is needed to reach
        // the enabled state.
        auto* c = dynamic_cast<Component*>(h);
        if (c && !c->isActiveAndEnabled()) continue;
        fn(*h);
    }
}

}  // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem es;
    return es;
}

void EventSystem::AddRaycaster(UiRaycaster* r) {
    // A raycaster added twice is kept once, so RaycastAll doesn't list its hits twice.
    if (std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end())
        raycasters_.push_back(r);
}

void EventSystem::RemoveRaycaster(UiRaycaster* r) {
    std::erase(raycasters_, r);
}

void EventSystem::Reset() {
    // The raycasters and dragThreshold are left as they are: registrations outlast a reset.
    data_ = {};
    hovered_.clear();
    press_.Reset();
    clickTarget_.Reset();
    drag_.Reset();
    overUi_ = false;
    hasLast_ = false;
    pressConsumed_ = false;
}

void EventSystem::ConsumePress() {
    // The release checks this flag before it sends a click. OnPointerUp and a running drag are not
    // affected.
    data_.eligibleForClick = false;
    pressConsumed_ = true;
}

std::vector<UiRaycaster*> EventSystem::SortedRaycasters() const {
    // Sorts a copy, so raycasters_ keeps the registration order that stable_sort relies on for
    // ties.
    auto sorted = raycasters_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return a->SortOrder() > b->SortOrder(); });
    return sorted;
}

GameObject* EventSystem::RaycastTop(Vec2 screen, bool* isUi) {
    std::vector<GameObject*> hits;
    for (UiRaycaster* r : SortedRaycasters()) {
        hits.clear();
        r->Raycast(screen, hits);
        // The first raycaster with a hit decides; those sorted below it and the world colliders
        // are not asked.
        if (!hits.empty()) {
            if (isUi) *isUi = true;
            return hits.front();
        }
    }
    if (isUi) *isUi = false;
    // Without a main camera the world can't be hit, and the result is null.
    if (Camera* cam = Camera::main()) {
        Vec3 w = cam->ScreenToWorldPoint(screen);
        if (Collider2D* c = Physics2D::OverlapPoint(w.xy())) return &c->gameObject();
    }
    return nullptr;
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<GameObject*>& hits) {
    hits.clear();
    for (UiRaycaster* r : SortedRaycasters()) r->Raycast(screen, hits);
}

void EventSystem::UpdateHover(GameObject* hit) {
    // Holds the hit object first, then its ancestors. A null hit leaves it empty, so everything
    // hovered gets an exit.
    std::vector<GameObject*> chain;
    for (GameObject* g = hit; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        chain.push_back(g);
    auto inChain = [&](GameObject* g) {
        return std::find(chain.begin(), chain.end(), g) != chain.end();
    };
    // Exit what the pointer left, then enter what it reached.
    for (auto& r : hovered_)
        if (GameObject* g = r.Get(); g && !inChain(g))
            Execute<IPointerExitHandler>(g, [&](auto& h) { h.OnPointerExit(data_); });
    std::vector<GameObject*> old;
    for (auto& r : hovered_)
        if (r) old.push_back(r.Get());
    // Walks from the root down, so parents are entered before their children. Going from a panel
    // to a button inside it enters just the button, since the panel is already in the old chain.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (std::find(old.begin(), old.end(), *it) == old.end())
            Execute<IPointerEnterHandler>(*it, [&](auto& h) { h.OnPointerEnter(data_); });
    hovered_.clear();
    for (GameObject* g : chain) hovered_.emplace_back(g);
    data_.pointerEnter = hit;
}

void EventSystem::Process() {
    Vec2 pos = Input::mousePosition();
    // The first frame after a reset has no earlier position, so it reports no movement instead of
    // a jump from the origin.
    data_.delta = hasLast_ ? pos - lastPosition_ : Vec2{};
    data_.position = pos;
    lastPosition_ = pos;
    hasLast_ = true;
    data_.button = 0;

    bool isUi = false;
    GameObject* hit = RaycastTop(pos, &isUi);
    overUi_ = isUi;
    data_.pointerCurrentRaycast = hit;
    UpdateHover(hit);

    if (Input::GetMouseButtonDown(0)) {
        data_.pressPosition = pos;
        data_.eligibleForClick = true;
        pressConsumed_ = false;
        data_.dragging = false;
        GameObject* down = HandlerUp<IPointerDownHandler>(hit);
        Execute<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(data_); });
        GameObject* click = HandlerUp<IPointerClickHandler>(hit);
        // With no down handler in the chain, the click handler takes the press, so it still gets
        // OnPointerUp and shows up as pointerPress.
        press_ = down ? down : click;
        clickTarget_ = click;
        data_.pointerPress = press_.Get();
        GameObject* drag = HandlerUp<IBeginDragHandler>(hit);
        // An object that implements just IDragHandler can be dragged too; it simply gets no
        // OnBeginDrag.
        if (!drag) drag = HandlerUp<IDragHandler>(hit);
        drag_ = drag;
        data_.pointerDrag = drag;
    }

    if (Input::GetMouseButton(0) && drag_) {
        // Measured from where the press began, not per frame, so slow movement adds up. With the
        // default of 10, a press at (100, 100) becomes a drag at (106, 108), where the distance is
        // exactly 10.
        if (!data_.dragging && (pos - data_.pressPosition).Length() >= dragThreshold) {
            data_.dragging = true;
            Execute<IBeginDragHandler>(drag_.Get(), [&](auto& h) { h.OnBeginDrag(data_); });
            if (press_.Get() != drag_.Get()) {
                // The press turns into a drag of another object: no click.
                Execute<IPointerUpHandler>(press_.Get(), [&](auto& h) { h.OnPointerUp(data_); });
                data_.eligibleForClick = false;
                press_.Reset();
                clickTarget_.Reset();
                data_.pointerPress = nullptr;
            }
        }
        // Also runs in the frame the drag begins, so OnBeginDrag comes before the first OnDrag. A
        // pointer held still sends none.
        if (data_.dragging && (data_.delta.x != 0 || data_.delta.y != 0))
            Execute<IDragHandler>(drag_.Get(), [&](auto& h) { h.OnDrag(data_); });
    }

    if (Input::GetMouseButtonUp(0)) {
        Execute<IPointerUpHandler>(press_.Get(), [&](auto& h) { h.OnPointerUp(data_); });
        // A click needs the same handler under the pointer at press and at release, so sliding
        // from one button to another clicks neither.
        GameObject* clickNow = HandlerUp<IPointerClickHandler>(hit);
        if (data_.eligibleForClick && clickTarget_ && clickNow == clickTarget_.Get())
            Execute<IPointerClickHandler>(clickNow, [&](auto& h) { h.OnPointerClick(data_); });
        if (data_.dragging) {
            // The drop target is told before the dragged object's OnEndDrag, while
            // data_.pointerDrag is still set for it to read.
            GameObject* drop = HandlerUp<IDropHandler>(hit);
            Execute<IDropHandler>(drop, [&](auto& h) { h.OnDrop(data_); });
            Execute<IEndDragHandler>(drag_.Get(), [&](auto& h) { h.OnEndDrag(data_); });
        }
        // Cleared after the handlers above have run, since they read these fields.
        data_.dragging = false;
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
        data_.pointerDrag = nullptr;
        press_.Reset();
        clickTarget_.Reset();
        drag_.Reset();
    }
}

}  // namespace engine
