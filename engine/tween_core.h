#pragma once
// Internals shared by the tween engine's sources. Game code uses engine/tween.h.
#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/tween.h"

namespace engine {

// State behind a Tween handle. Its timeline runs from 0 to delay + loops * LoopDuration().
class TweenCore {
  public:
    enum class State { Alive, Finishing, Dead };

    virtual ~TweenCore() = default;

    // Options.
    Ease ease = Ease::OutQuad;
    double delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::string id;
    const void* target = nullptr;
    std::shared_ptr<LifeToken> link;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // Playback.
    State state = State::Alive;
    bool completed = false;
    bool paused = false;
    bool started = false;  // start values have been read
    bool nested = false;   // owned by a sequence, which drives it
    bool frozen = false;   // its sequence is running, so options may no longer change
    double position = 0;   // seconds into the timeline, delay included

    virtual bool IsSequence() const { return false; }
    virtual double LoopDuration() = 0;
    double TotalLength();
    bool Finite() const { return loops >= 0; }
    bool LinkDead() const { return link && !link->alive; }

    // Moves to `pos` on the timeline and applies the value there. Returns true when that is the
    // end of a finite timeline. endOfPass: a position on a loop boundary counts as the end of
    // the earlier loop rather than the start of the next.
    bool Goto(double pos, bool callbacks, bool endOfPass = false);
    // Back to the start values and position 0; no callbacks.
    virtual void Rewind();

    // UpdateAll's step; completes the tween when it reaches its end.
    void Advance(double dt);
    // Stops silently.
    void Kill();
    // Jumps to the end, then completes.
    void Finish(bool callbacks);

    // Drops the callbacks once the tween is gone, so a callback holding its own handle does not
    // keep the tween alive forever.
    virtual void Release();

  protected:
    // Reads the start values.
    virtual void Begin() {}
    // Applies the value at `local` seconds into loop number `pass`.
    virtual void Seek(long long pass, double local, bool callbacks) = 0;
    virtual void KillChildren() {}
    bool PassForward(long long pass) const {
        return loopType == LoopType::Restart || pass % 2 == 0;
    }

  private:
    void CompleteNow();
};

// The duration to use for `seconds`: negative (or NaN) becomes 0, with a warning.
double ValidTweenDuration(float seconds);
// Adds a new tween to the list UpdateAll drives.
void RegisterTween(std::shared_ptr<TweenCore> tween);
// Something died or moved into a sequence; the list is tidied once no update is running.
void MarkTweensDirty();

// Held while tween code may run callbacks; dead tweens are dropped when the last one ends.
class TweenBusy {
  public:
    TweenBusy();
    ~TweenBusy();
    TweenBusy(const TweenBusy&) = delete;
    TweenBusy& operator=(const TweenBusy&) = delete;
};

}  // namespace engine
