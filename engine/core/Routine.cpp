/*
 * Turns each co_await inside a routine into data that a scheduler can act on. An await_transform
 * overload writes the kind of wait and its deadline, frame number, condition or child into the
 * shared RoutineState, then returns an Awaiter that suspends the coroutine. Nothing here resumes
 * one.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives the current exception a type again, so what() can be logged.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
    state->done = true;
}

using Awaiter = Routine::promise_type::Awaiter;

Awaiter Routine::promise_type::await_transform(Seconds s) {
    state->wait = RoutineWait::Seconds;
    // The deadline is absolute on the scaled clock: 1.5 seconds asked for at time 2.5 gives 4.0.
    state->resumeAt = Time::time() + s.seconds;
    return {state.get()};
}

Awaiter Routine::promise_type::await_transform(RealSeconds s) {
    state->wait = RoutineWait::RealSeconds;
    state->resumeAt = Time::unscaledTime() + s.seconds;
    return {state.get()};
}

Awaiter Routine::promise_type::await_transform(EndOfFrame) {
    state->wait = RoutineWait::EndOfFrame;
    state->waitTick = Time::frameCount();
    return {state.get()};
}

Awaiter Routine::promise_type::await_transform(NextFrame) {
    state->wait = RoutineWait::NextFrame;
    state->waitTick = Time::frameCount();
    return {state.get()};
}

Awaiter Routine::promise_type::await_transform(Until u) {
    state->wait = RoutineWait::Until;
    state->condition = std::move(u.condition);
    state->waitTick = Time::frameCount();
    return {state.get()};
}

Awaiter Routine::promise_type::await_transform(const RoutineHandle& h) {
    // An empty, finished or stopped handle yields a ready Awaiter, so the caller goes on without
    // suspending.
    if (!h.IsRunning()) return {state.get(), true};
    state->wait = RoutineWait::Routine;
    state->child = h.state();
    return {state.get()};
}

Awaiter Routine::promise_type::await_transform(Routine&& r) {
    Component* owner = state->owner.get();
    // With the owner gone, the nested routine is never started and the caller continues at once.
    if (!owner) return {state.get(), true};
    RoutineHandle child = World::Current().StartRoutine(owner, std::move(r));
    return await_transform(child);
}

} // namespace engine
