#pragma once
#include <functional>
#include <memory>

#include "engine/tween.h"

namespace engine {

// Tweens and callbacks laid out on one timeline that plays as a single tween. Build it before
// it starts (at the first UpdateAll after its creation, or after its delay). Tweens added to it
// must be new (never updated); the sequence then owns and drives them.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // Alongside the element appended or inserted last, starting when it starts.
    Sequence& Join(const Tween& tween);
    // At `time` seconds from the start of the sequence.
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // The timeline plays linearly; ease the tweens inside instead.
    Sequence& SetEase(Ease) = delete;

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int n, LoopType type = LoopType::Restart) {
        Tween::SetLoops(n, type);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& SetId(std::string id) {
        Tween::SetId(std::move(id));
        return *this;
    }
    Sequence& SetTarget(const void* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetLink(const Object& owner) {
        Tween::SetLink(owner);
        return *this;
    }
    Sequence& SetUpdate(bool ignoreTimeScale) {
        Tween::SetUpdate(ignoreTimeScale);
        return *this;
    }

  private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    class Core;
    Core* Building() const;

    friend class Tweens;
};

}  // namespace engine
