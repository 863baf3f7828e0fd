/*
 * Turns the JSON text of a sound description into checked Sound values and stops at the first
 * problem with an exception that names the sound and the path of the field. ParseDescription reads
 * the seed and the shared instruments first, because tracks look instruments up by name and copy
 * them. Each sound then goes through ReadSound, which hands its voices to ReadVoice or its tracks
 * to ReadTrack; voices and instruments alike are built on ReadVoiceFields. A Where travels down
 * with the values and grows by one step per level, so the lowest reader can report the full path.
 */
#include "tools/sfxgen/Description.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tools/sfxgen/Wav.h"

namespace sfx {

namespace {

using Json = nlohmann::ordered_json;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Format(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

/// Where in the description a value sits: the sound it belongs to and the path of fields down to it.
struct Where {
    std::string sound;
    std::string field;

    // Both operators return a longer copy and leave the original usable for the next sibling. From
    // an empty path, / "voices", then [0], then / "wave" gives "voices[0].wave"; the test for an
    // empty field avoids a leading dot.
    Where operator/(const std::string& key) const { return {sound, field.empty() ? key : field + "." + key}; }
    Where operator[](size_t index) const { return {sound, field + "[" + std::to_string(index) + "]"}; }
    [[noreturn]] void Fail(const std::string& message) const {
        throw DescriptionError(sound, field, message);
    }
};

/// Keys starting with an underscore are notes for the reader and are skipped; any other unknown key is a
/// typo.
void CheckKeys(const Json& obj, const Where& where, std::initializer_list<const char*> known) {
    if (!obj.is_object()) where.Fail("expected an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && key[0] == '_') continue;
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) {
            std::string list;
            for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
            (where / key).Fail("unknown field (known here: " + list + ")");
        }
    }
}

double ReadNumber(const Json& value, const Where& where, double min, double max) {
    if (!value.is_number()) where.Fail("expected a number, found " + value.dump());
    double v = value.get<double>();
    if (!std::isfinite(v) || v < min || v > max)
        where.Fail(Format(v) + " is out of range [" + Format(min) + ", " + Format(max) + "]");
    return v;
}

// Only a value that is present is checked against the range. Callers use this to mark a missing
// field with a fallback below the minimum: "length" accepts 0.001 and up, so a length of 0 means
// none was given.
double Number(const Json& obj, const char* key, const Where& where, double fallback, double min, double max) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    return ReadNumber(*it, where / key, min, max);
}

int Integer(const Json& obj, const char* key, const Where& where, int fallback, int min, int max) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    // The library tells 5 from 5.0 by how the number is written, so 5.0 is refused here. The range
    // check then runs on the double, before the cast, so a huge number is reported instead of
    // overflowing the int.
    if (!it->is_number_integer()) (where / key).Fail("expected a whole number, found " + it->dump());
    return static_cast<int>(ReadNumber(*it, where / key, min, max));
}

bool Boolean(const Json& obj, const char* key, const Where& where, bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) (where / key).Fail("expected true or false, found " + it->dump());
    return it->get<bool>();
}

/// A frequency or cutoff: Hz, or a note name such as "A4".
double ReadHz(const Json& value, const Where& where) {
    if (value.is_string()) {
        try {
            return NoteFrequency(value.get<std::string>());
        } catch (const std::invalid_argument& e) {
            where.Fail(e.what());
        }
    }
    return ReadNumber(value, where, 1.0, 96000.0);
}

