#pragma once
// Timed routines: C++20 coroutines run by the world's scheduler on behalf of a component.
//
//   Routine Blink(SpriteRenderer* s) {
//       for (;;) { s->visible = !s->visible; co_await WaitSeconds{0.5}; }
//   }
//   StartRoutine(Blink(sprite));
//
// A routine may co_await another Routine value (it runs as a child and its exceptions reach
// the parent), a started RoutineHandle (waits until that routine ends), or one of the waits
// below. Keep co_await operands simple: name lambdas before passing them (WaitUntil{pred}).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

class Component;
class World;
struct RoutineState;

// Something that finishes later: a scene load, a download.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, ScaledTime, RealTime, Fixed, Until, Routine };
    Kind kind = Kind::None;
    double until = 0;              // ScaledTime / RealTime deadline
    long long frame = 0;           // Frame: resume once frameCount passes this
    std::function<bool()> ready;   // Until
    std::shared_ptr<RoutineState> other;  // Routine
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;     // shared by a routine and its children
        std::coroutine_handle<> parent;    // set while awaited as a child
        bool runningInline = false;        // the parent's await_suspend is on the stack
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, nullptr); }

    // Awaited inside another routine: run as a child.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle parent);
    void await_resume();

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

// The shared record of one started routine.
struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> current;  // the innermost frame to resume
    RoutineWait wait;
    Component* owner = nullptr;
    bool running = false;
    bool done = false;
    bool stopped = false;
    bool resumeNow = false;  // a child finished while suspended: continue its parent at once
    std::exception_ptr error;
};

// A started routine; empty when the start failed. Can be awaited by another routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool valid() const { return static_cast<bool>(state_); }
    bool running() const { return state_ && !state_->done && !state_->stopped; }
    bool done() const { return state_ && state_->done; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const;

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
void SuspendOn(Routine::Handle h, RoutineWait wait);
RoutineWait Timed(RoutineWait::Kind kind, double until);
}  // namespace detail

// Resumes in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of game time (scaled) have passed; checked every frame.
struct WaitSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Like WaitSeconds, in unscaled time: runs on while the game is paused by time scale 0.
struct WaitRealtime {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step.
struct WaitFixed {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame at which the predicate is true (checked from the next frame on,
// unless it is already true).
// (Awaiters that own data have constructors: g++ 12 destroys an aggregate temporary in a
// co_await operand twice.)
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once the operation is done.
struct WaitFor {
    explicit WaitFor(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const { return !operation || operation->isDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace eng
