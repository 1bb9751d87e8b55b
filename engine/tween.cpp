/*
 * Runs tweens: makers put a shared core in one registry, UpdateAll advances the live ones by the
 * frame's step, and Goto turns a position into a loop pass and a time within it for Seek to apply.
 * Handles share the core, so they can still be queried after the tween ends. Death only marks a
 * core and sets the dirty flag; the list is compacted when the outermost TweenBusy scope closes.
 * The steps come from Time, so Time::BeginFrame has to run before UpdateAll.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/tween_core.h"

namespace engine {
namespace {

// Frame steps are floats, so 50 steps of 1/50 s sum to a hair under 1 s; a tween that ends
// within this much of its end ends on that frame instead of one frame late.
constexpr double kEndTolerance = 1e-5;

// The list of tweens with its guards: busy counts open TweenBusy scopes, dirty asks for a Compact
// once that count is back to 0, and updating refuses an UpdateAll inside another.
struct Registry {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    int busy = 0;
    bool dirty = false;
    bool updating = false;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

// Drops dead tweens and those now owned by a sequence. Only runs when no tween code is on the
// stack, so no callback being run can be released.
void Compact() {
    Registry& reg = Reg();
    // Cleared before the releases below, so a kill made by a destructor there can mark the list
    // dirty again and get its own Compact.
    reg.dirty = false;
    std::vector<std::shared_ptr<TweenCore>> dropped;
    // Stable, so the survivors keep their creation order, which is the order UpdateAll runs them
    // in.
    auto keep = std::stable_partition(reg.tweens.begin(), reg.tweens.end(), [](const auto& t) {
        return t->state != TweenCore::State::Dead && !t->nested;
    });
    for (auto it = keep; it != reg.tweens.end(); ++it) {
        // A nested tween leaves the list without Release, because its sequence still needs its
        // getter, setter and callbacks.
        if (!(*it)->nested) dropped.push_back(std::move(*it));
    }
    reg.tweens.erase(keep, reg.tweens.end());
    // Released after leaving the list: destroying a callback may run arbitrary destructors.
    for (auto& t : dropped) t->Release();
}

// A tween UpdateAll drives that is still running; kills it if its linked object died.
bool Live(TweenCore& t) {
    if (t.state != TweenCore::State::Alive || t.nested) return false;
    // Outside a TweenBusy scope the killed core stays listed until the next such scope closes.
    if (t.LinkDead()) {
        t.Kill();
        return false;
    }
    return true;
}

// Runs `action` on every live tween matching `match`; returns how many matched. Tweens created
// by callbacks on the way are not visited.
template <class Match, class Action>
int ForEachLive(Match match, Action action) {
    // The scope holds off Compact, so indexes stay right while the action runs callbacks. The list
    // may still grow and move its storage, which is why t points to the core and not to the slot.
    TweenBusy busy;
    auto& tweens = Reg().tweens;
    const size_t n = tweens.size();
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = tweens[i].get();
        if (!Live(*t) || !match(*t)) continue;
        action(*t);
        ++count;
    }
    return count;
}

// Blends from the value the getter returns at the start to a fixed end value, through the ease.
template <class T>
class ValueTween final : public TweenCore {
  public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration) {}

    double LoopDuration() override { return duration_; }

    void Release() override {
        TweenCore::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

  protected:
    // Read when the delay is over, not at creation, so a change made during the delay counts. A
    // restart keeps this first value.
    void Begin() override { start_ = getter_(); }

    void Seek(long long pass, double local, bool) override {
        if (!setter_) return;
        // A zero duration counts as already at its end, which also avoids dividing by 0.
        double x = duration_ > 0 ? local / duration_ : 1;
        // Flipped before easing, so a backward pass retraces the forward curve: 0.25 s into a 1 s
        // pass, x is 0.75.
        if (!PassForward(pass)) x = 1 - x;
        const float e = EaseValue(ease, static_cast<float>(x));
        // This form gives exactly start at e = 0 and exactly end at e = 1.
        setter_(start_ * (1 - e) + end_ * e);
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    double duration_;
};

// No value of its own: a delayed call is its delay plus the completion callback.
class EmptyTween final : public TweenCore {
  public:
    double LoopDuration() override { return 0; }

  protected:
    void Seek(long long, double, bool) override {}
};

template <class T>
std::shared_ptr<TweenCore> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter,
                                          T end, float duration) {
    // The null core makes an empty handle, whose option and control methods then do nothing.
    if (!getter || !setter) {
        Log::Warning("Tween needs a getter and a setter");
        return nullptr;
    }
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end,
                                                ValidTweenDuration(duration));
    RegisterTween(core);
    return core;
}

// Options can change until the tween's sequence starts.
TweenCore* Editable(const std::shared_ptr<TweenCore>& core) {
    if (!core || core->state != TweenCore::State::Alive) return nullptr;
    if (core->frozen) {
        Log::Warning("A tween inside a running sequence can't change");
        return nullptr;
    }
    return core.get();
}

}  // namespace

// ---- TweenCore ----

double TweenCore::TotalLength() {
    if (!Finite()) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: a delay of 1 and 3 loops of 2 s give 7.
    return delay + loops * LoopDuration();
}

// Moves to an absolute position, delay included, and returns true only on reaching a finite end
// without dying on the way. With delay 0.5 and 3 loops of 1 s, position 2.75 gives t = 2.25, so
// pass 2 at local 0.25. Completing is left to the caller.
bool TweenCore::Goto(double pos, bool callbacks, bool endOfPass) {
    const double d = LoopDuration();
    bool atEnd = false;
    if (Finite()) {
        const double total = delay + loops * d;
        if (pos >= total - kEndTolerance) {
            pos = total;
            atEnd = true;
        }
    }
    if (pos < 0) pos = 0;
    position = pos;
    double t = pos - delay;
    if (!started) {
        // Still in the delay: the position is kept, but the start value isn't read and onUpdate
        // doesn't run.
        if (t < -kEndTolerance && !atEnd) return false;
        // Must come before the pass is worked out, as an endless tween of length 0 has no passes
        // to count. With loops at 1 the second call finds it finite and at its end.
        if (!Finite() && d <= 0) {
            Log::Warning("A zero-length tween can't loop forever; playing it once");
            loops = 1;
            return Goto(pos, callbacks, endOfPass);
        }
        started = true;
        Begin();
    }
    if (t < 0) t = 0;

    long long pass = 0;
    double local = 0;
    if (atEnd) {
        // Set directly, because the division would give one pass too many at the end: 3 loops of 1
        // s at t = 3 would be pass 3, while the last is 2.
        pass = loops - 1;
        local = d;
    } else if (d > 0) {
        pass = static_cast<long long>(std::floor(t / d));
        local = std::clamp(t - pass * d, 0.0, d);
        // A boundary belongs to two passes, and Finish wants the end of the earlier one: t = 2
        // with d = 1 becomes pass 1 at local 1, not pass 2 at local 0.
        if (endOfPass && pass > 0 && local <= 1e-9) {
            --pass;
            local = d;
        }
    }
    Seek(pass, local, callbacks);
    // Code run by Seek may have killed this tween, and onUpdate must not follow its death.
    if (state == State::Dead) return false;
    if (onUpdate) {
        auto fn = onUpdate;  // the callback may replace itself
        fn();
        if (state == State::Dead) return false;
    }
    return atEnd;
}

void TweenCore::Rewind() {
    // A tween that hasn't started has written nothing, so there is nothing to put back. started
    // stays set, so Goto then holds the start value through the repeated delay.
    if (started) Seek(0, 0, false);
    position = 0;
}

void TweenCore::Advance(double dt) {
    if (state != State::Alive || paused) return;
    // Checked before Goto, so the setter isn't run for an object that is gone.
    if (LinkDead()) {
        Kill();
        return;
    }
    if (Goto(position + dt, true) && state == State::Alive) CompleteNow();
}

void TweenCore::Kill() {
    // Also ignores a tween that is finishing, so Finish can carry on to CompleteNow. A kill
    // doesn't run onComplete and leaves completed false.
    if (state != State::Alive) return;
    state = State::Dead;
    KillChildren();
    MarkTweensDirty();
}

// Jumps to the end and completes. The callbacks flag only reaches Seek: this tween's own onUpdate
// and onComplete run either way.
void TweenCore::Finish(bool callbacks) {
    if (state != State::Alive) return;
    state = State::Finishing;  // callbacks on the way can't kill or finish it twice
    double end = 0;
    if (Finite()) {
        end = TotalLength();
    } else {
        // An endless tween ends with its current pass: with no delay, d = 2 and position 5, two
        // passes are done and the end is 6.
        const double d = LoopDuration();
        const double t = position - delay;
        const double pass = t > 0 ? std::floor(t / d) : 0;
        end = delay + (pass + 1) * d;
    }
    Goto(end, callbacks, true);
    // Called whatever Goto returned, since Goto reports no end for an endless tween.
    CompleteNow();
}

void TweenCore::CompleteNow() {
    // Dead before the callback runs, so a Kill or Complete made from onComplete finds nothing left
    // to do.
    state = State::Dead;
    completed = true;
    KillChildren();
    MarkTweensDirty();
    if (onComplete) {
        // Moved to a local, so it runs at most once and outlives any Release during the call.
        auto fn = std::move(onComplete);
        onComplete = nullptr;
        fn();
    }
}

void TweenCore::Release() {
    // A callback may capture a handle to its own tween; dropping it breaks that ring of shared
    // pointers, which would otherwise keep the core alive.
    onComplete = nullptr;
    onUpdate = nullptr;
}

// ---- registry ----

double ValidTweenDuration(float seconds) {
    // NaN fails this test too and becomes 0.
    if (seconds >= 0) return seconds;
    Log::Warning("Tween duration can't be negative; using 0");
    return 0;
}

void RegisterTween(std::shared_ptr<TweenCore> tween) {
    Reg().tweens.push_back(std::move(tween));
}

void MarkTweensDirty() {
    Reg().dirty = true;
}

TweenBusy::TweenBusy() {
    ++Reg().busy;
}

TweenBusy::~TweenBusy() {
    Registry& reg = Reg();
    // Only the outermost scope compacts. A Kill inside an UpdateAll callback takes busy from 1 to
    // 2 and back to 1, so the list being walked stays in place.
    if (--reg.busy == 0 && reg.dirty) Compact();
}

// ---- Tween handle ----

TweenCore* Tween::Controllable() const {
    if (!core_ || core_->state != TweenCore::State::Alive) return nullptr;
    if (core_->nested) {
        Log::Warning("A tween inside a sequence is controlled by its sequence");
        return nullptr;
    }
    // May kill the tween on the spot if its linked object has died, so the control call then does
    // nothing.
    if (!Live(*core_)) return nullptr;
    return core_.get();
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Editable(core_)) {
        if (c->IsSequence()) {
            Log::Warning("A sequence has no ease");
        } else {
            c->ease = ease;
        }
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = Editable(core_)) {
        // Written as a negated test so that NaN is caught as well.
        if (!(seconds >= 0)) {
            Log::Warning("Tween delay can't be negative; using 0");
            seconds = 0;
        }
        c->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetLoops(int n, LoopType type) {
    if (TweenCore* c = Editable(core_)) {
        // Any negative count is stored as -1, and 0 is raised to 1.
        c->loops = n < 0 ? -1 : std::max(n, 1);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Editable(core_)) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* c = Editable(core_)) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* c = Editable(core_)) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    // Kept as a bare address that KillTarget and IsTweening compare.
    if (TweenCore* c = Editable(core_)) c->target = target;
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    if (TweenCore* c = Editable(core_)) c->link = owner.Token();
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (TweenCore* c = Editable(core_)) c->unscaled = ignoreTimeScale;
    return *this;
}

bool Tween::IsActive() const {
    if (!core_) return false;
    // Called for its side effect: a tween whose linked object died is killed here, before the
    // state is read.
    if (!core_->nested) Live(*core_);
    return core_->state == TweenCore::State::Alive;
}

bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused;
}

bool Tween::IsComplete() const {
    return core_ && core_->completed;
}

float Tween::Elapsed() const {
    if (!core_) return 0;
    // Reads 0 during the delay and runs on across loops: position 3.5 with a delay of 1 gives 2.5.
    return static_cast<float>(std::max(0.0, core_->position - core_->delay));
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    const double d = core_->LoopDuration();
    if (!includeLoops) return static_cast<float>(d);
    if (!core_->Finite()) return std::numeric_limits<float>::infinity();
    // The delay is left out: 3 loops of 2 s give 6 however long the tween waits first.
    return static_cast<float>(d * core_->loops);
}

void Tween::Kill(bool complete) {
    // Declared first so that it closes last: the list can't drop the core while Finish or Kill is
    // still running on it.
    TweenBusy busy;
    TweenCore* c = Controllable();
    if (!c) return;
    if (complete) {
        c->Finish(false);
    } else {
        c->Kill();
    }
}

void Tween::Complete(bool withCallbacks) {
    TweenBusy busy;
    if (TweenCore* c = Controllable()) c->Finish(withCallbacks);
}

void Tween::Pause() {
    if (TweenCore* c = Controllable()) c->paused = true;
}

void Tween::Play() {
    if (TweenCore* c = Controllable()) c->paused = false;
}

// Works on live tweens only; one that has completed or been killed stays dead.
void Tween::Restart() {
    TweenBusy busy;
    if (TweenCore* c = Controllable()) {
        c->Rewind();
        c->paused = false;
    }
}

// ---- Tweens ----

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    return Tween(MakeValueTween<float>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                 float duration) {
    return Tween(MakeValueTween<Vec2>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                 float duration) {
    return Tween(MakeValueTween<Vec3>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
    return Tween(MakeValueTween<Color>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // The length is 0, so the tween ends when its position reaches the delay. Even with a delay of
    // 0 the callback waits for an UpdateAll and doesn't run inside this call.
    auto core = std::make_shared<EmptyTween>();
    if (!(delay >= 0)) {
        Log::Warning("Tween delay can't be negative; using 0");
        delay = 0;
    }
    core->delay = delay;
    core->unscaled = ignoreTimeScale;
    core->onComplete = std::move(callback);
    RegisterTween(core);
    return Tween(core);
}

void Tweens::UpdateAll() {
    Registry& reg = Reg();
    if (reg.updating) {
        Log::Warning("Tweens::UpdateAll can't run inside a tween callback");
        return;
    }
    TweenBusy busy;
    reg.updating = true;
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Index loop over the tweens present at the start: callbacks may add tweens (they wait for
    // the next frame) and kills only mark tweens dead, so nothing moves under us.
    const size_t n = reg.tweens.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = reg.tweens[i].get();
        // Checked at each step, because an earlier callback in this same loop may have killed a
        // later tween or put it in a sequence.
        if (t->state != TweenCore::State::Alive || t->nested) continue;
        t->Advance(t->unscaled ? unscaled : scaled);
    }
    reg.updating = false;
}

int Tweens::KillAll() {
    // Paused and delayed tweens are killed and counted too; those in a sequence go with it and
    // aren't counted.
    return ForEachLive([](TweenCore&) { return true; }, [](TweenCore& t) { t.Kill(); });
}

int Tweens::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    return ForEachLive([target](TweenCore& t) { return t.target == target; },
                       [complete](TweenCore& t) { complete ? t.Finish(false) : t.Kill(); });
}

int Tweens::KillById(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    return ForEachLive([id](TweenCore& t) { return t.id == id; },
                       [complete](TweenCore& t) { complete ? t.Finish(false) : t.Kill(); });
}

int Tweens::RestartById(std::string_view id) {
    if (id.empty()) return 0;
    return ForEachLive([id](TweenCore& t) { return t.id == id; },
                       [](TweenCore& t) {
                           t.Rewind();
                           t.paused = false;
                       });
}

bool Tweens::IsTweening(const void* target) {
    if (!target) return false;
    // A paused or still delayed tween counts as tweening.
    return ForEachLive([target](TweenCore& t) { return t.target == target; }, [](TweenCore&) {}) >
           0;
}

// Gives the real seconds until a waiting tween ends its delay, 0 if an unpaused one is already
// past it, or infinity if none is due.
double Tweens::SecondsUntilDue() {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& t : Reg().tweens) {
        if (t->state != TweenCore::State::Alive || t->nested || t->paused) continue;
        if (t->position >= t->delay) return 0;
        // A scaled delay is turned into real time: 1 s left at scale 0.5 is due in 2 s, and at
        // scale 0 the waiting tween is passed over.
        if (t->unscaled) due = std::min(due, t->delay - t->position);
        else if (Time::timeScale() > 0) due = std::min(due, (t->delay - t->position) / Time::timeScale());
    }
    return due;
}

int Tweens::ActiveCount() {
    return ForEachLive([](TweenCore&) { return true; }, [](TweenCore&) {});
}

}  // namespace engine