Sweep ReadSweep(const Json& value, const Where& where) {
    if (!value.is_object()) return Sweep::Constant(ReadHz(value, where));
    CheckKeys(value, where, {"from", "to", "curve", "time"});
    // These tests have to come before the lookups below: on a const object, operator[] with a
    // missing key is undefined behaviour in this library and does not throw.
    if (!value.contains("from")) (where / "from").Fail("a sweep needs \"from\" and \"to\"");
    if (!value.contains("to")) (where / "to").Fail("a sweep needs \"from\" and \"to\"");
    Sweep s;
    s.from = ReadHz(value["from"], where / "from");
    s.to = ReadHz(value["to"], where / "to");
    // Zero stands for no time given; Sweep::At then stretches the sweep over the whole length of
    // the voice.
    s.time = Number(value, "time", where, 0.0, 0.0, 60.0);
    if (auto it = value.find("curve"); it != value.end()) {
        std::string c = it->is_string() ? it->get<std::string>() : "";
        if (c == "linear")
            s.curve = Curve::Linear;
        else if (c == "exp" || c == "exponential")
            s.curve = Curve::Exponential;
        else
            (where / "curve").Fail("expected \"linear\" or \"exp\", found " + it->dump());
    }
    return s;
}

Envelope ReadEnvelope(const Json& value, const Where& where) {
    CheckKeys(value, where, {"attack", "decay", "sustain", "release", "curve"});
    Envelope e;
    e.attack = Number(value, "attack", where, e.attack, 0.0, 30.0);
    e.decay = Number(value, "decay", where, e.decay, 0.0, 30.0);
    e.sustain = Number(value, "sustain", where, e.sustain, 0.0, 1.0);
    e.release = Number(value, "release", where, e.release, 0.0, 30.0);
    e.curve = Number(value, "curve", where, e.curve, 0.1, 10.0);
    return e;
}

Wave ReadWave(const Json& obj, const Where& where) {
    auto it = obj.find("wave");
    if (it == obj.end()) (where / "wave").Fail("missing (sine, square, triangle, saw or noise)");
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                       {"square", Wave::Square},
                                                       {"triangle", Wave::Triangle},
                                                       {"saw", Wave::Saw},
                                                       {"noise", Wave::Noise}};
    auto w = it->is_string() ? kWaves.find(it->get<std::string>()) : kWaves.end();
    if (w == kWaves.end())
        (where / "wave").Fail("unknown wave " + it->dump() + " (use sine, square, triangle, saw or noise)");
    return w->second;
}

/// The fields a voice and an instrument share. Lengths and envelopes are settled by the caller.
Voice ReadVoiceFields(const Json& obj, const Where& where) {
    Voice v;
    v.wave = ReadWave(obj, where);
    if (auto it = obj.find("freq"); it != obj.end()) v.freq = ReadSweep(*it, where / "freq");
    v.duty = Number(obj, "duty", where, v.duty, 0.01, 0.99);
    v.volume = Number(obj, "volume", where, v.volume, 0.0, 4.0);
    if (auto it = obj.find("envelope"); it != obj.end()) v.envelope = ReadEnvelope(*it, where / "envelope");
    if (auto it = obj.find("vibrato"); it != obj.end()) {
        Where w = where / "vibrato";
        CheckKeys(*it, w, {"rate", "depth", "delay"});
        // Writing an empty "vibrato" object is enough to switch it on, at 5 Hz and 0.3 semitones.
        // Depth counts in semitones, and a negative one makes the pitch dip before it rises.
        v.vibrato.rate = Number(*it, "rate", w, 5.0, 0.0, 200.0);
        v.vibrato.depth = Number(*it, "depth", w, 0.3, -24.0, 24.0);
        v.vibrato.delay = Number(*it, "delay", w, 0.0, 0.0, 30.0);
    }
    if (auto it = obj.find("tremolo"); it != obj.end()) {
        Where w = where / "tremolo";
        CheckKeys(*it, w, {"rate", "depth"});
        v.tremolo.rate = Number(*it, "rate", w, 8.0, 0.0, 200.0);
        v.tremolo.depth = Number(*it, "depth", w, 0.5, 0.0, 1.0);
    }
    if (auto it = obj.find("lowpass"); it != obj.end()) v.lowpass = ReadSweep(*it, where / "lowpass");
    if (auto it = obj.find("highpass"); it != obj.end()) v.highpass = ReadSweep(*it, where / "highpass");
    v.resonance = Number(obj, "resonance", where, v.resonance, 0.1, 20.0);
    return v;
}

