/*
 * Gives tests a DeviceFacts whose answers are plain public fields, read afresh at each call, so a
 * test can change them midway. Requests to vibrate, open an address or quit do nothing but leave a
 * count or an entry to check.
 */
#pragma once
// Device facts a test sets by hand, and a record of what the game asked of the system.
#include <string>
#include <vector>

#include "engine/platform/DeviceFacts.h"

namespace testsupport {

class FakeDeviceFacts : public engine::DeviceFacts {
public:
    engine::Locale language{"en", "GB"};
    std::string deviceId = "test-device", region = "GB", timeZone = "Europe/London";
    std::string version = "1.2.3", package = "test.package";
    int vibrations = 0, quits = 0;
    std::vector<std::string> opened;

    engine::Locale SystemLanguage() override { return language; }
    std::string DeviceUniqueIdentifier() override { return deviceId; }
    std::string RegionName() override { return region; }
    std::string TimeZoneName() override { return timeZone; }
    std::string ApplicationVersion() override { return version; }
    std::string PackageIdentifier() override { return package; }
    // Counts and answers at once: the first call makes 1, and 1 > 0 is true.
    bool Vibrate() override { return ++vibrations > 0; }
    bool OpenURL(const std::string& url) override {
        // A refused address is not recorded, so opened lists just the accepted ones.
        if (!IsWebAddress(url)) return false;
        opened.push_back(url);
        return true;
    }
    void Quit() override { ++quits; }
};

} // namespace testsupport
