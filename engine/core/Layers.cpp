#include "engine/core/Layers.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

std::array<std::string, Layers::count>& Layers::Table() {
    static std::array<std::string, count> table = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return table;
}

void Layers::SetNames(const std::vector<std::string>& names) {
    auto& t = Table();
    for (auto& n : t) n.clear();
    for (size_t i = 0; i < names.size() && i < t.size(); ++i) t[i] = names[i];
}

void Layers::EnsureLoaded() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    std::string error;
    auto text = Resources::Load<TextAsset>("data/layers", &error);
    if (!text) return;
    try {
        Json j = Json::parse(text->text());
        SetNames(j.at("layers").get<std::vector<std::string>>());
    } catch (const std::exception& e) {
        Log::Error(std::string("data/layers.json: ") + e.what() + "; using the built-in layers");
    }
}

int Layers::NameToLayer(const std::string& name) {
    EnsureLoaded();
    if (name.empty()) return -1;
    auto& t = Table();
    for (int i = 0; i < count; ++i)
        if (t[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    EnsureLoaded();
    static const std::string none;
    if (layer < 0 || layer >= count) return none;
    return Table()[static_cast<size_t>(layer)];
}

} // namespace engine