// Reads loop, duration, crossfade and name from the sound, so ReadSound must have set these before
// it calls this. The index is the voice's place in the array and feeds its noise seed.
Voice ReadVoice(const Json& obj, const Where& where, const Sound& sound, uint32_t seed, size_t index) {
    CheckKeys(obj, where,
              {"wave", "freq", "duty", "start", "length", "volume", "envelope", "vibrato", "tremolo",
               "lowpass", "highpass", "resonance", "seed", "repeat"});
    Voice v = ReadVoiceFields(obj, where);
    if (v.wave != Wave::Noise && !v.freq) (where / "freq").Fail("missing (Hz, a note name or a sweep)");
    v.start = Number(obj, "start", where, 0.0, 0.0, 60.0);
    // A seed written in the description is used as it stands. Otherwise it is derived from the
    // global seed, the sound's name and the voice's index, so the noise is the same on every run;
    // moving a voice within the array changes its noise.
    v.seed = obj.contains("seed") ? static_cast<uint32_t>(Integer(obj, "seed", where, 1, 0, 2147483647))
                                  : MixSeed(seed, sound.name, static_cast<uint32_t>(index));
    if (auto it = obj.find("repeat"); it != obj.end()) {
        Where w = where / "repeat";
        CheckKeys(*it, w, {"count", "every", "gain", "transpose"});
        v.repeat.count = Integer(*it, "count", w, 1, 1, 256);
        v.repeat.every = Number(*it, "every", w, 0.0, 0.0, 60.0);
        v.repeat.gain = Number(*it, "gain", w, 1.0, 0.0, 4.0);
        v.repeat.transpose = Number(*it, "transpose", w, 0.0, -48.0, 48.0);
        // "every" falls back to 0, so "count": 3 alone ends here; it would otherwise stack all
        // three copies on the same sample.
        if (v.repeat.count > 1 && v.repeat.every <= 0.0)
            (w / "every").Fail("repeats need a positive \"every\"");
    }
    // Loops play at full level unless told otherwise; one-shots always get an envelope so they end in
    // silence.
    if (!v.envelope && !sound.loop) v.envelope = Envelope{};
    // An explicit length wins, then the loop, then the envelope. The last test asks the JSON and
    // not v.envelope, because a one-shot without an envelope has just been given a default one,
    // and that must not pass for a stated length.
    if (obj.contains("length")) {
        v.length = Number(obj, "length", where, 0.0, 0.001, 60.0);
    } else if (sound.loop) {
        // The voice has to sound past the loop end, since RenderUnscaled blends that tail into the
        // head. With a duration of 2, a crossfade of 0.1 and a start of 0.5 the length is 1.6 s.
        v.length = sound.duration + sound.crossfade - v.start;
        if (v.length <= 0.0) (where / "start").Fail("starts after the loop ends");
    } else if (obj.contains("envelope")) {
        // The stages are added with no time held at the sustain level: attack 0.1, decay 0.2 and
        // release 0.3 make 0.6 s, as long as both edges exceed kMinEdge. The floors match those in
        // Envelope::Level, so the release starts right as the decay ends.
        v.length = std::max(v.envelope->attack, Envelope::kMinEdge) + v.envelope->decay +
                   std::max(v.envelope->release, Envelope::kMinEdge);
    } else {
        (where / "length").Fail("missing (give a \"length\", or an \"envelope\" to take it from)");
    }
    return v;
}

struct Instrument {
    Voice voice;
    // True when the description gives a "length": each note then lasts that long whatever its
    // beats, as a drum does.
    bool fixedLength = false;
    // Share of a note's beats that it is held before its release begins; a track can override it.
    double gate = 0.9;
};

