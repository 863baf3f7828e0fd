/*
 * Simulates and draws 2D particles from settings read from JSON. Update passes the frame's time to
 * Simulate, which ages and moves the living particles and then adds new ones through EmitBursts
 * and Emit, both ending in EmitOne. Positions are kept in simulation space, which either follows
 * the object or stays fixed in the world or canvas, and SimulationToWorld carries them out when
 * they are drawn or measured. Color and size over lifetime are worked out late by Shade, which
 * bounds and DrawParticles call first; shaded_ saves repeating it until the particles change.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

float ReadNumber(const Json& v, LoadContext& ctx) {
    if (!v.is_number()) detail::FailType(ctx, "a number", v);
    return v.get<float>();
}

/// Reads keys written as [t, value] pairs or {"time": t, <name>: value} objects.
template <typename Key, typename ReadValue>
std::vector<Key> ReadKeys(const Json& v, LoadContext& ctx, const char* valueName, ReadValue readValue) {
    if (!v.is_array()) detail::FailType(ctx, "an array of keys", v);
    std::vector<Key> keys;
    for (size_t i = 0; i < v.size(); ++i) {
        // The index joins the path in the context, so an error inside a key can name its place;
        // PopPath must follow for each key read.
        ctx.PushIndex(i);
        const Json& k = v[i];
        Key key;
        if (k.is_array() && k.size() == 2) {
            key.time = ReadNumber(k[0], ctx);
            // The size check refuses objects with extra entries, so a misspelt addition is
            // reported rather than ignored.
            readValue(k[1], key);
        } else if (k.is_object() && k.contains("time") && k.contains(valueName) && k.size() == 2) {
            key.time = ReadNumber(k["time"], ctx);
            readValue(k[valueName], key);
        } else {
            detail::FailType(
                ctx, (std::string("[time, ") + valueName + "] or {\"time\", \"" + valueName + "\"}").c_str(),
                k);
        }
        keys.push_back(key);
        ctx.PopPath();
    }
    // EvaluateKeys needs keys in order of time. A stable sort keeps keys of equal time as written,
    // which lets two of them form a sudden step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    return keys;
}

// Blends between the two keys around t and holds the end values outside them. With keys (0, 0),
// (0.5, 1) and (1, 0), t = 0.75 lies halfway between the last two and gives 0.5. Where two inner
// keys share a time, t at exactly that time takes the later one.
template <typename Key, typename V, typename Mix>
V EvaluateKeys(const std::vector<Key>& keys, float t, V none, V Key::*value, Mix mix) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return keys.front().*value;
    if (t >= keys.back().time) return keys.back().*value;
    // Gradients and curves have a handful of keys, read for every particle every frame: a forward scan for
    // the first key after t beats a binary search there. It stops at the last key at the latest.
    const Key* it = keys.data() + 1;
    while (!(t < it->time)) ++it;
    const Key& b = *it;
    const Key& a = *(it - 1);
    float span = b.time - a.time;
    return span <= 0 ? b.*value : mix(a.*value, b.*value, (t - a.time) / span);
}

} // namespace

// A fixed value draws no random number, so turning a range into a constant shifts the random
// sequence for later draws.
float FloatRange::Draw() const { return min == max ? min : Random::Range(min, max); }

Color ColorGradient::Evaluate(float t) const {
    // No keys means white, and for a curve 1: both are factors in Shade, so an empty setting
    // leaves the start value unchanged.
    return EvaluateKeys(keys, t, Color::white(), &Key::color,
                        [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
}

float FloatCurve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.0f, &Key::value,
                        [](float a, float b, float f) { return a + (b - a) * f; });
}

void FieldCodec<FloatRange>::Read(const Json& v, FloatRange& out, LoadContext& ctx) {
    if (v.is_number()) {
        out = FloatRange(v.get<float>());
    } else if (v.is_array() && v.size() == 2) {
        out = FloatRange(ReadNumber(v[0], ctx), ReadNumber(v[1], ctx));
    } else {
        detail::FailType(ctx, "a number or [min, max]", v);
    }
}

void FieldCodec<ColorGradient>::Read(const Json& v, ColorGradient& out, LoadContext& ctx) {
    out.keys = ReadKeys<ColorGradient::Key>(v, ctx, "color", [&](const Json& value, ColorGradient::Key& k) {
        k.color = detail::ReadColor(value, ctx);
    });
    // A curve, by contrast, may have a single key, which then acts as a constant factor.
    if (out.keys.size() == 1) detail::FailMessage(ctx, "a gradient needs two keys or none");
}

void FieldCodec<FloatCurve>::Read(const Json& v, FloatCurve& out, LoadContext& ctx) {
    out.keys = ReadKeys<FloatCurve::Key>(
        v, ctx, "value", [&](const Json& value, FloatCurve::Key& k) { k.value = ReadNumber(value, ctx); });
}

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
}

void ParticleMain::Reflect(TypeBuilder<ParticleMain>& t) {
    t.Field("duration", &ParticleMain::duration)
        .Field("looping", &ParticleMain::looping)
        .Field("playOnAwake", &ParticleMain::playOnAwake)
        .Field("startDelay", &ParticleMain::startDelay)
        .Field("startLifetime", &ParticleMain::startLifetime)
        .Field("startSpeed", &ParticleMain::startSpeed)
        .Field("startSize", &ParticleMain::startSize)
        .Field("startAspect", &ParticleMain::startAspect)
        .Field("startRotation", &ParticleMain::startRotation)
        .Field("startColor", &ParticleMain::startColor)
        .Field("startColors", &ParticleMain::startColors)
        .Field("gravityModifier", &ParticleMain::gravityModifier)
        .Field("simulationSpace", &ParticleMain::simulationSpace)
        .Field("maxParticles", &ParticleMain::maxParticles)
        .Field("useUnscaledTime", &ParticleMain::useUnscaledTime);
}

void ParticleEmission::Reflect(TypeBuilder<ParticleEmission>& t) {
    t.Field("rateOverTime", &ParticleEmission::rateOverTime).Field("bursts", &ParticleEmission::bursts);
}

void ParticleShapeModule::Reflect(TypeBuilder<ParticleShapeModule>& t) {
    t.Field("shape", &ParticleShapeModule::shape)
        .Field("radius", &ParticleShapeModule::radius)
        .Field("angle", &ParticleShapeModule::angle)
        .Field("emitFromEdge", &ParticleShapeModule::emitFromEdge);
}

void ParticleFlutter::Reflect(TypeBuilder<ParticleFlutter>& t) {
    t.Field("frequency", &ParticleFlutter::frequency)
        .Field("sway", &ParticleFlutter::sway)
        .Field("drag", &ParticleFlutter::drag);
}

ENGINE_REGISTER_COMPONENT(ParticleSystem, engine::Renderer2D);
void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("rotationOverLifetime", &ParticleSystem::rotationOverLifetime)
        .Field("flutter", &ParticleSystem::flutter)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("screenSpace", &ParticleSystem::screenSpace);
}

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
    // playing_ stays set until the last particle has died, so Play does nothing while an ended
    // system fades out; Restart begins again at once.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    delayLeft_ = main.startDelay;
    rateCarry_ = 0;
}

void ParticleSystem::Restart() {
    Clear();
    playing_ = false;
    Play();
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // Without clear, the particles left go on moving and ageing, as Simulate does not depend on
    // playing_.
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::SetCanvasSpace(Transform* space) { canvasSpace_ = space; }

// Identity without a canvas, so that World particles are then stored directly in world
// coordinates.
Affine2 ParticleSystem::SpaceMatrix() const { return canvasSpace_ ? canvasSpace_->WorldMatrix() : Affine2{}; }

Affine2 ParticleSystem::SimulationToWorld() const {
    // World particles ignore the object's own matrix and stay behind when it moves; Local ones
    // follow it, since it is applied anew at each draw.
    return main.simulationSpace == SimulationSpace::World ? SpaceMatrix() : transform()->WorldMatrix();
}

Vec2 ParticleSystem::DrawnPosition(const Particle& p) const { return SimulationToWorld().Apply(p.position); }

namespace {

/// The system's own space to the space `World` particles live in.
Affine2 ObjectToSpace(const Transform& object, const Affine2& space, bool hasSpace) {
    // Undoes the canvas matrix in advance: SimulationToWorld applies it again at drawing, which
    // lands the particle where the object was at its birth.
    return hasSpace ? space.Inverse() * object.WorldMatrix() : object.WorldMatrix();
}

} // namespace

void ParticleSystem::Emit(int count) {
    Affine2 toSpace = ObjectToSpace(*transform(), SpaceMatrix(), isOnCanvas());
    for (int i = 0; i < count; ++i) EmitOne(toSpace);
}

void ParticleSystem::EmitOne(const Affine2& toWorld) {
    // At the limit new particles are dropped, not queued, and no living one is replaced.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Vec2 pos, dir{0, 1};
    switch (shape.shape) {
    case ParticleShape::Point:
        break;
    case ParticleShape::Circle: {
        // The direction points outwards from the centre. For the distance, a random value of 0.25
        // with radius 2 gives 2 * 0.5 = 1, so a quarter of the points fall in the inner half,
        // which is a quarter of the area.
        float a = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        // sqrt spreads points evenly over the disc's area rather than bunching them at the centre.
        float r = shape.emitFromEdge ? shape.radius : shape.radius * std::sqrt(Random::value());
        dir = {std::cos(a), std::sin(a)};
        pos = dir * r;
        break;
    }
    case ParticleShape::Cone: {
        // The angle opens to both sides of straight up: 30 gives directions from 60 to 120
        // degrees. A radius spreads the starting points along a flat line, not over a disc.
        float a = (90.0f + Random::Range(-shape.angle, shape.angle)) * Mathf::Deg2Rad;
        dir = {std::cos(a), std::sin(a)};
        if (shape.radius > 0) pos = {Random::Range(-shape.radius, shape.radius), 0.0f};
        break;
    }
    }
    Particle p;
    // The floor keeps the division by lifetime in Shade away from zero.
    p.lifetime = std::max(main.startLifetime.Draw(), 1e-4f);
    float speed = main.startSpeed.Draw();
    p.startSize = p.size = main.startSize.Draw();
    p.aspect = main.startAspect.Draw();
    if (flutter.frequency.max > 0) {
        // A random phase keeps particles born together from swinging in step. The frequency counts
        // turns per second, so 0.5 becomes a turnSpeed of pi radians per second.
        p.turn = Random::Range(0.0f, 2.0f * Mathf::PI);
        p.turnSpeed = flutter.frequency.Draw() * 2.0f * Mathf::PI;
    }
    p.rotation = main.startRotation.Draw();
    p.startColor = main.startColors.empty() ? main.startColor
                                            : main.startColors[static_cast<size_t>(Random::Range(
                                                  0, static_cast<int>(main.startColors.size())))];
    p.angularVelocity = rotationOverLifetime.Draw();
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = toWorld.Apply(pos);
        // Normalized so that the object's scale does not change the speed of World particles.
        // Local ones keep their speed in the object's units, and its matrix scales their motion
        // when drawn.
        dir = toWorld.ApplyVector(dir).normalized();
    } else {
        p.position = pos;
    }
    p.velocity = dir * speed;
    particles_.push_back(p);
    // The new particle has no shaded color yet, so Shade has to run again before the next draw.
    shaded_ = false;
}

void ParticleSystem::EmitBursts(float from, float to) {
    Affine2 toWorld = ObjectToSpace(*transform(), SpaceMatrix(), isOnCanvas());
    for (const auto& b : emission.bursts)
        for (int k = 0; k < std::max(b.cycles, 1); ++k) {
            float t = b.time + static_cast<float>(k) * b.interval;
            if (t >= from && t < to)
                for (int i = 0; i < b.count; ++i) EmitOne(toWorld);
        }
}

void ParticleSystem::Simulate(float dt) {
    // With game time stopped nothing moves or is emitted, and the shaded values stay valid.
    if (dt <= 0) return;
    // Gravity pulls down the screen (or the canvas) whatever the system's rotation.
    Vec2 g{0, -gravity * main.gravityModifier};
    Vec2 side{1, 0};
    if (main.simulationSpace == SimulationSpace::Local) {
        // Local particles are drawn through the object's matrix, so its inverse is applied to
        // gravity and sway here; the two cancel and the pull stays downwards on a turned object.
        Affine2 toLocal = transform()->WorldMatrix().Inverse() * SpaceMatrix();
        g = toLocal.ApplyVector(g);
        side = toLocal.ApplyVector(side);
    }
    const bool flutters = flutter.enabled();
    // Exponential decay does not depend on the frame rate: two steps of half the length multiply
    // to the same factor as one whole step.
    const float keep = flutter.drag > 0 ? std::exp(-flutter.drag * dt) : 1.0f;
    // The predicate also does the ageing, once per particle. It runs before emission, so particles
    // born in this call start at age 0 and first move in the next one.
    std::erase_if(particles_, [dt](Particle& p) { return (p.age += dt) >= p.lifetime; });
    for (auto& p : particles_) {
        // Velocity changes first and the position uses the new value; swapping the two lines would
        // alter the paths.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        if (flutters) {
            p.velocity *= keep;
            p.turn += p.turnSpeed * dt;
            // The swing follows the turn: a leaf slides towards the side its face tips to.
            p.position += side * (flutter.sway * std::sin(p.turn) * dt);
        }
        p.rotation += p.angularVelocity * dt;
    }
    shaded_ = false;

    if (emitting_) {
        float step = dt;
        if (delayLeft_ > 0) {
            delayLeft_ -= step;
            // The part of the frame beyond the delay still emits: 0.02 s left and a frame of 0.05
            // s leave a step of 0.03 s.
            step = delayLeft_ < 0 ? -delayLeft_ : 0.0f;
            delayLeft_ = std::max(delayLeft_, 0.0f);
        }
        // Splits the frame at the end of each cycle. With duration 1, time_ 0.9 and a step of
        // 0.25, a looping system emits for 0.9 to 1.0, goes back to 0 and emits for the remaining
        // 0.15.
        while (step > 0 && emitting_) {
            float from = time_;
            float to = std::min(time_ + step, main.duration);
            EmitBursts(from, to);
            // Carries fractions of a particle between frames: rate 10 at 0.016 s adds 0.16 a
            // frame, so the seventh reaches 1.12, emits one and keeps 0.12. Without the carry such
            // a rate would emit nothing.
            rateCarry_ += emission.rateOverTime * (to - from);
            int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            Emit(n);
            step -= to - from;
            time_ = to;
            if (time_ < main.duration) break;
            // A duration of 0 uses up no time, so looping on it would never end; it stops emitting
            // instead.
            if (main.looping && main.duration > 0) {
                time_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    // Ends only when emission is over and the last particle is gone, so playing_ covers the
    // fade-out too.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Shade() const {
    if (shaded_) return;
    shaded_ = true;
    for (auto& p : particles_) {
        float life = p.age / p.lifetime;
        // Computed from the start values rather than the current ones, so running it again does
        // not compound the factors.
        p.color = p.startColor * colorOverLifetime.Evaluate(life);
        p.size = p.startSize * sizeOverLifetime.Evaluate(life);
    }
}

void ParticleSystem::Update() {
    Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Draw(RenderContext& context) {
    // A canvas draws it among its widgets instead.
    if (!isOnCanvas()) DrawParticles(context);
}

void ParticleSystem::DrawParticles(RenderContext& context, Color tint) const {
    if (particles_.empty()) return;
    Shade();
    Affine2 toWorld = SimulationToWorld();
    // A sprite is drawn from one raster of the largest particle, scaled down to each: a raster fitted to
    // the sizes of earlier frames would make the picture depend on which frames were drawn before.
    const float largest = LargestParticleSize();
    SpriteDraw params;
    params.size = {largest, largest};
    // The longer of the two transformed axes, so an unevenly scaled system passes on its larger
    // scale.
    params.restScale =
        std::max(toWorld.ApplyVector({1, 0}).magnitude(), toWorld.ApplyVector({0, 1}).magnitude());
    for (const auto& p : particles_) {
        Color color = p.color * tint;
        if (color.a <= 0 || p.size <= 0) continue;
        // Turning over shows the paper edge-on for a moment, never as nothing.
        float width = p.size * (p.turnSpeed != 0 ? std::max(std::fabs(std::cos(p.turn)), 0.15f) : 1.0f);
        // The aspect stretches the height alone: size 2 and aspect 1.5 give 2 by 3. A fluttering
        // particle seen edge-on keeps 0.15 of its width, here 0.3.
        Vec2 size{width, p.size * p.aspect};
        if (sprite) {
            // Guards the division by largest below, and skips sprites whose size curve has no
            // value above zero.
            if (!(largest > 0)) continue;
            // The sprite is laid out at the largest size and shrunk by the matrix: a particle of
            // 0.5 with largest 2 is scaled by 0.25.
            Affine2 model = toWorld * Affine2::TRS(p.position, p.rotation, size * (1.0f / largest));
            params.color = color;
            context.DrawSprite(*sprite, model, params);
        } else {
            Affine2 model = toWorld * Affine2::TRS(p.position, p.rotation, {1, 1});
            Vec2 h = size * 0.5f;
            // The half sizes put the particle's position at the middle of the quad, and the
            // corners run in order around it so that the edges do not cross.
            Vec2 corners[4] = {model.Apply({-h.x, -h.y}), model.Apply({h.x, -h.y}), model.Apply({h.x, h.y}),
                               model.Apply({-h.x, h.y})};
            context.FillQuad(corners, color);
        }
    }
}

// An upper limit taken from the settings, not from the living particles. The curve blends linearly
// between keys, so its highest key bounds it. A start size up to 2, a curve peak of 1.5 and an
// aspect up to 1.2 give 3.6.
float ParticleSystem::LargestParticleSize() const {
    float curve = 1.0f;
    if (!sizeOverLifetime.empty()) {
        curve = 0.0f;
        for (const auto& k : sizeOverLifetime.keys) curve = std::max(curve, k.value);
    }
    const float start = std::max(main.startSize.min, main.startSize.max);
    // At least 1, because a small aspect shortens the height but leaves the width at full size.
    const float aspect = std::max({main.startAspect.min, main.startAspect.max, 1.0f});
    return start * curve * aspect;
}

Rect ParticleSystem::bounds() const {
    if (particles_.empty()) return {};
    Shade();
    Affine2 toWorld = SimulationToWorld();
    // The first particle replaces all four infinities; the early return for an empty system keeps
    // them out of the result.
    float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    for (const auto& p : particles_) {
        Vec2 c = toWorld.Apply(p.position);
        // Half the diagonal of a square is about 0.707 of its side, so 0.75 covers a square
        // particle at any rotation without computing its corners.
        float r = p.size * 0.75f *
                  std::max(toWorld.ApplyVector({1, 0}).magnitude(), toWorld.ApplyVector({0, 1}).magnitude());
        x0 = std::min(x0, c.x - r);
        y0 = std::min(y0, c.y - r);
        x1 = std::max(x1, c.x + r);
        y1 = std::max(y1, c.y + r);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
