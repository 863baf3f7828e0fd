// The --script file: parsed, then every event fed to the input layer for every frame it names.
#include <cstdint>
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::DataDir() + "/script.json";
    fuzz::WriteFile(file, data, size);
    engine::InputScript script;
    std::string error;
    if (!engine::InputScript::Load(file, &script, &error)) {
        if (error.empty()) fuzz::Fail("a refused script gave no reason");
        return 0;
    }
    // Frames are bounded by the parser, but stepping through a million empty ones is no use here.
    const int last = script.lastFrame();
    for (int frame = 1, steps = 0; frame <= last && steps < 20000; ++frame, ++steps) {
        engine::Input::BeginFrame();
        script.Apply(frame, 960);
    }
    engine::Input::Reset();
    return 0;
}
