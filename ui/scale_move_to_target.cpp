/*
 * Lets the row's layout work out where the widget stands as its last child, then takes it out
 * again, centres it on the screen and runs a sequence: wait, fly and shrink together, rejoin the
 * row. onFlightStart runs inside TriggerAnimation, before the sequence is built.
 */
#include "ui/scale_move_to_target.h"

#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/transform_tweens.h"
#include "engine/tween.h"
#include "engine/tween_sequence.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

void ScaleMoveToTarget::TriggerAnimation() {
    engine::GameObject* row = engine::World::Instance().FindWithTag(kRowTag);
    if (!row) {
        engine::Log::Error(
            "EnhancerParent not found! Tag the enhancer row's object \"EnhancerList\".");
        return;
    }
    auto& widget = transform();
    auto& rowTransform = row->transform();
    // Counted in the row as its last child, the widget's place there is the end point.
    widget.SetParent(&rowTransform);
    widget.SetAsLastSibling();
    // Rebuilt at once, as the position read next must already be the one the layout gives the
    // widget.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Of(*row));
    const engine::Vec3 end = widget.position();

    // Out of the row, the widget is no longer placed by the row's layout, which would work against
    // the flight.
    widget.SetParent(rowTransform.root());
    widget.SetPosition({static_cast<float>(engine::Screen::width()) * 0.5f,
                        static_cast<float>(engine::Screen::height()) * 0.5f, 0});
    widget.SetLocalScale({2, 2, 2});
    if (onFlightStart) onFlightStart();

    engine::Transform* self = &widget;
    engine::Transform* target = &rowTransform;
    auto sequence = engine::Tweens::NewSequence();
    // By default 0.5 seconds of waiting and 0.25 of flight, 0.75 in all; the joined scale runs
    // beside the move and adds no time.
    sequence.Append(engine::TransformTweens::Scale(widget, 2.0f, 0))
        .AppendInterval(delayAtCenter)
        .Append(engine::TransformTweens::Move(widget, end, animationTime)
                    .SetEase(engine::Ease::InOutQuad))
        .Join(engine::TransformTweens::Scale(widget, 1.0f, animationTime)
                  .SetEase(engine::Ease::InOutQuad))
        .OnComplete([self, target] {
            // Made the last child again on landing, so it also stands behind widgets that joined
            // the row during the flight.
            self->SetParent(target);
            self->SetAsLastSibling();
            self->SetLocalScale({1, 1, 1});
            self->SetLocalPosition({0, 0, 0});
        });
    sequence.SetLink(gameObject());
}