Instrument ReadInstrument(const Json& obj, const Where& where, uint32_t seed, const std::string& name) {
    // "start" and "repeat" are not accepted here, because the notes of a track decide when the
    // voice plays. A missing "freq" is no error either, as notes bring their own pitch.
    CheckKeys(obj, where,
              {"wave", "freq", "duty", "length", "volume", "envelope", "vibrato", "tremolo", "lowpass",
               "highpass", "resonance", "seed", "gate"});
    Instrument ins;
    ins.voice = ReadVoiceFields(obj, where);
    if (!ins.voice.envelope) ins.voice.envelope = Envelope{};
    ins.voice.seed = obj.contains("seed")
                         ? static_cast<uint32_t>(Integer(obj, "seed", where, 1, 0, 2147483647))
                         : MixSeed(seed, name, 0);
    ins.fixedLength = obj.contains("length");
    ins.voice.length = Number(obj, "length", where, 0.0, 0.001, 30.0);
    ins.gate = Number(obj, "gate", where, ins.gate, 0.05, 1.0);
    return ins;
}

double ReadBeats(const std::string& text) {
    // "1/2" gives 0.5 and "1.5" gives 1.5. std::stod stops quietly at the first character it
    // cannot use, so each part compares the used count with its full size to refuse "1x" or
    // "1/2/4". The exception text does not matter, because ReadToken replaces it.
    size_t slash = text.find('/');
    size_t used = 0;
    double v = 0.0;
    if (slash == std::string::npos) {
        v = std::stod(text, &used);
        if (used != text.size()) throw std::invalid_argument("bad");
    } else {
        double a = std::stod(text.substr(0, slash), &used);
        if (used != slash) throw std::invalid_argument("bad");
        std::string rest = text.substr(slash + 1);
        double b = std::stod(rest, &used);
        if (used != rest.size() || b == 0.0) throw std::invalid_argument("bad");
        v = a / b;
    }
    if (!(v > 0.0) || v > 1024.0) throw std::invalid_argument("bad");
    return v;
}

/// One token of a note line: `C4:1`, `C4+E4+G4:2`, `-:1/2` (rest), `x:1@0.5` (a hit at half velocity).
NoteEvent ReadToken(const std::string& token, const Where& where, bool canHit) {
    std::string body = token;
    NoteEvent e;
    if (size_t at = body.find('@'); at != std::string::npos) {
        try {
            size_t used = 0;
            std::string v = body.substr(at + 1);
            e.velocity = std::stod(v, &used);
            if (used != v.size() || e.velocity < 0.0 || e.velocity > 4.0) throw std::invalid_argument("bad");
        } catch (const std::exception&) {
            where.Fail("note " + Quote(token) + ": velocity after '@' must be a number from 0 to 4");
        }
        body.resize(at);
    }
    if (size_t colon = body.find(':'); colon != std::string::npos) {
        try {
            e.beats = ReadBeats(body.substr(colon + 1));
        } catch (const std::exception&) {
            where.Fail("note " + Quote(token) +
                       ": beats after ':' must be a positive number or fraction like 1/2");
        }
        body.resize(colon);
    }
    if (body == "-" || body == "r" || body == "R") return e;
    if (body == "x" || body == "X") {
        if (!canHit)
            where.Fail("note " + Quote(token) +
                       ": hits need a noise instrument or one with its own \"freq\"");
        e.hit = true;
        return e;
    }
    size_t from = 0;
    // The <= lets the loop run once more on an empty remainder, so "C4+" and an empty body reach
    // NoteFrequency as an empty name and are refused. With < the first would pass as plain C4.
    while (from <= body.size()) {
        size_t plus = body.find('+', from);
        std::string name = body.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        try {
            e.freqs.push_back(NoteFrequency(name));
        } catch (const std::invalid_argument& ex) {
            where.Fail("note " + Quote(token) + ": " + ex.what());
        }
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return e;
}

std::vector<NoteEvent> ReadNotes(const Json& value, const Where& where, bool canHit, double& beats) {
    std::vector<std::string> lines;
    if (value.is_string()) {
        lines.push_back(value.get<std::string>());
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_string()) where[i].Fail("expected a line of notes as a string");
            lines.push_back(value[i].get<std::string>());
        }
    } else {
        where.Fail("expected a string of notes or an array of them");
    }
    std::vector<NoteEvent> events;
    beats = 0.0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Where w = value.is_array() ? where[i] : where;
        std::istringstream in(lines[i]);
        std::string token;
        while (in >> token) {
            // Tokens are split at white space alone, so a bar line needs a space on both sides;
            // "C4:1|" fails as a bad beat count. The beats between bars are not checked.
            if (token == "|") continue; // bar lines, for the reader
            NoteEvent e = ReadToken(token, w, canHit);
            e.beat = beats;
            beats += e.beats;
            events.push_back(std::move(e));
        }
    }
    if (events.empty()) where.Fail("no notes");
    return events;
}

