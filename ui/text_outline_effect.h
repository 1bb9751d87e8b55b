#pragma once
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/text.h"

// Rings the glyphs of the label on its object in opaque black, drawn behind
// them, so the text reads over any picture. Follows the label's text changes
// while enabled.
class TextOutlineEffect : public engine::Component {
public:
    // The label on the same object, taken at creation.
    engine::Ref<engine::Text> text;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTextChanged(engine::Text& changed);

    int listener_ = 0;
};
