/*
 * Keeps a chosen index into the options, shows that option in the caption, and builds the open
 * list on demand. A click runs Show, which puts a blocker and the list directly under the canvas
 * and holds both by Ref; a click on a row goes through SetValue and then Hide, while one on the
 * blocker only hides. Both objects live outside the dropdown's own branch, so disabling or
 * destroying it has to call Hide.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world.h"

namespace engine {

void Dropdown::SetValue(int v) {
    Set(v, true);
}

void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
    // With three options, 7 is stored as 2 and -1 as 0. An empty list is handled apart, since
    // clamp needs an upper bound no lower than its lower one.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and may have shrunk since value_ was set, so an index past its end blanks
    // the caption instead of reading beyond the vector.
    const OptionData* o =
        value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = captionText.Get()) t->text = o ? o->text : std::string{};
    if (UiImage* img = captionImage.Get()) {
        img->SetSprite(o ? o->spriteName : std::string{});
        img->SetEnabled(o && !o->spriteName.empty());
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) Show();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

GameObject& Dropdown::BuildItem(int index, Transform& parent, float height) {
    const std::string& label = options[static_cast<size_t>(index)].text;
    GameObject* item = nullptr;
    if (itemTemplate) {
        item = &Instantiate(itemTemplate, &parent);
        if (Text* t = item->GetComponentInChildren<Text>()) t->text = label;
    } else {
        item = &GameObject::Create("Item " + std::to_string(index) + ": " + label, &parent);
        item->AddComponent<UiImage>().color = itemColor;
        GameObject& textObject = GameObject::Create("Label", &item->transform());
        RectTransform& trt = RectTransform::Of(textObject);
        trt.FillParent();
        trt.SetOffsetMin({height * 0.25f, 0});
        Text& t = textObject.AddComponent<Text>();
        t.text = label;
        t.color = itemTextColor;
        t.alignment = TextAnchor::MiddleLeft;
        t.wrap = false;
        t.raycastTarget = false;
        Text* caption = captionText.Get();
        t.font = caption ? caption->font : t.font;
        t.fontSize = itemFontSize > 0 ? itemFontSize : (caption ? caption->fontSize : t.fontSize);
    }
    RectTransform& rt = RectTransform::Of(*item);
    // Anchored to the list's top edge and stretched across it, so a zero sizeDelta.x means full
    // width; at height 30, item 2 starts at -60.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, height};
    rt.SetAnchoredPosition({0, -height * static_cast<float>(index)});
    Button* button = item->GetComponent<Button>();
    if (!button) button = &item->AddComponent<Button>();
    Ref<Dropdown> self(this);
    button->onClick.AddListener([self, index] {
        if (Dropdown* d = self.Get()) {
            // Listeners of onValueChanged run while the list is still open. Picking the current
            // option raises no event, yet Hide still closes the list.
            d->SetValue(index);
            d->Hide();
        }
    });
    return *item;
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    RectTransform& own = RectTransform::Of(gameObject());
    Canvas* canvas = own.canvas();
    if (!canvas) return;
    Transform& root = canvas->transform();
    // Where the dropdown's lower edge is, in the canvas's units.
    auto corners = own.GetWorldCorners();
    // Converting the corners to canvas space takes out the canvas's own scale, so the lengths
    // below can serve as sizes for its children.
    Vec3 bl = root.InverseTransformPoint(corners[0]);
    Vec3 br = root.InverseTransformPoint(corners[3]);
    Vec3 tl = root.InverseTransformPoint(corners[1]);
    float width = (br - bl).Length();
    float height = itemHeight > 0 ? itemHeight : (tl - bl).Length();

    BuildScope scope;
    Ref<Dropdown> self(this);
    // Fills the canvas with an image of zero alpha, which keeps raycastTarget on and so can catch
    // clicks outside the list.
    GameObject& blocker = GameObject::Create("Blocker", &root);
    RectTransform::Of(blocker).FillParent();
    blocker.AddComponent<UiImage>().color = {0, 0, 0, 0};
    Button& close = blocker.AddComponent<Button>();
    close.transition = Transition::None;
    close.onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    GameObject& list = GameObject::Create("Dropdown List", &root);
    RectTransform& lrt = RectTransform::Of(list);
    lrt.pivot = {0, 1};
    lrt.sizeDelta = {width, height * static_cast<float>(options.size())};
    // The canvas's centre is the anchor point of its centre-anchored children.
    lrt.SetAnchoredPosition(bl.xy());
    list.AddComponent<UiImage>().color = listColor;
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        BuildItem(i, list.transform(), height);
    blocker_ = &blocker;
    list_ = &list;
}

void Dropdown::Hide() {
    if (GameObject* l = list_.Get()) Destroy(l);
    if (GameObject* b = blocker_.Get()) Destroy(b);
    // IsExpanded reads list_, so after this reset Show can open a new list at once.
    list_.Reset();
    blocker_.Reset();
}

}  // namespace engine
