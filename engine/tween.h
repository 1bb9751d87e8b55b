#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ease.h"
#include "engine/math.h"

namespace engine {

class Object;
class Sequence;
class TweenCore;

enum class LoopType {
    Restart,  // every loop plays from the start value to the end value
    Yoyo,     // odd loops play backwards
};

// Handle to a running tween or sequence. Cheap to copy; every copy controls the same tween.
// A default handle, or one whose tween has finished, is inactive and ignores every call.
// The setters return the handle so options chain after creation.
class Tween {
  public:
    Tween() = default;

    // Options. A tween inside a sequence keeps them fixed once the sequence starts.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // n = -1 loops forever; 0 counts as 1.
    Tween& SetLoops(int n, LoopType type = LoopType::Restart);
    // Fires once when the tween reaches its end or is completed; never when it is killed.
    Tween& OnComplete(std::function<void()> callback);
    // Fires after every step that moved the value.
    Tween& OnUpdate(std::function<void()> callback);
    Tween& SetId(std::string id);
    Tween& SetTarget(const void* target);
    // The tween is killed silently once `owner` is destroyed.
    Tween& SetLink(const Object& owner);
    // true: advance by unscaled time, so a time scale of 0 does not stop it.
    Tween& SetUpdate(bool ignoreTimeScale);

    // False once the tween has completed or been killed.
    bool IsActive() const;
    bool IsPlaying() const;
    // True only when the tween ran (or was sent) to its end, not when it was killed.
    bool IsComplete() const;
    // Seconds played past the delay, loops included.
    float Elapsed() const;
    // Length without the delay; infinite for a tween that loops forever.
    float Duration(bool includeLoops = true) const;

    // Stops the tween where it is; with complete=true it jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end and fires OnComplete. A sequence skips the callbacks it jumps over
    // unless withCallbacks (the tweens inside still fire their OnComplete). A tween that loops
    // forever ends its current loop.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();
    // Back to the start values, delay included, and playing.
    void Restart();

  protected:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    // The core when it may be driven on its own (live and not inside a sequence).
    TweenCore* Controllable() const;

    std::shared_ptr<TweenCore> core_;

    friend class Tweens;
    friend class Sequence;
};

// Creation and global control of tweens. UpdateAll is called once per frame by the main loop;
// a tween created during a frame is first advanced by the next UpdateAll after its creation.
class Tweens {
  public:
    // The start value is read through `getter` when the tween starts (after its delay).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                    float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);

    // Swings around the start value by `punch`, `vibrato` swings per second, the back swings
    // scaled by `elasticity` (0..1); ends exactly on the start value.
    static Tween Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                       float duration, int vibrato = 10, float elasticity = 1);
    // Random offsets up to `strength` per axis, `vibrato` per second, each turning from the last
    // by 180 degrees give or take `randomness`; ends exactly on the start value.
    static Tween Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);

    // Calls `callback` once after `delay` seconds.
    static Tween DelayedCall(float delay, std::function<void()> callback,
                             bool ignoreTimeScale = false);

    // An empty sequence (see engine/tween_sequence.h).
    static Sequence NewSequence();

    // Advances every live tween by Time::deltaTime() (or the unscaled delta).
    static void UpdateAll();

    // The Kill* functions return how many tweens they stopped; complete=true sends them to
    // their end first. Tweens inside sequences are not matched on their own.
    static int KillAll();
    static int KillTarget(const void* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int RestartById(std::string_view id);
    static bool IsTweening(const void* target);
    // Live tweens driven by UpdateAll (sequences count once).
    static int ActiveCount();
    // Real seconds until a tween must be advanced: 0 while one moves, the
    // rest of its delay while one waits to start, infinity when none is live.
    static double SecondsUntilDue();
};

}  // namespace engine
