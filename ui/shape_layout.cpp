/*
 * Calls layout only when the parent's size differs from the last one handled; the initial -1 by -1
 * matches no real size, so the first call goes through.
 */
#include "ui/shape_layout.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

void ShapeLayout::Apply() {
    const engine::RectTransform* parent = engine::RectTransform::Of(gameObject()).parentRect();
    if (!parent || !layout) return;
    const engine::Vec2 size = parent->size();
    if (size == laidOutFor_) return;
    laidOutFor_ = size;
    layout(size);
}
