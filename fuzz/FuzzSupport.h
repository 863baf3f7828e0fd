#pragma once
// What every fuzz target shares: a private data directory, a scratch resource folder searched before the
// packaged assets, a quiet log, and a way to fail loudly when a property does not hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

/// Once per process, from LLVMFuzzerInitialize.
void Setup();
/// The data directory every target's files go to; emptied by ClearDataDir.
const std::string& DataDir();
/// The resource folder searched before the packaged assets: crafted levels and language files go here.
const std::string& ScratchRoot();
void ClearDataDir();
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
std::string ReadFile(const std::string& path);
/// Runs world frames, giving the file workers time, until done() or ten seconds have passed (a busy
/// machine must not pass for a store that never finishes).
template <typename World, typename Done>
bool Pump(World& world, Done done);
/// Aborts with the message: libFuzzer records the input as a crash.
[[noreturn]] void Fail(std::string_view what);

} // namespace fuzz

#include <chrono>
#include <thread>

template <typename World, typename Done>
bool fuzz::Pump(World& world, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        world.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    return done();
}
