/*
 * Answers the game's questions about its device and passes a few requests on to the system. One
 * holder keeps the installed object: Instance reads it, SetInstance swaps it, and the desktop
 * version serves until another is set. The desktop answers draw on Device, the preferences, the
 * environment and system files. An address has to pass IsWebAddress before SDL opens it, and
 * quitting goes through SDL's event queue.
 */
#include "engine/platform/DeviceFacts.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"

namespace engine {
namespace {

std::unique_ptr<DeviceFacts>& Installed() {
    static std::unique_ptr<DeviceFacts> facts = std::make_unique<DesktopDeviceFacts>();
    return facts;
}

const char* const prefDeviceId = "DeviceId";

} // namespace

DeviceFacts* DeviceFacts::Instance() { return Installed().get(); }

void DeviceFacts::SetInstance(std::unique_ptr<DeviceFacts> facts) {
    // The previous object is destroyed here, so a pointer taken earlier from Instance must not be
    // used afterwards.
    Installed() = facts ? std::move(facts) : std::make_unique<DesktopDeviceFacts>();
}

bool DeviceFacts::IsWebAddress(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7F) return false;
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s = scheme;
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0 && url[s.size()] != '/') return true;
    }
    return false;
}

DesktopDeviceFacts::DesktopDeviceFacts(std::string version, std::string package)
    : version_(std::move(version)), package_(std::move(package)) {}

Locale DesktopDeviceFacts::SystemLanguage() { return Device::SystemLanguage(); }

std::string DesktopDeviceFacts::DeviceUniqueIdentifier() {
    std::string id = Prefs::GetString(prefDeviceId);
    if (id.size() == 32) return id;
    // Made once and kept: random, so it says nothing about the machine or the person. The game's own
    // seeded random stream is left alone.
    static const char digits[] = "0123456789abcdef";
    std::random_device device;
    id.clear();
    // Each digit carries four random bits, so the 32 digits make 128.
    for (int i = 0; i < 32; ++i) id += digits[device() % 16];
    Prefs::SetString(prefDeviceId, id);
    return id;
}

std::string DesktopDeviceFacts::RegionName() { return Device::SystemLanguage().country; }

std::string DesktopDeviceFacts::TimeZoneName() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? tz + 1 : tz;
    std::error_code ec;
    auto target = std::filesystem::read_symlink("/etc/localtime", ec);
    if (!ec) {
        const std::string path = target.string();
        const auto at = path.find("zoneinfo/");
        // In "/usr/share/zoneinfo/Europe/Berlin" the match is at 11, so the text from 20 on,
        // "Europe/Berlin", is the name.
        if (at != std::string::npos) return path.substr(at + 9);
    }
    std::ifstream file("/etc/timezone");
    std::string name;
    // Without the file getline leaves name empty, which means unknown.
    std::getline(file, name);
    return name;
}

bool DesktopDeviceFacts::Vibrate() { return Haptics::Vibrate(); }

bool DesktopDeviceFacts::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("not opening \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void DesktopDeviceFacts::Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

} // namespace engine
