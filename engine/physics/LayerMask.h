#pragma once
// A set of object layers as a bit mask, built from the project's layer names.
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    /// The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string> names);
    static LayerMask GetMask(const std::vector<std::string>& names);
    /// Layer number for a name, or -1.
    static int NameToLayer(const std::string& name);
    static const std::string& LayerToName(int layer);
    static constexpr LayerMask Everything() { return LayerMask(-1); }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(value) >> layer) & 1u);
    }

    int value = 0;
};

} // namespace engine
