#pragma once
// The synthesis core of sfxgen: oscillators, envelopes, filters, layered voices and looping melodies.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sfx {

/// Oscillator shapes. Noise is white, or sample-and-hold when the voice has a frequency.
enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// How a sweep moves between its ends: straight, or by equal ratios (sounds even for pitch).
enum class Curve { Linear, Exponential };

/// A value moving from `from` to `to` over `time` seconds (the whole voice when time <= 0), then holding.
struct Sweep {
    double from = 0.0;
    double to = 0.0;
    Curve curve = Curve::Linear;
    double time = 0.0;

    static Sweep Constant(double value) { return {value, value, Curve::Linear, 0.0}; }
    /// The value at t seconds into a voice lasting `length` seconds.
    double At(double t, double length) const;
    /// The same sweep with both ends multiplied by `factor`.
    Sweep Scaled(double factor) const;
};

/// Attack-decay-sustain-release. The release always ends at the voice's end, so a voice never stops with a
/// click.
struct Envelope {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
    /// Exponent on the decay and release: 1 falls straight, larger values drop fast and tail off.
    double curve = 1.0;

    /// Shortest attack and release used, whatever the description asks: a 1 ms edge is inaudible as a fade.
    static constexpr double kMinEdge = 0.001;

    /// Level in [0, 1] at time t of a voice lasting `length` seconds in all, release included; 0 at t >=
    /// length.
    double Level(double t, double length) const;
};

/// Pitch wobble in semitones, starting after `delay` seconds.
struct Vibrato {
    double rate = 0.0;
    double depth = 0.0;
    double delay = 0.0;
};

/// Volume wobble; depth 1 dips to silence.
struct Tremolo {
    double rate = 0.0;
    double depth = 0.0;
};

/// Plays a voice several times: each copy starts `every` seconds later, louder by `gain` and higher by
/// `transpose` semitones than the one before.
struct Repeat {
    int count = 1;
    double every = 0.0;
    double gain = 1.0;
    double transpose = 0.0;
};

/// One layer of a sound: an oscillator with its pitch, shape, envelope, modulation and filters.
struct Voice {
    Wave wave = Wave::Sine;
    /// Pitch in Hz; for noise, the rate of new random values (unset: a new value every sample).
    std::optional<Sweep> freq;
    /// Part of the cycle a square spends high.
    double duty = 0.5;
    double start = 0.0;
    /// Seconds, release included.
    double length = 0.0;
    double volume = 1.0;
    /// Unset: full level throughout (loops).
    std::optional<Envelope> envelope;
    Vibrato vibrato;
    Tremolo tremolo;
    std::optional<Sweep> lowpass;
    std::optional<Sweep> highpass;
    /// Filter resonance (Q); 0.707 is flat.
    double resonance = 0.707;
    uint32_t seed = 1;
    Repeat repeat;
};

/// One note, chord, hit or rest of a track, in beats from the track's start.
struct NoteEvent {
    double beat = 0.0;
    double beats = 1.0;
    /// Empty for a rest.
    std::vector<double> freqs;
    /// Plays the instrument at its own frequency (drums).
    bool hit = false;
    double velocity = 1.0;
};

/// A line of a melody played by one instrument.
struct Track {
    std::string name;
    Voice instrument;
    /// The instrument's own length is used for every note instead of the note's duration (drums).
    bool fixedLength = false;
    /// Part of a note's duration it is held before the release.
    double gate = 0.9;
    double volume = 1.0;
    /// Unrolled already: every repeat and transposition is in `events`.
    std::vector<NoteEvent> events;
    double beats = 0.0;
};

/// A sound effect (voices) or a melody (tracks), rendered to one mono clip.
struct Sound {
    std::string name;
    int rate = 44100;
    /// Peak level the clip is scaled to.
    double volume = 0.8;
    bool loop = false;
    /// Effects: seconds, 0 to end with the last voice; required for looping effects.
    double duration = 0.0;
    /// Looping effects: seconds of the tail blended into the head.
    double crossfade = 0.05;
    std::vector<Voice> voices;
    double tempo = 120.0;
    /// Melodies that loop: the loop's length in beats.
    double loopBeats = 0.0;
    std::vector<Track> tracks;
    /// Hash of what the description says of this sound (with the shared seed and instruments): a clip whose
    /// fingerprint has not changed need not be rendered again.
    uint64_t fingerprint = 0;

    bool IsMelody() const { return !tracks.empty(); }
};

/// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb3"; throws std::invalid_argument otherwise.
double NoteFrequency(const std::string& name);
/// MIDI number of a note name (A4 = 69); throws std::invalid_argument.
int NoteNumber(const std::string& name);

/// Number of samples a voice spans, repeats included, counted from its start.
long long VoiceSamples(const Voice& voice, int rate);
/// Samples in the rendered clip.
long long SampleCount(const Sound& sound);
/// Seconds in the rendered clip.
double Duration(const Sound& sound);

/// Adds a voice, repeats included, into `out` starting `offset` seconds in; with `wrap` whatever runs past
/// the end comes round to the beginning, otherwise it is dropped.
void AddVoice(const Voice& voice, int rate, double offset, bool wrap, std::vector<float>& out);

/// Renders the whole clip at the levels the description gives, before any scaling.
std::vector<float> RenderUnscaled(const Sound& sound);
/// Renders the whole clip scaled so its peak is the sound's volume; throws std::runtime_error when silent.
std::vector<float> Render(const Sound& sound);

/// Seed for one part of a sound, stable across runs and platforms.
uint32_t MixSeed(uint32_t base, const std::string& name, uint32_t index);

} // namespace sfx
