#pragma once
// Where the game's online services live and how to reach them. Every address and key is a setting
// (assets/data/online.json, overridable from the environment for testing), never a constant in code.
// With no address set the game is fully offline.
#include <map>
#include <string>

namespace VantorNetWork {

struct NetConfig {
    /// This application's identifier in the stores and in the telemetry address table.
    std::string packageId = "io.lifeline.game";
    /// Remote API server (registration, remote configuration), e.g. "https://api.example.org".
    std::string apiServer;
    /// Sent in the "access-key" header to the remote API server; never logged.
    std::string accessKey;
    /// "RELEASED" or "DEV": which remote configuration set to ask for.
    std::string environment = "RELEASED";
    /// Telemetry addresses by package identifier; each carries its API key in the query.
    std::map<std::string, std::string> gameUris;
    /// Store page for app details ("https://store.example/store/apps/details"); "?id=<package>" is added.
    std::string storeDetailsUrl;
    /// The fan group: the social app's link and its web page.
    std::string groupAppLink;
    std::string groupWebUrl;
    /// Server of the more-games list.
    std::string moreGamesServer;
    /// Seconds before a request without an answer fails.
    float requestTimeoutSeconds = 5.0f;
    /// Play messages kept on disk while the server cannot be reached; the oldest go first.
    int queueLimit = 200;

    /// The telemetry address for packageId, or empty.
    std::string TelemetryUri() const;

    /// Reads a settings text; unknown members are ignored, members of the wrong type are errors.
    static bool Parse(const std::string& text, NetConfig& out, std::string* error);
    /// Applies LIFELINE_API_SERVER, LIFELINE_ACCESS_KEY, LIFELINE_TELEMETRY_URI, LIFELINE_ENVIRONMENT,
    /// LIFELINE_STORE_URL and LIFELINE_MORE_GAMES_SERVER when they are set.
    void ApplyEnvironment();

    /// The settings in force: data/online plus the environment, read on first use.
    static const NetConfig& Current();
    /// Replaces the settings in force (tests).
    static void SetCurrent(const NetConfig& config);
    /// Forgets them, so the next Current() reads the settings again.
    static void Reset();
};

/// An address fit for the log: the values of its query parameters are replaced by "***", so API keys
/// and player ids never reach the log.
std::string RedactUrl(const std::string& url);

} // namespace VantorNetWork
