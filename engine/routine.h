#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

// A timed sequence written as a C++20 coroutine:
//   Routine Fade() { co_await Wait(0.5f); ...; co_await Other(); }
// Started by a component (StartRoutine), it runs at once up to its first wait,
// then resumes once per frame when its wait is over. Awaiting another Routine
// runs it in place and continues when it ends. It stops when its owner is
// disabled or destroyed.
//
// Two rules the compiler (g++ 12) makes us keep:
// - Take coroutine arguments by value; a reference may outlive its target.
// - Never write a lambda that captures by value inside a co_await expression
//   (`co_await WaitUntil([p] {...})`): g++ 12 destroys such a temporary twice.
//   Capture by reference (`[&p]`, `[this]`) or name the lambda first. The
//   coroutine lint test checks the sources for this.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    // Awaiting a routine inside another runs it as a nested step.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
        void await_resume();
    };
    ChildAwaiter operator co_await() &&;

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Handle to a started routine: tells whether it still runs, and can be awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    const std::shared_ptr<RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

// What a routine waits for between steps.
struct WaitCondition {
    enum class Kind { None, NextFrame, Scaled, Unscaled, Until };
    Kind kind = Kind::None;
    double until = 0;       // time to reach (Scaled / Unscaled)
    long notBeforeFrame = 0;  // never resume in the frame of the wait
    std::function<bool()> predicate;
};

struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

// Waits: each resumes on a later frame, never in the frame it was asked.
WaitAwaiter Wait(float seconds);          // scaled game time
WaitAwaiter WaitUnscaled(float seconds);  // ignores the time scale
WaitAwaiter NextFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitFor(RoutineHandle other);  // until another started routine ends

struct RoutineState {
    std::vector<std::coroutine_handle<>> stack;  // root first; all frames owned here
    WaitCondition wait;
    Component* owner = nullptr;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
    ~RoutineState();
    void DestroyFrames();
};

// The per-frame driver of all routines (owned by the world).
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopOwnedBy(const Component* owner);
    // Resumes every routine whose wait is over. Called once per frame.
    void Step();
    void StopAll();
    size_t Count() const { return routines_.size(); }
    // Real seconds until a routine must be stepped: 0 when one waits for the
    // next frame or a condition, infinity when none waits at all.
    double SecondsUntilDue() const;

private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