Track ReadTrack(const Json& obj, const Where& where, const Sound& sound,
                const std::map<std::string, Instrument>& shared, uint32_t seed, size_t index) {
    CheckKeys(obj, where, {"name", "instrument", "volume", "gate", "repeat", "transpose", "notes"});
    Track track;
    // The name is settled before the instrument is read, because it goes into the seed of an
    // inline instrument and, in NoteVoice, into the seed of each note. Renaming a track therefore
    // changes its noise.
    track.name = "track" + std::to_string(index);
    if (auto it = obj.find("name"); it != obj.end()) {
        if (!it->is_string()) (where / "name").Fail("expected a string");
        track.name = it->get<std::string>();
    }
    auto ins = obj.find("instrument");
    if (ins == obj.end()) (where / "instrument").Fail("missing (a shared instrument's name or an object)");
    Instrument instrument;
    if (ins->is_string()) {
        auto found = shared.find(ins->get<std::string>());
        if (found == shared.end()) (where / "instrument").Fail("no instrument named " + ins->dump());
        instrument = found->second;
    } else {
        instrument = ReadInstrument(*ins, where / "instrument", seed, sound.name + "." + track.name);
    }
    track.instrument = instrument.voice;
    track.fixedLength = instrument.fixedLength;
    track.gate = Number(obj, "gate", where, instrument.gate, 0.05, 1.0);
    track.volume = Number(obj, "volume", where, 1.0, 0.0, 4.0);

    std::vector<double> transpose;
    if (auto it = obj.find("transpose"); it != obj.end()) {
        if (it->is_array()) {
            for (size_t i = 0; i < it->size(); ++i)
                transpose.push_back(ReadNumber((*it)[i], (where / "transpose")[i], -48.0, 48.0));
            if (transpose.empty()) (where / "transpose").Fail("empty list");
        } else {
            transpose.push_back(ReadNumber(*it, where / "transpose", -48.0, 48.0));
        }
    }
    // A list of transpositions sets the number of passes by itself: [0, 5, 7] gives three. A
    // single value applies to each pass, and a "repeat" that disagrees with a longer list is an
    // error.
    int repeat =
        Integer(obj, "repeat", where, transpose.size() > 1 ? static_cast<int>(transpose.size()) : 1, 1, 256);
    if (transpose.size() > 1 && transpose.size() != static_cast<size_t>(repeat))
        (where / "transpose")
            .Fail("has " + std::to_string(transpose.size()) + " entries for " + std::to_string(repeat) +
                  " repeats");
    if (transpose.empty()) transpose.push_back(0.0);

    auto notes = obj.find("notes");
    if (notes == obj.end()) (where / "notes").Fail("missing");
    double patternBeats = 0.0;
    // Drums: noise needs no pitch, and pitched drums play their own sweep.
    const bool canHit = instrument.voice.freq.has_value() || instrument.voice.wave == Wave::Noise;
    std::vector<NoteEvent> pattern = ReadNotes(*notes, where / "notes", canHit, patternBeats);
    // Each pass lays down a shifted copy: with a pattern of 4 beats, a note at beat 1 lands on
    // beat 9 in pass 2, counting passes from 0. A transposition of 12 doubles its frequencies;
    // hits carry none, so they keep their pitch.
    for (int r = 0; r < repeat; ++r) {
        double factor = std::exp2(transpose[transpose.size() == 1 ? 0 : static_cast<size_t>(r)] / 12.0);
        for (NoteEvent e : pattern) {
            e.beat += r * patternBeats;
            for (double& f : e.freqs) f *= factor;
            track.events.push_back(std::move(e));
        }
    }
    track.beats = patternBeats * repeat;
    return track;
}

