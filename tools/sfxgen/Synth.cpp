/*
 * Renders a Sound into a buffer of float samples. Render calls RenderUnscaled, which sizes the
 * buffer with SampleCount and sends each voice through AddVoice; that places the repeats and has
 * RenderCopy add their samples to what is already there. Melodies take the same road, as
 * ForEachNote first turns each sounding note into an ordinary voice. Times stay in seconds until
 * llround makes them sample positions, and the measuring and rendering functions have to round
 * alike for lengths to fit.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace sfx {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

/// Small, fast and the same on every platform, unlike the standard distributions.
class NoiseSource {
public:
    // A state of 0 would stay 0 under the shifts and exclusive ors below, so a seed of 0 is
    // swapped for a fixed one.
    explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

/// Softens the jump of a square or saw so high notes do not fold back into harsh aliases.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Two-pole state-variable filter (trapezoidal form): stays stable while its cutoff sweeps.
class Filter {
public:
    Filter(double resonance, int rate) : k_(1.0 / std::max(resonance, 0.1)), rate_(rate) {}

    void SetCutoff(double hz) {
        // The upper bound keeps tan clear of half the sample rate, where it runs off to infinity;
        // at 44100 Hz it is 19845 Hz.
        hz = std::clamp(hz, 10.0, 0.45 * rate_);
        // The starting cutoff_ of -1 lies outside the clamped range, so the first call always
        // computes the coefficients, which Process needs.
        if (hz == cutoff_) return;
        cutoff_ = hz;
        double g = std::tan(std::numbers::pi * hz / rate_);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    /// Returns the low-pass output; the high-pass one is left in `high`.
    double Process(double x, double& high) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        high = x - k_ * v1 - v2;
        return v2;
    }

private:
    double k_;
    int rate_;
    double cutoff_ = -1.0;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

/// Renders one copy of a voice into `out` from sample `first`.
void RenderCopy(const Voice& v, int rate, long long first, bool wrap, std::vector<float>& out) {
    const long long n = std::max<long long>(1, std::llround(v.length * rate));
    const long long size = static_cast<long long>(out.size());
    if (size == 0) return;
    // The envelope ends on the last sample itself, which is therefore exactly zero.
    const double envLength = static_cast<double>(n - 1) / rate;
    NoiseSource noise(v.seed);
    double noiseValue = noise.Next();
    std::optional<Filter> low, high;
    if (v.lowpass) low.emplace(v.resonance, rate);
    if (v.highpass) high.emplace(v.resonance, rate);
    double phase = 0.0;

    for (long long i = 0; i < n; ++i) {
        // When wrapping, position 1050 in a buffer of 1000 becomes 50, and the second step lifts
        // the negative remainders of C++, so -5 becomes 995.
        long long at = first + i;
        if (wrap) {
            at %= size;
            if (at < 0) at += size;
        } else if (at < 0 || at >= size) {
            continue;
        }
        const double t = static_cast<double>(i) / rate;

        double f = v.freq ? v.freq->At(t, envLength) : 0.0;
        if (v.vibrato.depth != 0.0 && t >= v.vibrato.delay)
            f *=
                std::exp2(v.vibrato.depth * std::sin(kTwoPi * v.vibrato.rate * (t - v.vibrato.delay)) / 12.0);
        const double dt = std::clamp(f / rate, 0.0, 0.5);

        double s = 0.0;
        switch (v.wave) {
        case Wave::Sine:
            s = std::sin(kTwoPi * phase);
            break;
        case Wave::Triangle: {
            // Shifted a quarter cycle so the wave starts at zero.
            double p = phase + 0.25;
            if (p >= 1.0) p -= 1.0;
            s = 1.0 - 4.0 * std::abs(p - 0.5);
            break;
        }
        case Wave::Saw:
            s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Wave::Square: {
            double duty = std::clamp(v.duty, 0.01, 0.99);
            double fall = phase + 1.0 - duty;
            if (fall >= 1.0) fall -= 1.0;
            // Centred on zero whatever the duty, so narrow pulses waste no headroom on an offset.
            s = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(fall, dt) - (2.0 * duty - 1.0);
            break;
        }
        case Wave::Noise:
            // With a frequency the value is held until the phase wraps, so 4410 Hz at a rate of
            // 44100 keeps it for about ten samples and sounds coarser.
            if (!v.freq) noiseValue = noise.Next();
            s = noiseValue;
            break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            if (v.wave == Wave::Noise && v.freq) noiseValue = noise.Next();
        }

        if (low) {
            low->SetCutoff(v.lowpass->At(t, envLength));
            double unused;
            s = low->Process(s, unused);
        }
        if (high) {
            high->SetCutoff(v.highpass->At(t, envLength));
            double h;
            high->Process(s, h);
            s = h;
        }

        double amp = v.volume;
        if (v.envelope) amp *= v.envelope->Level(t, envLength);
        // Starts at full level, as the cosine is 1 when t is 0, and dips to 1 - depth halfway
        // through each cycle.
        if (v.tremolo.depth != 0.0)
            amp *= 1.0 - Clamp01(v.tremolo.depth) * (0.5 - 0.5 * std::cos(kTwoPi * v.tremolo.rate * t));
        out[static_cast<size_t>(at)] += static_cast<float>(s * amp);
    }
}

/// The voice one note of a track plays.
Voice NoteVoice(const Track& track, const NoteEvent& e, size_t eventIndex, size_t chordIndex,
                std::optional<double> freq, double secondsPerBeat) {
    Voice v = track.instrument;
    v.start = e.beat * secondsPerBeat;
    // At 120 beats a minute, one beat with a gate of 0.9 and a release of 0.2 s (above kMinEdge)
    // gives 0.45 + 0.2 = 0.65 s: the release is added after the held part and may overlap the next
    // note.
    if (!track.fixedLength) {
        double release = v.envelope ? std::max(v.envelope->release, Envelope::kMinEdge) : 0.0;
        v.length = e.beats * secondsPerBeat * track.gate + release;
    }
    if (freq) v.freq = Sweep::Constant(*freq);
    v.volume *= e.velocity * track.volume;
    // Steps of 8 leave room for the notes of a chord: event 3, chord note 2 gives 26.
    v.seed = MixSeed(track.instrument.seed, track.name, static_cast<uint32_t>(eventIndex * 8 + chordIndex));
    return v;
}

// SampleCount and RenderUnscaled both go through here, so the measured length covers just the
// notes that are rendered. Rests have no pitches and cause no call.
template <typename Fn>
void ForEachNote(const Sound& sound, Fn&& fn) {
    const double spb = 60.0 / sound.tempo;
    for (const Track& track : sound.tracks) {
        for (size_t i = 0; i < track.events.size(); ++i) {
            const NoteEvent& e = track.events[i];
            if (e.hit) {
                fn(NoteVoice(track, e, i, 0, std::nullopt, spb));
            } else {
                for (size_t c = 0; c < e.freqs.size(); ++c) fn(NoteVoice(track, e, i, c, e.freqs[c], spb));
            }
        }
    }
}

} // namespace

double Sweep::At(double t, double length) const {
    if (from == to) return from;
    double span = time > 0.0 ? time : length;
    // Past the span the sweep stays at its end value. Halfway from 100 to 400, the exponential
    // curve gives 200 and the linear one 250.
    double u = span > 0.0 ? Clamp01(t / span) : 1.0;
    if (curve == Curve::Exponential && from > 0.0 && to > 0.0) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

Sweep Sweep::Scaled(double factor) const {
    Sweep s = *this;
    s.from *= factor;
    s.to *= factor;
    return s;
}

double Envelope::Level(double t, double length) const {
    if (t < 0.0 || t >= length) return 0.0;
    const double a = std::max(attack, kMinEdge);
    const double r = std::min(std::max(release, kMinEdge), length);
    const double d = std::max(decay, 0.0);
    const double s = Clamp01(sustain);
    const double k = std::max(curve, 0.1);
    auto held = [&](double x) {
        if (x < a) return x / a;
        if (x < a + d) return s + (1.0 - s) * std::pow(1.0 - (x - a) / d, k);
        return s;
    };
    // The release starts from whatever level the envelope has reached, so a short note does not
    // jump. With attack 0.1, release 0.15 (both above kMinEdge) and length 0.2 it starts at 0.05,
    // at half level.
    const double releaseAt = length - r;
    if (t < releaseAt) return held(t);
    return held(releaseAt) * std::pow(1.0 - (t - releaseAt) / r, k);
}

int NoteNumber(const std::string& name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    size_t i = 0;
    if (name.empty()) throw std::invalid_argument("empty note name");
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i++])));
    if (letter < 'A' || letter > 'G')
        throw std::invalid_argument("note \"" + name + "\" must start with A to G");
    int semitone = kSemitone[letter - 'A'];
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
    bool negative = i < name.size() && name[i] == '-';
    if (negative) ++i;
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        throw std::invalid_argument("note \"" + name + "\" needs one octave digit, as in C4 or F#3");
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    // C4 gives 60, A4 gives 69, and F#3 gives 12 * 4 + 6 = 54.
    return 12 * (octave + 1) + semitone;
}

double NoteFrequency(const std::string& name) { return 440.0 * std::exp2((NoteNumber(name) - 69) / 12.0); }

uint32_t MixSeed(uint32_t base, const std::string& name, uint32_t index) {
    uint32_t h = 2166136261u ^ base;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    h = (h ^ index) * 16777619u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h == 0 ? 1 : h;
}

// Counts from the voice's own start, which the callers add themselves. Three copies 0.1 s apart,
// each 0.05 s long, take 8820 + 2205 = 11025 samples at 44100 Hz.
long long VoiceSamples(const Voice& voice, int rate) {
    const long long n = std::max<long long>(1, std::llround(voice.length * rate));
    long long last = 0;
    for (int r = 0; r < voice.repeat.count; ++r)
        last = std::max(last, std::llround(r * voice.repeat.every * rate));
    return last + n;
}

long long SampleCount(const Sound& sound) {
    if (sound.IsMelody()) {
        // A looping melody is as long as its beats, whatever rings on after them: 8 beats at tempo
        // 120 and 44100 Hz make 176400 samples.
        if (sound.loop) return std::llround(sound.loopBeats * 60.0 / sound.tempo * sound.rate);
        long long end = 0;
        ForEachNote(sound, [&](const Voice& v) {
            end = std::max(end, std::llround(v.start * sound.rate) + VoiceSamples(v, sound.rate));
        });
        return end;
    }
    if (sound.duration > 0.0) return std::llround(sound.duration * sound.rate);
    long long end = 0;
    for (const Voice& v : sound.voices)
        end = std::max(end, std::llround(v.start * sound.rate) + VoiceSamples(v, sound.rate));
    return end;
}

double Duration(const Sound& sound) { return static_cast<double>(SampleCount(sound)) / sound.rate; }

void AddVoice(const Voice& voice, int rate, double offset, bool wrap, std::vector<float>& out) {
    Voice copy = voice;
    for (int r = 0; r < voice.repeat.count; ++r) {
        // Each copy is worked out from the original voice: with a gain of 0.5 three copies play at
        // 1, 0.5 and 0.25 of its volume, and a transpose of 12 doubles the frequency from one copy
        // to the next.
        copy.freq =
            voice.freq
                ? std::optional<Sweep>(voice.freq->Scaled(std::exp2(r * voice.repeat.transpose / 12.0)))
                : std::nullopt;
        copy.volume = voice.volume * std::pow(voice.repeat.gain, r);
        copy.seed = voice.seed + static_cast<uint32_t>(r) * 7919u;
        long long first = std::llround((offset + voice.start + r * voice.repeat.every) * rate);
        RenderCopy(copy, rate, first, wrap, out);
    }
}

std::vector<float> RenderUnscaled(const Sound& sound) {
    const long long n = SampleCount(sound);
    std::vector<float> out;
    if (sound.IsMelody()) {
        out.assign(static_cast<size_t>(n), 0.0f);
        // Looping melodies wrap the tails of their last notes onto the first beats, so the seam is inaudible.
        ForEachNote(sound, [&](const Voice& v) { AddVoice(v, sound.rate, 0.0, sound.loop, out); });
    } else if (sound.loop) {
        // With a fade of 0 the blending loop does not run, so its division by the fade is never
        // reached.
        const long long fade = std::min(std::llround(sound.crossfade * sound.rate), n / 2);
        std::vector<float> buffer(static_cast<size_t>(n + fade), 0.0f);
        for (const Voice& v : sound.voices) AddVoice(v, sound.rate, 0.0, false, buffer);
        // The tail past the loop end fades out over the head as the head fades in: sample n-1 flows into
        // sample n, which is where playback resumes after the jump back.
        out.assign(buffer.begin(), buffer.begin() + n);
        for (long long i = 0; i < fade; ++i) {
            double w = static_cast<double>(i) / static_cast<double>(fade);
            out[static_cast<size_t>(i)] = static_cast<float>(buffer[static_cast<size_t>(i)] * w +
                                                             buffer[static_cast<size_t>(n + i)] * (1.0 - w));
        }
    } else {
        out.assign(static_cast<size_t>(n), 0.0f);
        for (const Voice& v : sound.voices) AddVoice(v, sound.rate, 0.0, false, out);
    }

    return out;
}

std::vector<float> Render(const Sound& sound) {
    std::vector<float> out = RenderUnscaled(sound);
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    if (peak < 1e-6f) throw std::runtime_error("sound \"" + sound.name + "\" renders silence");
    // Voice volumes set only the balance within the mix, as its peak is brought to sound.volume
    // here: a peak of 0.5 and a volume of 0.8 give a gain of 1.6. The silence test has to come
    // first, since it keeps the divisor away from 0.
    const float gain = static_cast<float>(sound.volume) / peak;
    for (float& s : out) s *= gain;
    return out;
}

} // namespace sfx
