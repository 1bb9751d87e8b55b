#pragma once
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Graphic;

// Base of the controls: whether it takes input, and the colour its target
// graphic takes in each state (normal, highlighted under the pointer, pressed,
// disabled), faded over fadeDuration of unscaled time. It is interactable only
// when `interactable` is set and no canvas group above says otherwise.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted; the first graphic on the object when unset.
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    // Whether what stands on `object` answers the pointer: true without a
    // control there, else that control's IsInteractable().
    static bool TakesInputAt(const GameObject& object);
    State currentState() const;
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    void OnPointerEnter(PointerEventData&) override { inside_ = true; }
    void OnPointerExit(PointerEventData&) override { inside_ = false; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override { down_ = false; }

protected:
    void Awake() override;
    // Looks for the target graphic again (it may be added after the control).
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The tint of the state, at once.
    void ApplyState(bool instant);

private:
    Color from_{1, 1, 1, 1}, to_{1, 1, 1, 1};
    float fade_ = 1;  // 0..1 of the way from `from_` to `to_`
    bool inside_ = false, down_ = false;
    bool applied_ = false;
};

}  // namespace engine
