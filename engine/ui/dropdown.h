#pragma once
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;
class UiImage;

// A choice among texts: shows the chosen option in its caption; a click opens
// a list of the options below it, on top of everything in its canvas. Picking
// one sets the value and closes the list; a click anywhere else closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string spriteName;  // shown in captionImage when set
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<UiImage> captionImage;
    UiEvent<int> onValueChanged;

    // The look of the list: each item is a plain row (itemHeight high, the
    // dropdown's own height when 0) unless itemTemplate is set, whose first
    // label gets the option's text.
    float itemHeight = 0;
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1};
    int itemFontSize = 0;  // 0: the caption's size
    Template itemTemplate;

    int value() const { return value_; }
    // Clamped to the options; reports a change.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Puts the chosen option into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list (its children are the items, in option order), else null.
    GameObject* list() const { return list_.Get(); }

    void OnPointerClick(PointerEventData&) override;

protected:
    void Start() override {
        Selectable::Start();
        RefreshShownValue();
    }
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

private:
    void Set(int v, bool notify);
    GameObject& BuildItem(int index, Transform& parent, float height);
    int value_ = 0;
    Ref<GameObject> list_, blocker_;
};

}  // namespace engine
