/*
 * Drives coroutines as routines stepped by frame. Start takes over a Routine's frame, pushes it on
 * a RoutineState's stack and resumes it at once. A wait awaited inside stores its condition on the
 * state g_current points to, and control returns to Resume; Step later tests that condition and
 * resumes the innermost frame. An awaited child goes on the same stack and hands control back to
 * its parent when it ends.
 */
#include "engine/routine.h"

#include <algorithm>
#include <limits>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {
// The routine being resumed right now; waits register themselves on it.
RoutineState* g_current = nullptr;
// Slack in seconds, so that a wait missed by a rounding error ends in this frame and not the next.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;  // back to the awaiting routine
    // Only a root frame has no continuation, so a finished child never marks the whole routine
    // done.
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception");
    }
    // The stop covers the whole routine, not just the frame that threw; Resume destroys the stack
    // when the step returns.
    if (state) state->stopRequested = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{Release()}; }

// Returning the child's handle starts it immediately, without going back to the scheduler. Once it
// is on the stack, later steps resume it in place of its parent.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) {
    RoutineState* s = g_current;
    child.promise().state = s;
    child.promise().continuation = parent;
    if (s) s->stack.push_back(child);
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    if (!child) return;
    RoutineState* s = child.promise().state;
    // The frame leaves the stack before it is destroyed; otherwise DestroyFrames would destroy it
    // a second time.
    if (s && !s->stack.empty() && s->stack.back() == child) s->stack.pop_back();
    child.destroy();
    child = {};
}

bool RoutineHandle::IsRunning() const { return state_ && !state_->done && !state_->stopRequested; }

void WaitAwaiter::await_suspend(std::coroutine_handle<>) {
    if (g_current) g_current->wait = std::move(condition);
}

namespace {
WaitAwaiter MakeWait(WaitCondition::Kind kind, double until, std::function<bool()> pred = {}) {
    WaitCondition c;
    c.kind = kind;
    c.until = until;
    // A wait of 0 seconds asked in frame 10 therefore resumes in frame 11 at the earliest.
    c.notBeforeFrame = Time::frameCount() + 1;
    c.predicate = std::move(pred);
    return WaitAwaiter{std::move(c)};
}
}  // namespace

WaitAwaiter Wait(float seconds) {
    return MakeWait(WaitCondition::Kind::Scaled, Time::time() + seconds);
}
WaitAwaiter WaitUnscaled(float seconds) {
    return MakeWait(WaitCondition::Kind::Unscaled, Time::unscaledTime() + seconds);
}
WaitAwaiter NextFrame() { return MakeWait(WaitCondition::Kind::NextFrame, 0); }
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return MakeWait(WaitCondition::Kind::Until, 0, std::move(predicate));
}
WaitAwaiter WaitFor(RoutineHandle other) {
    // Capturing the handle by value keeps the other routine's state alive for as long as this wait
    // polls it. An empty handle counts as ended.
    return WaitUntil([other] { return !other.IsRunning(); });
}

RoutineState::~RoutineState() { DestroyFrames(); }

void RoutineState::DestroyFrames() {
    // Innermost first: an outer frame must not outlive the awaiter of its child.
    while (!stack.empty()) {
        auto h = stack.back();
        stack.pop_back();
        h.destroy();
    }
}

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    auto h = routine.Release();
    if (!h) return {};
    auto s = std::make_shared<RoutineState>();
    s->owner = owner;
    h.promise().state = s.get();
    s->stack.push_back(h);
    routines_.push_back(s);
    Resume(s);  // runs at once up to its first wait
    return RoutineHandle(s);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->stack.empty() || s->done) return;
    s->wait = {};
    // A routine can start another during its own step, which nests Resume; restoring the previous
    // state lets the outer routine's next wait register on itself.
    RoutineState* previous = g_current;
    g_current = s.get();
    s->running = true;
    auto innermost = s->stack.back();
    innermost.resume();
    s->running = false;
    g_current = previous;
    if (s->done || s->stopRequested) s->DestroyFrames();
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    s->stopRequested = true;
    // A routine may stop itself, and destroying a coroutine frame that is still executing is
    // undefined behaviour.
    if (!s->running) s->DestroyFrames();  // else destroyed when its step returns
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) Stop(s);
}

void RoutineScheduler::StopAll() {
    // The copy keeps the loop valid if destructors run by Stop change routines_.
    auto all = routines_;
    for (auto& s : all) Stop(s);
    routines_.clear();
}

double RoutineScheduler::SecondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& s : routines_) {
        if (s->done || s->stopRequested) continue;
        const WaitCondition& w = s->wait;
        // Even a long wait reports 0 here, because no wait is judged before its first allowed
        // frame.
        if (Time::frameCount() < w.notBeforeFrame) return 0;
        switch (w.kind) {
            // Game seconds are converted to real ones: until 12 at time 10 with a scale of 0.5 is
            // due in 4 seconds.
            case WaitCondition::Kind::Scaled:
                // A stopped clock never ends a scaled wait.
                if (Time::timeScale() > 0)
                    due = std::min(due, (w.until - Time::time()) / Time::timeScale());
                break;
            case WaitCondition::Kind::Unscaled:
                due = std::min(due, w.until - Time::unscaledTime());
                break;
            default:
                return 0;
        }
    }
    return std::max(due, 0.0);
}

void RoutineScheduler::Step() {
    size_t count = routines_.size();  // routines started during the step wait a frame
    // The second bound matters when a routine calls StopAll, which empties the list in the middle
    // of the step.
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        // Holding a shared_ptr copy keeps the state alive when the resumed code grows or clears
        // routines_.
        auto s = routines_[i];
        if (s->done || s->stopRequested) continue;
        const auto& w = s->wait;
        if (Time::frameCount() < w.notBeforeFrame) continue;
        bool ready = false;
        switch (w.kind) {
            case WaitCondition::Kind::None:
            case WaitCondition::Kind::NextFrame: ready = true; break;
            case WaitCondition::Kind::Scaled: ready = Time::time() + kTimeEpsilon >= w.until; break;
            case WaitCondition::Kind::Unscaled:
                ready = Time::unscaledTime() + kTimeEpsilon >= w.until;
                break;
            case WaitCondition::Kind::Until: ready = !w.predicate || w.predicate(); break;
        }
        // The predicate itself may have stopped this routine.
        if (ready && !s->stopRequested) Resume(s);
    }
    // Ended routines are removed only after the loop, so the indices above stay valid.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& s) { return s->done || s->stopRequested; }),
                    routines_.end());
}

}  // namespace engine
