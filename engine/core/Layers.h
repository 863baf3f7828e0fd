#pragma once
// The project's table of up to 32 named object layers, read from data/layers.json.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Layers {
public:
    static constexpr int count = 32;
    /// Layer number for a name, or -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    static const std::string& LayerToName(int layer);
    /// Replaces the table (index = layer number); names beyond 32 are ignored.
    static void SetNames(const std::vector<std::string>& names);
    /// Reads data/layers.json once; keeps the built-in table when the file is missing or broken.
    static void EnsureLoaded();

private:
    static std::array<std::string, count>& Table();
};

} // namespace engine
