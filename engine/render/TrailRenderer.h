#pragma once
// A fading ribbon behind a moving object: points dropped as it moves, each living `time` seconds,
// drawn as a strip that narrows and changes colour from the head to the tail.
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class TrailRenderer : public Renderer2D {
public:
    ENGINE_REFLECT(TrailRenderer);

    /// Seconds a point lives.
    float time = 0.5f;
    /// Width at the head (newest) and at the tail (oldest), in world units.
    float startWidth = 0.2f;
    float endWidth = 0;
    /// Colour from head (0) to tail (1); white when empty.
    ColorGradient colorGradient;
    /// The object must move this far from the last point before a new one is dropped.
    float minVertexDistance = 0.05f;
    /// While false no points are added; the ones there fade out.
    bool emitting = true;
    bool useUnscaledTime = false;

    struct Point {
        Vec2 position;
        /// Trail clock when the point was dropped.
        float time = 0;
    };

    /// Drops every point; the trail starts again from where the object is.
    void Clear();
    /// Advances the trail's clock by dt and samples the object's position (LateUpdate calls it).
    void Advance(float dt);
    /// The dropped points, oldest first (the strip also reaches to the object's current position).
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec2 GetPosition(int index) const { return points_.at(static_cast<size_t>(index)).position; }
    const std::vector<Point>& points() const { return points_; }

    /// Builds the strip the trail draws: two vertices per point (left then right of the path).
    void BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) const;

    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    void Draw(RenderContext& context) override;
    Rect bounds() const override;

private:
    std::vector<Point> points_;
    float clock_ = 0;
};

} // namespace engine