Sound ReadSound(const std::string& name, const Json& obj, const std::map<std::string, Instrument>& shared,
                uint32_t seed) {
    Where where{name, ""};
    CheckKeys(obj, where,
              {"rate", "volume", "loop", "duration", "crossfade", "voices", "tempo", "loop_beats", "tracks"});
    Sound s;
    s.name = name;
    s.rate = Integer(obj, "rate", where, 44100, 8000, 96000);
    s.volume = Number(obj, "volume", where, s.volume, 0.01, 1.0);
    const bool hasVoices = obj.contains("voices");
    const bool hasTracks = obj.contains("tracks");
    if (hasVoices == hasTracks)
        where.Fail("a sound has either \"voices\" (an effect) or \"tracks\" (a melody)");

    if (hasVoices) {
        for (const char* key : {"tempo", "loop_beats"})
            if (obj.contains(key)) (where / key).Fail("only melodies (with \"tracks\") have this");
        s.loop = Boolean(obj, "loop", where, false);
        s.duration = Number(obj, "duration", where, 0.0, 0.001, 60.0);
        s.crossfade = Number(obj, "crossfade", where, s.crossfade, 0.0, 5.0);
        if (s.loop && !obj.contains("duration"))
            (where / "duration").Fail("a looping effect needs its length");
        // RenderUnscaled caps the fade at half the loop; the check here reports the problem, where
        // the cap would shorten the fade unnoticed.
        if (s.loop && s.crossfade * 2.0 > s.duration)
            (where / "crossfade").Fail("longer than half the loop (" + Format(s.duration) + " s)");
        const Json& voices = obj["voices"];
        if (!voices.is_array() || voices.empty())
            (where / "voices").Fail("expected a non-empty array of voices");
        for (size_t i = 0; i < voices.size(); ++i)
            s.voices.push_back(ReadVoice(voices[i], (where / "voices")[i], s, seed, i));
        // Counts in samples, rounded as in rendering, so a voice that ends exactly at the duration
        // passes: at 44100 Hz, a start and a length of 0.25 s give 11025 + 11025, equal to the
        // limit of 22050 for 0.5 s.
        if (s.duration > 0.0 && !s.loop) {
            const long long limit = std::llround(s.duration * s.rate);
            for (size_t i = 0; i < s.voices.size(); ++i) {
                const Voice& v = s.voices[i];
                long long end = std::llround(v.start * s.rate) + VoiceSamples(v, s.rate);
                if (end > limit)
                    (where / "duration")
                        .Fail(Format(s.duration) + " s cuts voice " + std::to_string(i) +
                              " short (it ends at " + Format(static_cast<double>(end) / s.rate) + " s)");
            }
        }
    } else {
        for (const char* key : {"duration", "crossfade"})
            if (obj.contains(key)) (where / key).Fail("only effects (with \"voices\") have this");
        s.tempo = Number(obj, "tempo", where, s.tempo, 20.0, 400.0);
        s.loopBeats = Number(obj, "loop_beats", where, 0.0, 0.25, 4096.0);
        // The presence of "loop_beats" decides. A "loop" key may repeat the fact but not
        // contradict it; when it is missing, the fallback makes the comparison pass.
        s.loop = obj.contains("loop_beats");
        if (Boolean(obj, "loop", where, s.loop) != s.loop)
            (where / "loop").Fail("a melody loops exactly when it has \"loop_beats\"");
        const Json& tracks = obj["tracks"];
        if (!tracks.is_array() || tracks.empty())
            (where / "tracks").Fail("expected a non-empty array of tracks");
        for (size_t i = 0; i < tracks.size(); ++i) {
            Where w = (where / "tracks")[i];
            s.tracks.push_back(ReadTrack(tracks[i], w, s, shared, seed, i));
            const Track& t = s.tracks.back();
            // A miscounted bar would drift a line against the others on every pass of the loop.
            if (s.loop && std::abs(t.beats - s.loopBeats) > 1e-6)
                w.Fail("track " + Quote(t.name) + " lasts " + Format(t.beats) + " beats but loop_beats is " +
                       Format(s.loopBeats));
        }
    }
    // Measured last, when all voices or notes are in. Single fields such as "duration" allow up to
    // 60 s, yet an effect may last 30 s in all and a melody 300 s; this stops an overlong sound
    // before a buffer is made for it.
    const double seconds = Duration(s);
    const double limit = s.IsMelody() ? 300.0 : 30.0;
    if (seconds > limit) where.Fail("lasts " + Format(seconds) + " s, more than " + Format(limit) + " s");
    return s;
}

