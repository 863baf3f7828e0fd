/*
 * Registers the test components and lists the fields that JSON data can set on them, each under
 * the name of its member. The registry entries let prefabs create these types by name, while the
 * Reflect functions tie each key to a member. Blinker's routine also lives here.
 */
#include "Fixtures.h"

namespace coretest {

ENGINE_REGISTER_COMPONENT(Holder, engine::Component);
void Holder::Reflect(engine::TypeBuilder<Holder>& t) {
    t.Field("count", &Holder::count)
        .Field("speed", &Holder::speed)
        .Field("flag", &Holder::flag)
        .Field("mode", &Holder::mode)
        .Field("point", &Holder::point)
        .Field("tint", &Holder::tint)
        .Field("target", &Holder::target)
        .Field("peer", &Holder::peer)
        .Field("list", &Holder::list)
        .Field("rows", &Holder::rows)
        .Field("spawn", &Holder::spawn);
}

void Row::Reflect(engine::TypeBuilder<Row>& t) { t.Field("label", &Row::label).Field("link", &Row::link); }

ENGINE_REGISTER_COMPONENT(Blinker, engine::Component);
void Blinker::Reflect(engine::TypeBuilder<Blinker>& t) {
    t.Field("interval", &Blinker::interval).Field("lamp", &Blinker::lamp);
}

// Endless by design: each round suspends at the wait, so the frame goes on. interval is read anew
// every round, and toggles rises even when lamp is not set.
engine::Routine Blinker::Blink() {
    while (true) {
        co_await engine::Seconds(interval);
        if (lamp) lamp->SetActive(!lamp->activeSelf());
        ++toggles;
    }
}

ENGINE_REGISTER_COMPONENT(Keeper, engine::Component);

} // namespace coretest
