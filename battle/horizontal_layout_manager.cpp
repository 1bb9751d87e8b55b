/*
 * Keeps a list of members and sets their local positions from index, spacing and alignment.
 * Additions go through Place, which picks the index, and then UpdateLayout, which moves every
 * member. With keepsPlaces a removal only empties its slot in objects and notes the leaver at the
 * same index of leftBy_, so the two vectors must stay in step; leftBy_ is resized to match before
 * it is searched or written.
 */
#include "battle/horizontal_layout_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"

engine::GameObject& HorizontalLayoutManager::AddObject(const engine::Template& prefab) {
    engine::GameObject& obj = engine::Instantiate(prefab, &transform());
    Place(obj);
    UpdateLayout();
    return obj;
}

void HorizontalLayoutManager::Place(engine::GameObject& obj) {
    if (keepsPlaces) {
        leftBy_.resize(objects.size());
        auto own = std::find_if(leftBy_.begin(), leftBy_.end(),
                                [&obj](const auto& o) { return o == &obj; });
        size_t at = static_cast<size_t>(own - leftBy_.begin());
        // With no remembered place, or one that is taken, the first empty slot is used. If there
        // is none, at equals the size and the object is appended below.
        if (own == leftBy_.end() || objects[at]) {
            auto empty = std::find_if(objects.begin(), objects.end(),
                                      [](const auto& o) { return !o; });
            at = static_cast<size_t>(empty - objects.begin());
        }
        if (at < objects.size()) {
            objects[at] = &obj;
            // The former owner loses its claim once the slot is filled.
            leftBy_[at] = {};
            return;
        }
    }
    objects.emplace_back(&obj);
}

void HorizontalLayoutManager::AddExistingObject(engine::GameObject& obj) {
    engine::Log::Info("Adding existing object: " + obj.name());
    Place(obj);
    UpdateLayout();
}

void HorizontalLayoutManager::RemoveObject(const engine::GameObject& obj) {
    auto it = std::find_if(objects.begin(), objects.end(),
                           [&obj](const engine::Ref<engine::GameObject>& o) { return o == &obj; });
    if (it == objects.end()) return;
    if (keepsPlaces) {
        leftBy_.resize(objects.size());
        leftBy_[static_cast<size_t>(it - objects.begin())] = *it;
        *it = {};
        return;  // the others stay where they lie
    }
    objects.erase(it);
    UpdateLayout();
}

void HorizontalLayoutManager::RemoveAllChildren(bool shrink) {
    for (const auto& obj : objects) {
        if (!obj) continue;
        if (shrink)
            StartRoutine(ShrinkAndDestroy(obj));
        else
            engine::Destroy(obj.Get());
    }
    // The shrinking routines hold their own references, so the list can be emptied while they run.
    objects.clear();
    leftBy_.clear();
    UpdateLayout();
}

void HorizontalLayoutManager::RemoveLastObject() {
    if (objects.empty()) return;
    // With keepsPlaces this may be an empty slot; then only the slot goes.
    engine::Ref<engine::GameObject> last = objects.back();
    objects.pop_back();
    if (leftBy_.size() > objects.size()) leftBy_.resize(objects.size());
    if (last) engine::Destroy(last.Get());
    UpdateLayout();
}

void HorizontalLayoutManager::SetSpacing(float newSpacing) {
    spacing = newSpacing;
    UpdateLayout();
}

engine::GameObject* HorizontalLayoutManager::GetObjectAt(int index) const {
    // A negative index becomes a very large size_t, so at() throws for it as well.
    return objects.at(static_cast<size_t>(index)).Get();
}

void HorizontalLayoutManager::UpdateLayout() {
    const int n = Count();
    if (n == 0) return;
    // Three members at spacing 2 give width 4: Left places them at 0, 2, 4, Center at -2, 0, 2 and
    // Right at -4, -2, 0. Empty slots count, so they hold their gap.
    const float width = spacing * static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* obj = objects[static_cast<size_t>(i)].Get();
        if (!obj) continue;
        const float along = spacing * static_cast<float>(i);
        float x = 0;
        switch (alignment) {
            case Alignment::Left:
                x = along;
                break;
            case Alignment::Center:
                x = along - width / 2;
                break;
            case Alignment::Right:
                x = along - width;
                break;
        }
        obj->transform().SetLocalPosition({x, 0, 0});
    }
}

engine::Routine HorizontalLayoutManager::ShrinkAndDestroy(engine::Ref<engine::GameObject> obj) {
    if (!obj) co_return;
    const engine::Vec3 initialScale = obj->transform().localScale();
    float elapsed = 0;
    while (elapsed < kShrinkDuration) {
        elapsed += engine::Time::deltaTime();
        const float t = std::min(elapsed / kShrinkDuration, 1.0f);
        // Scaled from the initial size each time, so the steps do not compound.
        obj->transform().SetLocalScale(initialScale * (1 - t));
        co_await engine::NextFrame();
        if (!obj) co_return;
    }
    // Reached zero in the last step; gone one frame later.
    engine::Destroy(obj.Get());
}
