#pragma once
// A particle effect: emitted by bursts and a rate, shaped as a point, circle or cone, pulled by gravity,
// coloured and sized over each particle's life, optionally fluttering like paper; simulated in Update,
// drawn as sorted sprites through the camera or, handed to a canvas, among its widgets.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class Sprite;
class Transform;

/// A value drawn uniformly from [min, max] per particle; written as a number or [min, max].
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Draw() const;
};

/// Colours along 0..1, blended linearly between keys; written [{"time": 0, "color": "#FFD166"}, ...].
struct ColorGradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys;
    bool empty() const { return keys.empty(); }
    /// White when empty; the end keys hold outside their times.
    Color Evaluate(float t) const;
};

/// Values along 0..1, linear between keys; written [[0, 1], [1, 0]] or [{"time": 0, "value": 1}, ...].
struct FloatCurve {
    struct Key {
        float time = 0;
        float value = 0;
    };
    std::vector<Key> keys;
    bool empty() const { return keys.empty(); }
    /// 1 when empty; the end keys hold outside their times.
    float Evaluate(float t) const;
};

template <>
struct FieldCodec<FloatRange> : PlainCopy<FloatRange> {
    static void Read(const Json& v, FloatRange& out, LoadContext& ctx);
};
template <>
struct FieldCodec<ColorGradient> : PlainCopy<ColorGradient> {
    static void Read(const Json& v, ColorGradient& out, LoadContext& ctx);
};
template <>
struct FieldCodec<FloatCurve> : PlainCopy<FloatCurve> {
    static void Read(const Json& v, FloatCurve& out, LoadContext& ctx);
};

enum class ParticleShape { Point, Circle, Cone };
ENGINE_ENUM_NAMES(ParticleShape, {"Point", ParticleShape::Point}, {"Circle", ParticleShape::Circle},
                  {"Cone", ParticleShape::Cone})

enum class SimulationSpace { Local, World };
ENGINE_ENUM_NAMES(SimulationSpace, {"Local", SimulationSpace::Local}, {"World", SimulationSpace::World})

/// A number of particles emitted at a time of each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    ENGINE_REFLECT(ParticleBurst);
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

/// Settings of the whole effect and of each particle's start.
struct ParticleMain {
    ENGINE_REFLECT(ParticleMain);
    /// Seconds of one cycle of emission.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    /// Seconds from Play to the first emission.
    float startDelay = 0;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    /// Height over width of each particle: 1 draws squares, below 1 strips.
    FloatRange startAspect{1};
    /// Degrees.
    FloatRange startRotation{0};
    Color startColor;
    /// When not empty, each particle takes one of these at random instead (confetti).
    std::vector<Color> startColors;
    /// Multiplies the world's gravity (9.81 units/s² downwards).
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
};

struct ParticleEmission {
    ENGINE_REFLECT(ParticleEmission);
    /// Particles per second while emitting.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
};

/// Point: from the centre along the system's up. Circle: from a random point inside (or on the edge),
/// outward. Cone: from the apex, within `angle` degrees either side of up.
struct ParticleShapeModule {
    ENGINE_REFLECT(ParticleShapeModule);
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.5f;
    float angle = 25;
    bool emitFromEdge = false;
};

/// Paper in the air: each particle turns over (its width follows the cosine of its turn), drifts side to
/// side with the turn, and air drag brings its speed down towards the speed gravity can keep up.
struct ParticleFlutter {
    ENGINE_REFLECT(ParticleFlutter);
    /// Turns per second, drawn per particle; 0 turns nothing.
    FloatRange frequency{0};
    /// Sideways speed at the height of a swing, in simulation units per second.
    float sway = 0;
    /// The share of its speed a particle loses per second (1 / s).
    float drag = 0;
    bool enabled() const { return frequency.max > 0 || sway != 0 || drag > 0; }
};

struct Particle {
    /// In world space (the canvas's units on a canvas) or the system's local space, as simulated.
    Vec2 position;
    Vec2 velocity;
    /// Degrees.
    float rotation = 0;
    float angularVelocity = 0;
    float startSize = 0;
    float size = 0;
    /// Height over width.
    float aspect = 1;
    /// Radians of the flutter's turn and how fast it turns.
    float turn = 0;
    float turnSpeed = 0;
    Color startColor;
    Color color;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Renderer2D {
public:
    ENGINE_REFLECT(ParticleSystem);

    ParticleMain main;
    ParticleEmission emission;
    ParticleShapeModule shape;
    /// Over each particle's life (0 at birth, 1 at death); empty for none.
    ColorGradient colorOverLifetime;
    FloatCurve sizeOverLifetime;
    /// Degrees per second, drawn per particle.
    FloatRange rotationOverLifetime{0};
    ParticleFlutter flutter;
    /// The picture of one particle (drawn startSize units wide); a plain square when none.
    std::shared_ptr<Sprite> sprite;
    /// Drawn in screen pixels instead of through the camera: effects on an overlay canvas, whose
    /// transforms are in pixels (sizes, speeds and gravity are then in pixels too).
    bool screenSpace = false;

    /// Starts emitting from the beginning of the duration; does nothing while already playing.
    void Play();
    /// Starts again from the beginning, dropping every particle.
    void Restart();
    /// Stops emitting; living particles play out unless clear is asked for.
    void Stop(bool clear = false);
    /// Removes every particle at once.
    void Clear();
    /// Emits this many particles now, playing or not.
    void Emit(int count);
    /// Advances the effect by dt seconds; Update calls it with the frame time.
    void Simulate(float dt);

    /// Hands the drawing to a canvas, which calls DrawParticles among its widgets (null gives it back to
    /// the camera). `World` simulation then keeps particles in `space` (the canvas's own units, so the
    /// effect scales with the canvas) rather than in the world.
    void SetCanvasSpace(Transform* space);
    bool isOnCanvas() const { return static_cast<bool>(canvasSpace_); }
    /// Draws every living particle, its colour multiplied by tint.
    void DrawParticles(RenderContext& context, Color tint = Color::white()) const;
    /// Where a particle's simulated position sits in the space it is drawn in (world or canvas).
    Vec2 DrawnPosition(const Particle& p) const;

    /// From Play until stopped or, when not looping, until the duration is over and the last particle gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const {
        Shade();
        return particles_;
    }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    static constexpr float gravity = 9.81f;

    void Awake() override;
    void Update() override;
    RenderSpace space() const override { return screenSpace ? RenderSpace::Screen : RenderSpace::World; }
    void Draw(RenderContext& context) override;
    Rect bounds() const override;

private:
    void EmitOne(const Affine2& toWorld);
    void EmitBursts(float from, float to);
    /// Particle space to the space drawn in (the world, or the screen for an effect on a canvas).
    Affine2 SimulationToWorld() const;
    /// The frame whose "down" gravity pulls along and whose units `World` simulation uses.
    Affine2 SpaceMatrix() const;
    /// Gives each particle the colour and size of its age. Only drawing and readers of particles() look at
    /// them, so a run that does not draw never works them out.
    void Shade() const;
    /// The side no particle can outgrow: the largest start size times the curve's peak and the widest aspect.
    float LargestParticleSize() const;

    // Mutable for Shade only.
    mutable std::vector<Particle> particles_;
    mutable bool shaded_ = true;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;
    Ref<Transform> canvasSpace_;
};

} // namespace engine
