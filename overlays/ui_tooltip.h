#pragma once
#include <string>

#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/render/sprite.h"

// On a screen element (an enhancer widget, an icon): shows the scene's tooltip
// while the pointer is over it. An enhancer widget speaks for itself; any
// other element shows its two terms.
class UITooltip : public engine::Component,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
public:
    std::string tooltipTitle = "Default tooltip title";
    std::string tooltipText = "Default tooltip text";

    // The element whose tooltip shows, shared by every UITooltip: entering it
    // again changes nothing, and only its own exit hides the tooltip.
    static inline engine::Ref<engine::GameObject> currentTooltipObject;

    // The colour `sprite`'s texture shows most; white when there is no sprite
    // (an error), when its pixels cannot be read (a warning) or when none is
    // opaque.
    static std::string GetDominantColorHex(const engine::Sprite* sprite);

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

protected:
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }

private:
    void Release();
};
