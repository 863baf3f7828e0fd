/*
 * Delivers an event to its authored calls in list order, then to the listeners added in code,
 * passing the same argument to each.
 */
#include "engine/core/Event.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void EventCall::Reflect(TypeBuilder<EventCall>& t) {
    t.Field("target", &EventCall::target).Field("method", &EventCall::method);
}
void Event::Reflect(TypeBuilder<Event>& t) { t.Field("calls", &Event::calls); }

void Event::Invoke(int value) const {
    EventArg arg;
    arg.kind = EventArg::Kind::Int;
    arg.i = value;
    Invoke(arg);
}

void Event::Invoke(const EventArg& arg) const {
    // Copies: a handler may change the lists (a menu hiding itself, a scene loading).
    auto calls_ = calls;
    auto listeners = listeners_;
    for (const EventCall& call : calls_) {
        GameObject* g = call.target.get();
        // A call whose target is null is skipped without a warning; the warning below is for a
        // live object with no matching method.
        if (!g) continue;
        bool called = false;
        for (auto& c : g->components()) {
            const ComponentType* type = c->type();
            if (!type) continue;
            const TypeInfo* owner = nullptr;
            if (const MethodInfo* m = type->FindMethod(call.method, &owner)) {
                // The method's owner type converts the component pointer into the one invoke
                // expects. Breaking off right after also means the component list is not walked
                // further once a handler may have changed it.
                m->invoke(owner->fromComponent(c.get()), arg);
                called = true;
                break;
            }
        }
        if (!called) Log::Warning("event: " + g->name() + " has no method " + call.method);
    }
    for (auto& fn : listeners) fn(arg);
}

} // namespace engine
