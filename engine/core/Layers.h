#pragma once
// The project's table of up to 32 named object layers and the matrix of layers that meet, read from
// data/layers.json.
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

    /// Whether objects on these two layers exchange contacts.
    static bool LayersCollide(int a, int b);
    static void SetLayersCollide(int a, int b, bool collide);
    /// Bit i is set when the layer meets layer i.
    static uint32_t CollisionMask(int layer);
    /// Every layer meets every other (the table without a data file).
    static void CollideAll();
    /// Bumped on every matrix change, so contact filters know to look again.
    static unsigned long CollisionRevision() { return collisionRevision_; }

private:
    static std::array<std::string, count>& Table();
    static std::array<uint32_t, count>& Matrix();
    static inline unsigned long collisionRevision_ = 1;
};

} // namespace engine
