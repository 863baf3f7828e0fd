#pragma once
// Timed sequences as C++20 coroutines: started on a component, they wait for seconds, frames or conditions.
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Routine;

/// Wait this many seconds of scaled time (frozen while the time scale is 0).
struct Seconds {
    float seconds;
};
/// Wait this many seconds of real time, whatever the time scale.
struct RealSeconds {
    float seconds;
};
/// Resume after this frame has been drawn.
struct EndOfFrame {};
/// Resume in the next frame, after Update.
struct NextFrame {};
/// Resume, after Update, in the first frame the condition holds.
struct Until {
    std::function<bool()> condition;
};

enum class RoutineWait { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Routine };

/// The scheduler's record of one running routine.
struct RoutineState {
    std::coroutine_handle<> handle;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    RoutineWait wait = RoutineWait::None;
    float resumeAt = 0.0f;
    long waitTick = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> child;
    bool done = false;
    bool cancelled = false;
    bool running = false;
};

/// A handle to a started routine: stop it, or co_await it to wait for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->done && !state_->cancelled; }
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            RoutineState* state;
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Seconds s);
        Awaiter await_transform(RealSeconds s);
        Awaiter await_transform(EndOfFrame);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(Until u);
        Awaiter await_transform(const RoutineHandle& h);
        /// co_await on a routine starts it on the same owner and waits for its end.
        Awaiter await_transform(Routine&& r);
    };

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership of the coroutine frame to the scheduler.
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

} // namespace engine
