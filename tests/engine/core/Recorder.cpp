/*
 * Registers Recorder and makes its tag settable from data.
 */
#include "Recorder.h"

namespace coretest {
ENGINE_REGISTER_COMPONENT(Recorder, engine::Component);
void Recorder::Reflect(engine::TypeBuilder<Recorder>& t) { t.Field("tag", &Recorder::tag); }
} // namespace coretest
