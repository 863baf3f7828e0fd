#pragma once
// The project's ordered table of sorting layers (back to front) and the value renderers store.
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

/// A sorting layer by its place in the table; written by name in data ("sortingLayer": "House").
struct SortingLayer {
    int index = 0;
    constexpr bool operator==(const SortingLayer&) const = default;
    constexpr auto operator<=>(const SortingLayer&) const = default;
    /// The layer with this name; false when the table has none.
    static bool FromName(const std::string& name, SortingLayer* out);
    /// The layer with this name, or the first layer when unknown.
    static SortingLayer Named(const std::string& name);
    /// The "Default" layer, where renderers start (the first layer when the table has none).
    static SortingLayer Default();
    const std::string& name() const;
};

class SortingLayers {
public:
    /// Names back to front, from data/sorting_layers.json (only "Default" without it).
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> names);
};

template <>
struct FieldCodec<SortingLayer> : PlainCopy<SortingLayer> {
    static void Read(const Json& v, SortingLayer& out, LoadContext& ctx);
};

} // namespace engine
