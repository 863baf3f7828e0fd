// The JSON reader against the library's own parser, which it stands in for on well-formed text: the same
// tree (the same kinds of values, in the same order), or a failure where the library fails.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool SameTree(const engine::Json& a, const engine::Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !SameTree(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameTree(a[i], b[i])) return false;
        return true;
    }
    // Scalars: the written form tells doubles apart bit for bit where the value can matter.
    return a.dump() == b.dump();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<engine::Json> ours = engine::ParseJson(text, &why);
    // Too deep is our own refusal, before any parser runs.
    if (!ours && why.rfind("nested deeper than", 0) == 0) return 0;
    std::optional<engine::Json> library;
    try {
        library = engine::Json::parse(text);
    } catch (const nlohmann::json::exception&) {}
    if (ours.has_value() != library.has_value())
        fuzz::Fail(ours ? "read text the library rejects" : "rejected text the library reads: " + why);
    if (ours && !SameTree(*ours, *library)) fuzz::Fail("built another tree than the library");
    if (!ours && why.empty()) fuzz::Fail("a failure without a reason");
    return 0;
}
