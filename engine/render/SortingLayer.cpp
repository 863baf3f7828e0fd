/*
 * Keeps one process-wide table of sorting layer names, back to front, and converts between a name
 * and its position there. Lookups by name or index go through SortingLayers::Names(), which
 * triggers the one-time read of the project's data. A SortingLayer holds just an index, so what it
 * means depends on the table's current contents.
 */
#include "engine/render/SortingLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

struct Table {
    std::vector<std::string> names{"Default"};
    bool loaded = false;
};

Table& T() {
    static Table table;
    return table;
}

// The project names its layers in data; read once, on first use.
void EnsureLoaded() {
    Table& t = T();
    if (t.loaded) return;
    // Set before the read, so a missing or malformed file is tried once and not on each lookup.
    t.loaded = true;
    auto file = Resources::Resolve(typeid(TextAsset), "data/sorting_layers");
    if (file.empty()) return;
    auto text = Resources::Load<TextAsset>("data/sorting_layers");
    if (!text) return;
    try {
        Json j = Json::parse(text->text());
        // A missing "layers" key or a non-string entry throws here, before the table is touched.
        auto names = j.at("layers").get<std::vector<std::string>>();
        if (!names.empty()) t.names = std::move(names);
    } catch (const std::exception& e) {
        Log::Error(std::string("data/sorting_layers.json: ") + e.what() +
                   "; keeping the built-in sorting layers");
    }
}

} // namespace

const std::vector<std::string>& SortingLayers::Names() {
    EnsureLoaded();
    return T().names;
}

void SortingLayers::SetNames(std::vector<std::string> names) {
    // Keeps a later first lookup from replacing these names with the file's.
    T().loaded = true;
    T().names = std::move(names);
}

SortingLayer SortingLayer::Default() {
    SortingLayer layer;
    // A miss leaves the layer untouched, so index 0 stands.
    FromName("Default", &layer);
    return layer;
}

bool SortingLayer::FromName(const std::string& name, SortingLayer* out) {
    const auto& names = SortingLayers::Names();
    // With duplicate names the lowest index wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            if (out) out->index = static_cast<int>(i);
            return true;
        }
    return false;
}

SortingLayer SortingLayer::Named(const std::string& name) {
    SortingLayer layer;
    if (!FromName(name, &layer)) Log::Warning("unknown sorting layer \"" + name + "\"");
    return layer;
}

const std::string& SortingLayer::name() const {
    // Static because a reference to it is returned.
    static const std::string none;
    const auto& names = SortingLayers::Names();
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)] : none;
}

void FieldCodec<SortingLayer>::Read(const Json& v, SortingLayer& out, LoadContext& ctx) {
    if (v.is_number_integer()) {
        int i = v.get<int>();
        // With three layers, 0 to 2 pass.
        if (i < 0 || i >= static_cast<int>(SortingLayers::Names().size()))
            ctx.Fail("sorting layer out of range");
        out.index = i;
        return;
    }
    if (!v.is_string()) detail::FailType(ctx, "a sorting layer name", v);
    if (SortingLayer::FromName(v.get<std::string>(), &out)) return;
    std::string names;
    for (auto& n : SortingLayers::Names()) names += (names.empty() ? "" : ", ") + n;
    ctx.Fail("unknown sorting layer \"" + v.get<std::string>() + "\" (expected one of " + names + ")");
}

} // namespace engine