/// FNV-1a over the texts that shape one sound.
uint64_t Fingerprint(std::initializer_list<std::string> parts) {
    uint64_t h = 14695981039346656037ull;
    for (const std::string& part : parts) {
        for (unsigned char c : part) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xFFu) * 1099511628211ull; // keeps "ab"+"c" apart from "a"+"bc"
    }
    return h;
}

bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

} // namespace

// The base class is built before the members, so the message reads both strings before they are
// moved from. An empty sound or field drops its part of the message.
DescriptionError::DescriptionError(std::string sound, std::string field, const std::string& message)
    : std::runtime_error((sound.empty() ? std::string() : "sound " + Quote(sound) + ", ") +
                         (field.empty() ? std::string() : "field " + Quote(field) + ": ") + message),
      sound_(std::move(sound)), field_(std::move(field)) {}

const Sound* Description::Find(const std::string& name) const {
    for (const Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

Description ParseDescription(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw DescriptionError("", "", std::string("not valid JSON: ") + e.what());
    }
    Where top{"", ""};
    CheckKeys(root, top, {"seed", "instruments", "sounds"});
    const uint32_t seed = static_cast<uint32_t>(Integer(root, "seed", top, 1, 0, 2147483647));

    std::map<std::string, Instrument> instruments;
    if (auto it = root.find("instruments"); it != root.end()) {
        if (!it->is_object()) (top / "instruments").Fail("expected an object of instruments by name");
        for (auto ins = it->begin(); ins != it->end(); ++ins) {
            if (!ins.key().empty() && ins.key()[0] == '_') continue;
            instruments[ins.key()] =
                ReadInstrument(ins.value(), top / "instruments" / ins.key(), seed, ins.key());
        }
    }

    auto sounds = root.find("sounds");
    if (sounds == root.end() || !sounds->is_object() || sounds->empty())
        (top / "sounds").Fail("expected an object of sounds by name");
    Description d;
    // Each fingerprint covers the seed and all shared instruments, so a change to one instrument
    // changes the fingerprint of every sound, whether it uses that instrument or not. Dumping the
    // parsed JSON drops the white space of the file; keys starting with an underscore still count.
    const std::string shared =
        root.value("seed", Json()).dump() + root.value("instruments", Json::object()).dump();
    for (auto it = sounds->begin(); it != sounds->end(); ++it) {
        const std::string& name = it.key();
        if (!name.empty() && name[0] == '_') continue;
        if (!ValidName(name))
            (top / "sounds" / name).Fail("sound names become file names: use a-z, 0-9 and _ only");
        d.sounds.push_back(ReadSound(name, it.value(), instruments, seed));
        // The ordered JSON type keeps the keys as written, so sounds come out in file order and
        // swapping two keys inside a sound changes its fingerprint.
        d.sounds.back().fingerprint = Fingerprint({shared, name, it.value().dump()});
    }
    return d;
}

Description LoadDescription(const std::string& path) {
    std::string text;
    // Only the reading is inside the try. DescriptionError is itself a runtime_error, so catching
    // around ParseDescription would wrap its errors again and lose the sound and field.
    try {
        text = ReadFile(path);
    } catch (const std::runtime_error& e) {
        throw DescriptionError("", "", e.what());
    }
    return ParseDescription(text);
}

} // namespace sfx
