#pragma once
// Authored events: a list of {"target": "#Obj", "method": "OnClick_Play"} calls, plus handlers added in code.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace engine {

class GameObject;

/// One authored call: the first component on target that has the named method receives it.
struct EventCall {
    ENGINE_REFLECT(EventCall);
    Ref<GameObject> target;
    std::string method;
};

class Event {
public:
    ENGINE_REFLECT(Event);
    std::vector<EventCall> calls;

    void AddListener(std::function<void(const EventArg&)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(const EventArg& arg = {}) const;
    void Invoke(int value) const;
    /// Number of authored calls plus code listeners.
    size_t Count() const { return calls.size() + listeners_.size(); }

private:
    std::vector<std::function<void(const EventArg&)>> listeners_;
};

/// Written either as the bare array of calls or as {"calls": [...]}.
template <>
struct FieldCodec<Event> {
    static void Read(const Json& v, Event& out, LoadContext& ctx) {
        if (v.is_array()) {
            FieldCodec<std::vector<EventCall>>::Read(v, out.calls, ctx);
        } else {
            detail::ReadStruct(v, &out, Info(), ctx);
        }
    }
    static void Copy(const Event& s, Event& d, const CloneMap& map) {
        FieldCodec<std::vector<EventCall>>::Copy(s.calls, d.calls, map);
    }
    static const TypeInfo& Info() {
        static const TypeInfo info = [] {
            TypeInfo i;
            TypeBuilder<Event> b(i);
            Event::Reflect(b);
            return i;
        }();
        return info;
    }
};

} // namespace engine
