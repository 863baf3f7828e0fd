/*
 * Builds layer masks from names, leaving name and number lookups to Layers.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Layers.h"

namespace engine {

LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
    // Layers 0 and 3 give 1 | 8 = 9, and no names give 0. Unsigned bits keep the shift for layer
    // 31 well defined.
    unsigned bits = 0;
    for (const auto& n : names)
        if (int l = Layers::NameToLayer(n); l >= 0) bits |= 1u << l;
    return LayerMask(static_cast<int>(bits));
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
    return GetMask(std::vector<std::string>(names));
}

int LayerMask::NameToLayer(const std::string& name) { return Layers::NameToLayer(name); }
const std::string& LayerMask::LayerToName(int layer) { return Layers::LayerToName(layer); }

} // namespace engine
