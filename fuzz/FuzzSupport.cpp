/*
 * Gives a fuzz process two temporary folders, one for data and one for resources, and the file
 * helpers that work in them. Setup must run first: until then both paths are empty.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Paths.h"

namespace fuzz {
namespace {

std::string& Data() {
    static std::string dir;
    return dir;
}

std::string& Scratch() {
    static std::string dir;
    return dir;
}

// mkdtemp replaces the six X characters in place, so the returned string is the real, unique path.
std::string MakeTemp(const char* name) {
    std::string tmpl = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    if (!::mkdtemp(tmpl.data())) Fail("mkdtemp failed");
    return tmpl;
}

// The error_code overloads keep a failed removal from throwing during exit.
void RemoveAtExit() {
    std::error_code ec;
    std::filesystem::remove_all(Data(), ec);
    std::filesystem::remove_all(Scratch(), ec);
}

} // namespace

void Setup() {
    // A non-empty data path marks setup as done, so a repeated call changes nothing.
    if (!Data().empty()) return;
    // Inputs are meant to be bad: their log lines would only slow the run down.
    engine::Log::SetStderrEnabled(std::getenv("FUZZ_LOG") != nullptr);
    Data() = MakeTemp("lifeline-fuzz-data");
    Scratch() = MakeTemp("lifeline-fuzz-assets");
    std::atexit(RemoveAtExit);
    engine::Paths::SetDataDir(Data());
    std::vector<std::string> roots{Scratch()};
    for (const std::string& root : engine::Resources::Roots()) roots.push_back(root);
    engine::Resources::SetRoots(roots);
}

const std::string& DataDir() { return Data(); }
const std::string& ScratchRoot() { return Scratch(); }

void ClearDataDir() {
    std::error_code ec;
    // Only the contents go; the folder stays because the engine's data path still points to it.
    for (auto& e : std::filesystem::directory_iterator(Data(), ec)) std::filesystem::remove_all(e.path(), ec);
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A file that cannot be opened reads as an empty string, just like an empty one.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Fail(std::string_view what) {
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(stderr, "fuzz: property failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace fuzz
