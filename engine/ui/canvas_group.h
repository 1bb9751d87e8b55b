#pragma once
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class GameObject;

// Fades and locks a whole branch of the screen: alpha multiplies every graphic
// below, tint multiplies their colour (a dimmed branch stays opaque), interactable=false disables the controls below, blocksRaycasts=false
// lets the pointer pass through. Nested groups combine unless a group ignores
// its parents.
class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha = 1;
    Color tint{1, 1, 1, 1};
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    // Keeps this branch's colours when a group above tints it (a label that
    // must stay legible on a dimmed control).
    bool ignoreParentTint = false;

    // Combined values of the enabled groups on `g` and above it.
    static float AlphaAt(const GameObject& g);
    static Color TintAt(const GameObject& g);
    static bool InteractableAt(const GameObject& g);
    static bool BlocksRaycastsAt(const GameObject& g);
};

}  // namespace engine
