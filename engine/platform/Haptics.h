#pragma once
// Vibration of the device through SDL's haptics, where the device has a vibration motor.
namespace engine {

class Haptics {
public:
    /// One short vibration; false (and a single log line per run) when there is nothing to vibrate.
    static bool Vibrate(float strength = 0.6f, unsigned milliseconds = 120);
    /// Counts the vibrations asked for, whether or not a device did them (tests).
    static int RequestCount();
};

} // namespace engine
