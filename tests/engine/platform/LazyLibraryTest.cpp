// A library opened at first use that cannot be opened is logged once with its file and the reason; what
// needs it fails with a message of its own and the game goes on. (Each test runs in a process of its own.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/LazyLibrary.h"
#include "engine/platform/WebClient.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/FontconfigLibrary.h"
#include "engine/ui/TtfLibrary.h"

namespace {

using engine::ui::FontLibrary;
using engine::ui::FontScript;

// A file name the system's loader will not find. The tests also search log entries and messages
// for it.
const char* const missing = "libnot-installed-here.so.0";

// Counts the entries at Error level whose text contains the part. It looks at the whole recent
// log, so a test clears the log before the step it wants to count.
int ErrorsNaming(const std::string& part) {
    const auto recent = engine::Log::Recent();
    return static_cast<int>(std::count_if(recent.begin(), recent.end(), [&](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Error && e.text.find(part) != std::string::npos;
    }));
}

// One row of the parameterized test: which library to take away, and a way to use it that must
// fail politely.
struct MissingLibrary {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    void (*setFile)(std::string);
    /// Uses the library twice; false when that went differently from going on without it.
    bool (*use)();
};

// Both tries must give no sprite and the same reason, so a failure that was already logged is
// still told to each caller.
bool DecodePicture() {
    std::string error;
    // Starts with the PNG signature but has only zeros after it. As such data could fail in
    // decoding too, the message is checked to show that the library was the cause.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0');
    for (int i = 0; i < 2; ++i) {
        if (engine::Sprite::FromBytes(png, "Pic", &error)) return false;
        if (error.find("SDL_image could not be opened") == std::string::npos) return false;
    }
    return true;
}

// Serves two rows, since a font needs both the shaping and the lookup library. With either one
// missing, asking for a font or a glyph must give null or false, not a crash.
bool OpenFont() {
    FontLibrary& fonts = FontLibrary::Get();
    for (int i = 0; i < 2; ++i) {
        // The face number is passed on unchecked; Font and HasGlyph have to cope with whatever
        // comes back.
        const int face = fonts.Face(FontScript::Latin, false);
        if (fonts.Font(face, 16) || fonts.HasGlyph(face, U'A')) return false;
    }
    return true;
}

// A request must still be answered through its callback when the library is missing, or a caller
// would wait forever. One Pump after each Send has to be enough, as two answers are expected after
// two rounds.
bool SendRequests() {
    auto client = engine::MakeCurlWebClient();
    std::vector<std::string> errors;
    for (int i = 0; i < 2; ++i) {
        engine::WebRequest r;
        r.url = "http://127.0.0.1:1/";
        client->Send(r, [&](const engine::WebResponse& res) { errors.push_back(res.error); });
        client->Pump();
    }
    // Each request ends as a network error that says why, as an unreachable server's would.
    return errors.size() == 2 && std::all_of(errors.begin(), errors.end(), [](const std::string& e) {
               return e.find(missing) != std::string::npos && e.find("No such file") != std::string::npos;
           });
}

class LazyLibraryMissing : public ::testing::TestWithParam<MissingLibrary> {};

TEST_P(LazyLibraryMissing, IsLoggedOnceWithItsFileAndReasonAndTheGameGoesOn) {
    const MissingLibrary m = GetParam();
    m.setFile(missing);
    // Cleared after the file is set and before the first use, so the counts below cover only what
    // the two uses log.
    engine::Log::Clear();
    // Uses the library twice, while the counts below allow one entry: the second failure must stay
    // silent in the log.
    EXPECT_TRUE(m.use());
    EXPECT_EQ(ErrorsNaming(missing), 1) << "logged once, naming the file";
    EXPECT_EQ(ErrorsNaming("No such file"), 1) << "with the reason";
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, LazyLibraryMissing,
    ::testing::Values(MissingLibrary{"Pictures", engine::ImageLibrary::SetFile, DecodePicture},
                      MissingLibrary{"TextShaping", engine::ui::TtfLibrary::SetFile, OpenFont},
                      MissingLibrary{"FontLookup", engine::ui::FontconfigLibrary::SetFile, OpenFont},
                      MissingLibrary{"WebRequests", engine::CurlLibrary::SetFile, SendRequests}),
    [](const ::testing::TestParamInfo<MissingLibrary>& i) { return std::string(i.param.name); });

/// A table whose set-up counts its runs.
struct CountedLibrary {
    // Takes its type from the system header, so the bound pointer has the function's real
    // signature.
    decltype(&::getpid) Pid;
    // The name that a failure message gives the library; a test below looks for it.
    static constexpr const char* what = "the C library";
    static void Bind(engine::LibrarySymbols& s, CountedLibrary& t) { s("getpid", t.Pid); }
    // Shared by all loaders of this table, so each test sets it to 0 first.
    static inline int opened = 0;
    // Calls through the table, which works only if Bind has filled it before this runs.
    static void Opened(const CountedLibrary& t) {
        ++opened;
        EXPECT_EQ(t.Pid(), ::getpid()) << "set up with its functions bound";
    }
};

TEST(LazyLibraryOpened, RunsOnceAfterTheFirstOpenWhoeverAsks) {
    CountedLibrary::opened = 0;
    engine::LazyLibrary<CountedLibrary> loader("libc.so.6");
    // IfOpen only looks and must not open the library itself, so it is asked before the first Get.
    EXPECT_EQ(loader.IfOpen(), nullptr);
    EXPECT_EQ(CountedLibrary::opened, 0) << "not before the first use";
    // Sized in advance, so each thread writes to a slot of its own and the list never moves.
    std::vector<const CountedLibrary*> got(4);
    std::vector<std::thread> askers;
    for (auto& g : got) askers.emplace_back([&] { g = loader.Get(); });
    // The slots and the counter may be read only once all the threads have ended.
    for (auto& a : askers) a.join();
    ASSERT_NE(got[0], nullptr) << loader.Failure();
    // Threads that ask at the same moment must share one table; a second open would show here or
    // in the counter.
    EXPECT_EQ(std::count(got.begin(), got.end(), got[0]), 4) << "one table for all";
    EXPECT_EQ(loader.Get(), got[0]);
    EXPECT_EQ(CountedLibrary::opened, 1);
    EXPECT_EQ(loader.Failure(), "");
}

TEST(LazyLibraryOpened, RunsNotForALibraryThatCannotBeOpenedAndThenForOneThatCan) {
    CountedLibrary::opened = 0;
    engine::LazyLibrary<CountedLibrary> loader(missing);
    engine::Log::Clear();
    EXPECT_EQ(loader.Get(), nullptr);
    EXPECT_EQ(loader.Get(), nullptr);
    EXPECT_EQ(CountedLibrary::opened, 0);
    EXPECT_EQ(ErrorsNaming(missing), 1) << "logged once, naming the file";
    // The reason is made of three parts: what the library is, which file was tried, and what the
    // system said.
    const std::string why = loader.Failure();
    EXPECT_NE(why.find("the C library"), std::string::npos) << why;
    EXPECT_NE(why.find(missing), std::string::npos) << why;
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;

    // A failure is remembered only for the file that was tried: naming another one makes the next
    // Get try again.
    loader.SetFile("libc.so.6");
    EXPECT_NE(loader.Get(), nullptr);
    EXPECT_EQ(CountedLibrary::opened, 1);
    EXPECT_EQ(loader.Failure(), "") << "the old reason is gone";
}

} // namespace
