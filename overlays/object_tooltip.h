#pragma once
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

// On a world object with a collider that carries a Skill (a combatant's intent
// or status icon): shows the skill's name and description while the mouse is
// over it, tinted like its icon. Other icons say what they are by overriding
// Describe().
class ObjectTooltip : public engine::Component,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler {
public:
    // The colour the renderer's sprite shows most: empty when the renderer or
    // its sprite is missing (an error; the tooltip keeps its colour), white
    // when the pixels cannot be read (a warning), black when none is opaque.
    static std::string GetDominantColorHex(engine::SpriteRenderer* renderer);

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

protected:
    struct Description {
        std::string title, text;  // in the player's language
        std::string hexColor;
    };
    // What the tooltip says now; nothing shows no tooltip.
    virtual std::optional<Description> Describe();

    // An icon that goes while the mouse is on it (a spent intent, a status that
    // wore off) takes its tooltip with it.
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    static inline const ObjectTooltip* shownBy_ = nullptr;
};
