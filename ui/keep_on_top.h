#pragma once
#include "engine/component.h"
#include "engine/transform.h"

// Keeps its object the last child of its parent, so it draws over whatever
// is put into the parent after it (a card dropped into a slot).
class KeepOnTop : public engine::Component {
protected:
    void LateUpdate() override {
        engine::Transform* parent = transform().parent();
        if (parent && transform().GetSiblingIndex() != parent->childCount() - 1)
            transform().SetAsLastSibling();
    }
};
