#pragma once
#include <vector>

#include "core/enhancer_data.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/ui/rect_transform.h"

class Enhancer;

// The battle's enhancer bar, built once at the set-up from the run's collected
// kinds, and the test whether the player holds a kind.
class EnhancerManager : public engine::SceneSingleton<EnhancerManager> {
public:
    // Set in the scene.
    engine::Ref<engine::RectTransform> enhancerParent;
    engine::Template enhancerObj;  // carries an Enhancer
    // Test set-up: the bar shows the catalogue's first record alone.
    bool isTest = false;

    // The bar's widgets in bar order (the catalogue's, not the order of gain).
    std::vector<engine::Ref<Enhancer>> enhancers;

    // One widget per catalogue record whose kind the run holds, so a kind
    // gained twice shows and acts once. Widgets made before stay where they are.
    void Init();
    // The first widget of that kind, or null when none is held.
    Enhancer* HasEnhancerItem(EnhancerData::EnhancerItem item) const;
};
