#pragma once
#include "engine/component.h"

namespace engine {

class GameObject;

// Fades and locks a whole branch of the screen: alpha multiplies every graphic
// below, interactable=false disables the controls below, blocksRaycasts=false
// lets the pointer pass through. Nested groups combine unless a group ignores
// its parents.
class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined values of the enabled groups on `g` and above it.
    static float AlphaAt(const GameObject& g);
    static bool InteractableAt(const GameObject& g);
    static bool BlocksRaycastsAt(const GameObject& g);
};

}  // namespace engine
