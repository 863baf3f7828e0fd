/*
 * Turns layer names into numbers and answers which pairs of layers collide. The names and the
 * collision rows live in function-local statics shared by the methods; each query first calls
 * EnsureLoaded, which on its first call replaces the built-in values from the data file. Changes
 * to the matrix raise collisionRevision_.
 */
#include "engine/core/Layers.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

std::array<std::string, Layers::count>& Layers::Table() {
    static std::array<std::string, count> table = {"Default", "TransparentFX", "Ignore Raycast",
                                                   "",        "Water",         "UI"};
    return table;
}

std::array<uint32_t, Layers::count>& Layers::Matrix() {
    static std::array<uint32_t, count> matrix = [] {
        std::array<uint32_t, count> m;
        m.fill(~0u);
        return m;
    }();
    return matrix;
}

void Layers::SetNames(const std::vector<std::string>& names) {
    auto& t = Table();
    for (auto& n : t) n.clear();
    for (size_t i = 0; i < names.size() && i < t.size(); ++i) t[i] = names[i];
}

namespace {

// "collisions": {"Human": ["Danger", "Human"], ...}: each name lists the layers it meets; the matrix is
// symmetric, so a pair needs naming on one side only. Layers never named meet nothing.
void ReadMatrix(const Json& j) {
    // Gathered in a local matrix first, so an unknown name throws before the shared matrix has
    // been touched.
    std::array<uint32_t, Layers::count> m{};
    auto layerOf = [](const std::string& name) {
        int l = Layers::NameToLayer(name);
        if (l < 0) throw std::runtime_error("collisions: unknown layer \"" + name + "\"");
        return l;
    };
    for (auto& [name, others] : j.items()) {
        int a = layerOf(name);
        for (auto& o : others) {
            int b = layerOf(o.get<std::string>());
            // Both directions are set: if Human were 3 and Danger 5, row 3 gains bit 5 and row 5
            // gains bit 3.
            m[static_cast<size_t>(a)] |= 1u << b;
            m[static_cast<size_t>(b)] |= 1u << a;
        }
    }
    // Writes every pair, so pairs the file leaves out are switched off from the all-ones default.
    for (int a = 0; a < Layers::count; ++a)
        for (int b = 0; b < Layers::count; ++b)
            Layers::SetLayersCollide(a, b, (m[static_cast<size_t>(a)] >> b) & 1u);
}

} // namespace

void Layers::EnsureLoaded() {
    static bool loaded = false;
    if (loaded) return;
    // Set before the work, since ReadMatrix calls NameToLayer, which comes back here and must
    // return at once. A failed load is not retried either.
    loaded = true;
    std::string error;
    auto text = Resources::Load<TextAsset>("data/layers", &error);
    if (!text) return;
    try {
        Json j = Json::parse(text->text());
        SetNames(j.at("layers").get<std::vector<std::string>>());
        if (j.contains("collisions")) ReadMatrix(j.at("collisions"));
    } catch (const std::exception& e) {
        Log::Error(std::string("data/layers.json: ") + e.what() + "; using the built-in layers");
        CollideAll();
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

bool Layers::LayersCollide(int a, int b) {
    EnsureLoaded();
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    if (a < 0 || a >= count || b < 0 || b >= count) return false;
    return (Matrix()[static_cast<size_t>(a)] >> b) & 1u;
}

void Layers::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= count || b < 0 || b >= count) return;
    auto& m = Matrix();
    uint32_t before = m[static_cast<size_t>(a)];
    if (collide) {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    }
    // Row a alone tells whether anything changed, because both rows are written together and the
    // matrix stays symmetric.
    if (m[static_cast<size_t>(a)] != before) ++collisionRevision_;
}

uint32_t Layers::CollisionMask(int layer) {
    EnsureLoaded();
    if (layer < 0 || layer >= count) return 0;
    return Matrix()[static_cast<size_t>(layer)];
}

void Layers::CollideAll() {
    Matrix().fill(~0u);
    ++collisionRevision_;
}

} // namespace engine
