#pragma once
// The one seam for facts about the device and the application, and the few things asked of the system.
#include <memory>
#include <string>

#include "engine/platform/Device.h"

namespace engine {

class DeviceFacts {
public:
    virtual ~DeviceFacts() = default;
    virtual Locale SystemLanguage() = 0;
    /// A stable identifier of this installation (not of the person).
    virtual std::string DeviceUniqueIdentifier() = 0;
    /// ISO 3166 region code, empty when unknown.
    virtual std::string RegionName() = 0;
    /// IANA time-zone name ("Europe/Berlin"), empty when unknown.
    virtual std::string TimeZoneName() = 0;
    virtual std::string ApplicationVersion() = 0;
    virtual std::string PackageIdentifier() = 0;
    /// A short vibration; false when the device has none.
    virtual bool Vibrate() = 0;
    /// Opens a web address with the system; only http and https addresses are opened.
    virtual bool OpenURL(const std::string& url) = 0;
    /// Asks the application to end after the current frame.
    virtual void Quit() = 0;

    /// The installed facts (never null).
    static DeviceFacts* Instance();
    /// Replaces them (start-up code, tests); null restores the desktop default.
    static void SetInstance(std::unique_ptr<DeviceFacts> facts);
    /// True for an http:// or https:// address with a host and no control characters.
    static bool IsWebAddress(const std::string& url);
};

/// The desktop: languages from SDL, an identifier kept in the preferences, the time zone from the
/// system, the version and package the game names at start-up.
class DesktopDeviceFacts : public DeviceFacts {
public:
    DesktopDeviceFacts(std::string version = "0.0.0", std::string package = {});
    Locale SystemLanguage() override;
    std::string DeviceUniqueIdentifier() override;
    std::string RegionName() override;
    std::string TimeZoneName() override;
    std::string ApplicationVersion() override { return version_; }
    std::string PackageIdentifier() override { return package_; }
    bool Vibrate() override;
    bool OpenURL(const std::string& url) override;
    void Quit() override;

private:
    std::string version_, package_;
};

} // namespace engine
