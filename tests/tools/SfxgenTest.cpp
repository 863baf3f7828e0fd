/*
 * Checks the sound generator from its smallest parts up to the finished clips. A JSON description
 * is parsed into sounds, a sound is rendered to float samples, and these are encoded as WAV bytes,
 * which the tests decode again to look at. Envelopes, notes and sweeps are tested directly with
 * values worked out by hand. The command line tests run that whole path on files in a scratch
 * folder. The last tests read the game's own description and the clips generated from it, so the
 * build has to have made those first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/sfxgen/Description.h"
#include "tools/sfxgen/Synth.h"
#include "tools/sfxgen/Tool.h"
#include "tools/sfxgen/Wav.h"

namespace {

namespace fs = std::filesystem;

/// One sound named "s" described by `body`.
sfx::Sound Parse(const std::string& body) {
    // The body becomes the value of "s", so it must be one complete JSON object with its own
    // braces.
    sfx::Description d = sfx::ParseDescription(R"({"sounds": {"s": )" + body + "}}");
    EXPECT_EQ(d.sounds.size(), 1u);
    // The check above does not stop the test; at() throws on an empty list where plain indexing
    // would read past its end.
    return d.sounds.at(0);
}

/// A scratch folder of its own per test, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        // There is a current test only while one is running, so a ScratchDir must be made inside a
        // test, not as a global.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running at the same time apart. Two ScratchDirs in
        // one test would share a folder, and the second would empty the first.
        path_ = fs::temp_directory_path() /
                ("sfxgen_" + std::string(info->name()) + "_" + std::to_string(static_cast<long>(::getpid())));
        // A run that was killed may have left a folder of the same name, and old clips in it would
        // upset the tests that count what was written.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        // The error code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor ends the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned. Writing to the same name again replaces the old text, which
        // is how tests edit a description.
        std::ofstream(path_ / name) << text;
        return path_ / name;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// --- the file format ------------------------------------------------------

TEST(SfxWav, HeaderFieldsAndDataSizeMatchTheSamples) {
    std::vector<float> samples(1234, 0.25f);
    samples[0] = -1.0f;
    samples[1] = 2.0f; // clamped
    const std::string bytes = sfx::EncodeWav(samples, 22050);
    // 44 header bytes plus two for each 16-bit sample: 44 + 2468 = 2512.
    ASSERT_EQ(bytes.size(), 44u + 2u * 1234u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes.substr(36, 4), "data");

    const sfx::WavInfo info = sfx::DecodeWav(bytes);
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.rate, 22050u);
    // 22050 samples a second of one channel at 2 bytes each.
    EXPECT_EQ(info.byteRate, 44100u);
    EXPECT_EQ(info.blockAlign, 2);
    EXPECT_EQ(info.bits, 16);
    // The RIFF size leaves out the tag and the size field itself, 8 bytes in all: 2512 - 8 = 2504.
    EXPECT_EQ(info.riffSize, bytes.size() - 8);
    EXPECT_EQ(info.dataBytes, 2u * 1234u);
    ASSERT_EQ(info.samples.size(), 1234u);
    // Full scale is 32767 both ways, so -1 does not reach -32768, and the 2.0 is held at the top
    // instead of wrapping to a negative value.
    EXPECT_EQ(info.samples[0], -32767);
    EXPECT_EQ(info.samples[1], 32767);
    // 0.25 * 32767 = 8191.75, which shows that samples are rounded and not cut off.
    EXPECT_EQ(info.samples[2], 8192);
}

TEST(SfxWav, RendersAsManySamplesAsTheSoundSays) {
    const sfx::Sound s = Parse(R"({"voices": [{"wave": "sine", "freq": 300, "length": 0.3137}]})");
    const std::string bytes = sfx::EncodeWav(sfx::Render(s), s.rate);
    const sfx::WavInfo info = sfx::DecodeWav(bytes);
    EXPECT_EQ(static_cast<long long>(info.samples.size()), sfx::SampleCount(s));
    EXPECT_EQ(info.samples.size(), 13834u); // round(0.3137 * 44100)
    EXPECT_EQ(info.dataBytes, info.samples.size() * 2);
}

TEST(SfxWav, RejectsAFileCutShort) {
    std::string bytes = sfx::EncodeWav(std::vector<float>(100, 0.1f), 44100);
    // The header still promises 200 bytes of samples while only 190 are left.
    bytes.resize(bytes.size() - 10);
    EXPECT_THROW(sfx::DecodeWav(bytes), std::runtime_error);
    EXPECT_THROW(sfx::DecodeWav("RIFX"), std::runtime_error);
}

// --- envelopes --------------------------------------------------------------

TEST(SfxEnvelope, FollowsItsStagesAndEndsAtZero) {
    // Attack 0.01 s, decay 0.05 s down to a level of 0.6, then 0.1 s of release. The release lies
    // inside the length, so it starts at 0.5 - 0.1 = 0.4 s.
    const sfx::Envelope e{0.01, 0.05, 0.6, 0.1, 1.0};
    const double length = 0.5;
    EXPECT_DOUBLE_EQ(e.Level(0.0, length), 0.0);
    EXPECT_NEAR(e.Level(0.005, length), 0.5, 1e-9);
    // Halfway through the decay, which runs from 0.01 to 0.06 s: 1 - 0.4 * 0.5 = 0.8.
    EXPECT_NEAR(e.Level(0.035, length), 0.8, 1e-9);
    EXPECT_NEAR(e.Level(0.2, length), 0.6, 1e-9);
    // Halfway through the release, so half of 0.6.
    EXPECT_NEAR(e.Level(0.45, length), 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(e.Level(length, length), 0.0);
    // Starting from 1 lets the first comparison pass, where the level is still about 0.6. From
    // there each step must be strictly lower.
    double previous = 1.0;
    for (double t = 0.4; t < length; t += 0.001) {
        EXPECT_LT(e.Level(t, length), previous);
        previous = e.Level(t, length);
    }
}

TEST(SfxEnvelope, ReleaseDuringTheAttackDoesNotJump) {
    // Too short for its attack: it must release from wherever the attack got to.
    const sfx::Envelope e{0.1, 0.0, 1.0, 0.02, 1.0};
    // The release takes the last 0.02 s and so begins at 0.03 s, when the 0.1 s attack has reached
    // 0.03 / 0.1 = 0.3. Releasing from the sustain level would jump from 0.3 to 1.
    const double length = 0.05, releaseAt = 0.03;
    // Measured just before and just after the release begins, where a jump would show.
    EXPECT_NEAR(e.Level(releaseAt - 1e-9, length), e.Level(releaseAt + 1e-9, length), 1e-6);
    EXPECT_NEAR(e.Level(releaseAt, length), 0.3, 1e-9);
}

TEST(SfxEnvelope, AVoiceEndsInSilenceEvenWithoutARelease) {
    // A square held at full level is the worst case for a click.
    const sfx::Sound s = Parse(R"({"voices": [{"wave": "square", "freq": 440, "length": 0.2,
        "envelope": {"attack": 0, "sustain": 1, "release": 0}}]})");
    const std::vector<float> out = sfx::Render(s);
    ASSERT_EQ(out.size(), 8820u);
    // The first sample is silent even though the attack is 0.
    EXPECT_EQ(out.front(), 0.0f);
    EXPECT_EQ(out.back(), 0.0f);
    // The sample before the last must already be close to zero, so the sound fades out over
    // several samples and does not fall from full level in one step.
    EXPECT_LT(std::abs(out[out.size() - 2]), 0.05f);
    EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 0.8f, 1e-4f); // scaled to the default peak
}

// --- pitch ------------------------------------------------------------------

TEST(SfxNotes, NamesMapToEqualTemperedFrequencies) {
    EXPECT_DOUBLE_EQ(sfx::NoteFrequency("A4"), 440.0);
    EXPECT_DOUBLE_EQ(sfx::NoteFrequency("A5"), 880.0);
    EXPECT_DOUBLE_EQ(sfx::NoteFrequency("A0"), 27.5);
    EXPECT_NEAR(sfx::NoteFrequency("C4"), 261.6256, 1e-4);
    EXPECT_NEAR(sfx::NoteFrequency("E6"), 1318.5102, 1e-4);
    EXPECT_DOUBLE_EQ(sfx::NoteFrequency("C#4"), sfx::NoteFrequency("Db4"));
    // A sharp may cross into the next octave: B3 is 59, and one more is 60, which is C4.
    EXPECT_DOUBLE_EQ(sfx::NoteFrequency("B#3"), sfx::NoteFrequency("C4"));
    const char* naturals[] = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"};
    const int numbers[] = {60, 62, 64, 65, 67, 69, 71, 72};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sfx::NoteNumber(naturals[i]), numbers[i]) << naturals[i];
    EXPECT_EQ(sfx::NoteNumber("Bb3"), 58);
    // Octaves are numbered from -1, so C-1 is the lowest note: (octave + 1) * 12 gives 0 here and
    // 60 for C4.
    EXPECT_EQ(sfx::NoteNumber("C-1"), 0);
    // In turn: nothing at all, a letter beyond G, no octave, an octave of two digits, the parts
    // swapped, and an unknown accidental.
    for (const char* bad : {"", "H4", "C", "C44", "4C", "Cx4"})
        EXPECT_THROW(sfx::NoteFrequency(bad), std::invalid_argument) << bad;
}

TEST(SfxSynth, ASineSoundsAtItsFrequency) {
    const sfx::Sound s = Parse(R"({"voices": [{"wave": "sine", "freq": "A4", "length": 1.0}]})");
    const std::vector<float> out = sfx::Render(s);
    int rising = 0;
    // A sine passes zero on its way up once per cycle, so counting those passages over one second
    // gives the frequency. The partial cycles at the ends account for the tolerance of one.
    for (size_t i = 1; i < out.size(); ++i) rising += out[i - 1] < 0.0f && out[i] >= 0.0f;
    EXPECT_NEAR(rising, 440, 1);
}

TEST(SfxSynth, SweepsMoveStraightOrByEqualRatios) {
    const sfx::Sweep linear{100.0, 400.0, sfx::Curve::Linear, 0.0};
    const sfx::Sweep exp{100.0, 400.0, sfx::Curve::Exponential, 0.0};
    EXPECT_DOUBLE_EQ(linear.At(0.5, 1.0), 250.0);
    // Equal ratios: 100 * (400 / 100)^0.5 = 200, where the straight line is at 250.
    EXPECT_NEAR(exp.At(0.5, 1.0), 200.0, 1e-9);
    EXPECT_DOUBLE_EQ(exp.At(1.0, 1.0), 400.0);
    // The last value is the sweep's own duration. At 0, as above, the sweep takes the whole length
    // of the sound; here it is done after 0.1 s.
    const sfx::Sweep quick{100.0, 400.0, sfx::Curve::Linear, 0.1};
    // 0.05 s is half of the sweep's 0.1 s, whatever the length of 2 s. After the sweep the value
    // stays at its target.
    EXPECT_DOUBLE_EQ(quick.At(0.05, 2.0), 250.0);
    EXPECT_DOUBLE_EQ(quick.At(1.5, 2.0), 400.0);
}

TEST(SfxSynth, PulseWavesCarryNoOffset) {
    const sfx::Sound s =
        Parse(R"({"voices": [{"wave": "square", "duty": 0.2, "freq": 441, "length": 0.5}]})");
    const std::vector<float> out = sfx::Render(s);
    // A plain pulse that is at +1 for a fifth of each cycle and at -1 for the rest averages 0.2 -
    // 0.8 = -0.6. A mean near zero shows that this offset has been taken out.
    double sum = 0.0;
    for (float v : out) sum += v;
    EXPECT_NEAR(sum / out.size(), 0.0, 0.01);
}

// --- loops ------------------------------------------------------------------

TEST(SfxLoop, MelodyLengthIsExactToTheSample) {
    auto melody = [](double tempo, int beats, int rate) {
        std::string notes;
        // One note per beat fills the loop exactly; a track of any other length than loop_beats
        // would be refused.
        for (int i = 0; i < beats; ++i) notes += "C4:1 ";
        return Parse(R"({"rate": )" + std::to_string(rate) + R"(, "tempo": )" + std::to_string(tempo) +
                     R"(, "loop_beats": )" + std::to_string(beats) +
                     R"(, "tracks": [{"instrument": {"wave": "triangle"}, "notes": ")" + notes + R"("}]})");
    };
    const sfx::Sound calm = melody(96, 48, 22050);
    EXPECT_EQ(sfx::SampleCount(calm), 661500); // 30 s
    EXPECT_EQ(sfx::Render(calm).size(), 661500u);
    // 64 beats at 140 last 27.428... s, no whole number of seconds or milliseconds, yet exactly
    // 604800 samples at this rate. Rounding the seconds first would miss it.
    const sfx::Sound tense = melody(140, 64, 22050);
    EXPECT_EQ(sfx::Render(tense).size(), 604800u);
    const sfx::Sound odd = melody(97, 5, 44100);
    EXPECT_EQ(sfx::Render(odd).size(), 136392u); // 5 * 60 / 97 * 44100 = 136391.75, rounded
}

TEST(SfxLoop, NoteTailsWrapRoundToTheStart) {
    // Three beats of rest and a note on the fourth, whose release of half a second has no room
    // left in the loop. The start is silent unless that tail is carried round to it.
    const std::string tracks = R"("tracks": [{"instrument": {"wave": "sine",
        "envelope": {"attack": 0.01, "release": 0.5}}, "notes": "-:3 A4:1"}])";
    const sfx::Sound loop = Parse(R"({"tempo": 120, "loop_beats": 4, )" + tracks + "}");
    const std::vector<float> out = sfx::Render(loop);
    // Four beats at 120 are 2 s, and the tail must not make the loop any longer.
    ASSERT_EQ(out.size(), 88200u);
    float head = 0.0f;
    // The first 4410 samples are a tenth of a second, well inside the rest.
    for (size_t i = 0; i < 4410; ++i) head = std::max(head, std::abs(out[i]));
    EXPECT_GT(head, 0.1f) << "the last note's release should sound at the start of the loop";
    // Across the seam the wave goes on as it would within the file.
    EXPECT_LT(std::abs(out.front() - out.back()), 0.1f);

    // Without loop_beats the same track has no fixed end, so the file grows to hold the tail.
    const sfx::Sound once = Parse(R"({"tempo": 120, )" + tracks + "}");
    EXPECT_GT(sfx::SampleCount(once), 88200);
}

TEST(SfxLoop, LoopingEffectsAreSeamless) {
    const sfx::Sound s = Parse(R"({"loop": true, "duration": 0.5, "crossfade": 0.05, "voices": [
        {"wave": "saw", "freq": 97, "lowpass": 1200, "vibrato": {"rate": 3, "depth": 1}},
        {"wave": "noise", "lowpass": 800, "volume": 0.5}]})");
    const std::vector<float> out = sfx::Render(s);
    // 0.5 s at 44100; the crossfade does not change the length.
    ASSERT_EQ(out.size(), 22050u);
    float biggestStep = 0.0f;
    for (size_t i = 1; i < out.size(); ++i)
        biggestStep = std::max(biggestStep, std::abs(out[i] - out[i - 1]));
    // The largest step between neighbouring samples is the measure for the seam: going from the
    // last sample back to the first may not be a bigger one.
    EXPECT_LE(std::abs(out.front() - out.back()), biggestStep);
    EXPECT_GT(std::abs(out.front()), 0.0f) << "a loop plays at full level from its first sample";
}

TEST(SfxLoop, AMiscountedBarIsAnError) {
    try {
        // The notes last 4 + 3 = 7 beats against a loop of 8. Cutting or padding the track would
        // hide a mistake in the tune, so it has to be refused with the track's name and its count.
        Parse(R"({"tempo": 120, "loop_beats": 8, "tracks": [
            {"name": "bass", "instrument": {"wave": "triangle"}, "notes": "C3:4 G2:3"}]})");
        FAIL() << "expected an error";
    } catch (const sfx::DescriptionError& e) {
        EXPECT_EQ(e.field(), "tracks[0]");
        EXPECT_NE(std::string(e.what()).find("\"bass\" lasts 7 beats"), std::string::npos) << e.what();
    }
}

// --- determinism --------------------------------------------------------------

TEST(SfxSynth, OutputIsDeterministic) {
    const std::string body = R"({"voices": [{"wave": "noise", "lowpass": 2000, "length": 0.3},
        {"wave": "saw", "freq": {"from": 300, "to": 90, "curve": "exp"}, "length": 0.2,
         "vibrato": {"rate": 7, "depth": 0.5}, "repeat": {"count": 3, "every": 0.05, "transpose": 2}}]})";
    // Each result is parsed and rendered from scratch, so random state carried over from the first
    // to the second would make them differ. The noise voice is the one that depends on it.
    const std::string a = sfx::EncodeWav(sfx::Render(Parse(body)), 44100);
    const std::string b = sfx::EncodeWav(sfx::Render(Parse(body)), 44100);
    EXPECT_EQ(a, b);

    // The seed is what makes it repeatable, not an accident of silence.
    sfx::Sound other = Parse(body);
    // Voice 0 is the noise, so a changed seed must reach the output.
    other.voices[0].seed += 1;
    EXPECT_NE(a, sfx::EncodeWav(sfx::Render(other), 44100));
}

// --- broken descriptions ----------------------------------------------------------

void ExpectError(const std::string& text, const std::string& sound, const std::string& field,
                 const std::string& fragment) {
    try {
        sfx::ParseDescription(text);
        // Reached only if parsing succeeds. An exception of another type is not caught below and
        // fails the test as well.
        ADD_FAILURE() << "expected an error for " << text;
    } catch (const sfx::DescriptionError& e) {
        EXPECT_EQ(e.sound(), sound) << e.what();
        EXPECT_EQ(e.field(), field) << e.what();
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        // An empty name means the error belongs to no single sound, and then there is no quoted
        // name to look for in the message. The same goes for the field.
        if (!sound.empty()) {
            EXPECT_NE(std::string(e.what()).find("\"" + sound + "\""), std::string::npos);
        }
        if (!field.empty()) {
            EXPECT_NE(std::string(e.what()).find("\"" + field + "\""), std::string::npos);
        }
    }
}

TEST(SfxDescription, ErrorsNameTheSoundAndTheField) {
    ExpectError(R"({"sounds": {"zap": {"voices": [{"wave": "sinus", "freq": 440, "length": 0.1}]}}})", "zap",
                "voices[0].wave", "unknown wave \"sinus\"");
    // A misspelt field must be an error; if it were ignored, the sound would quietly play with the
    // default attack. The field path counts from 0, so this is the second voice.
    ExpectError(R"({"sounds": {"zap": {"voices": [{"wave": "sine", "freq": 440, "length": 0.1},
                   {"wave": "sine", "freq": 440, "envelope": {"atack": 0.1}}]}}})",
                "zap", "voices[1].envelope.atack", "unknown field");
    ExpectError(R"({"sounds": {"zap": {"voices": [{"wave": "square", "length": 0.1}]}}})", "zap",
                "voices[0].freq", "missing");
    ExpectError(R"({"sounds": {"zap": {"voices": [{"wave": "sine", "freq": -5, "length": 0.1}]}}})", "zap",
                "voices[0].freq", "out of range");
    // Loops made of voices have to state their duration, as the seam depends on it.
    ExpectError(R"({"sounds": {"hum": {"loop": true, "voices": [{"wave": "sine", "freq": 100}]}}})", "hum",
                "duration", "needs its length");
    ExpectError(R"({"sounds": {"tune": {"tracks": [{"instrument": "lead", "notes": "C4:1"}]}}})", "tune",
                "tracks[0].instrument", "no instrument named \"lead\"");
    // Notes may be given as a list of lines, and the path then names the line: the second line of
    // the second track.
    ExpectError(R"({"sounds": {"tune": {"tracks": [{"instrument": {"wave": "sine"}, "notes": "C4:1"},
                   {"instrument": {"wave": "sine"}, "notes": ["C4:1 E4:1", "G4:1 H4:1"]}]}}})",
                "tune", "tracks[1].notes[1]", "\"H4:1\"");
    // The "x" stands for a hit without a pitch, which a sine instrument cannot play.
    ExpectError(R"({"sounds": {"tune": {"tracks": [{"instrument": {"wave": "sine"}, "notes": "x:1"}]}}})",
                "tune", "tracks[0].notes", "hits need");
    // Shared instruments lie outside the sounds, so the sound is empty and the path starts at the
    // top of the file.
    ExpectError(
        R"({"instruments": {"bass": {"wave": "triangle", "gate": 2}}, "sounds": {"a": {"voices": []}}})", "",
        "instruments.bass.gate", "out of range");
    // A sound's name becomes the name of its clip, so it is limited in the characters it may use.
    // The bad name appears in the field, not as the sound.
    ExpectError(R"({"sounds": {"Click!": {"voices": []}}})", "", "sounds.Click!", "file names");
    ExpectError(R"({"sounds": {"click": )", "", "", "not valid JSON");
}

// --- the command line -------------------------------------------------------------

TEST(SfxTool, ABrokenDescriptionFailsWithItsNameAndField) {
    ScratchDir dir;
    const fs::path broken = dir.Write("broken.json", R"({"sounds": {
        "ok": {"voices": [{"wave": "sine", "freq": 440, "length": 0.1}]},
        "zap": {"voices": [{"wave": "sinus", "freq": 440, "length": 0.1}]}}})");
    std::ostringstream out, err;
    // A faulty description gives exit code 1, a wrong command line gives 2 as checked below.
    EXPECT_EQ(sfx::RunTool({"sfxgen", broken.string(), (dir.path() / "out").string()}, out, err), 1);
    EXPECT_NE(err.str().find("sound \"zap\", field \"voices[0].wave\""), std::string::npos) << err.str();
    // The sound "ok" comes first and is correct, so this holds only if the whole description is
    // checked before the first clip is written.
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "ok.wav")) << "nothing is written from a broken description";

    std::ostringstream usageOut, usageErr;
    EXPECT_EQ(sfx::RunTool({"sfxgen"}, usageOut, usageErr), 2);
    EXPECT_EQ(sfx::RunTool({"sfxgen", "--bogus", "a", "b"}, usageOut, usageErr), 2);
}

TEST(SfxTool, WritesEverySoundAndTheStamp) {
    ScratchDir dir;
    const fs::path good = dir.Write("good.json", R"({"sounds": {
        "beep": {"voices": [{"wave": "square", "freq": "A5", "length": 0.1}]},
        "tune": {"rate": 22050, "tempo": 120, "loop_beats": 2, "tracks": [
            {"instrument": {"wave": "triangle"}, "notes": "C5:1 G4:1"}]}}})");
    std::ostringstream out, err;
    const fs::path outDir = dir.path() / "audio";
    ASSERT_EQ(
        sfx::RunTool({"sfxgen", "--stamp", (dir.path() / "stamp").string(), good.string(), outDir.string()},
                     out, err),
        0)
        << err.str();
    EXPECT_TRUE(fs::exists(dir.path() / "stamp"));
    const sfx::WavInfo beep = sfx::DecodeWav(sfx::ReadFile((outDir / "beep.wav").string()));
    EXPECT_EQ(beep.rate, 44100u);
    // 0.1 s at the default rate of 44100.
    EXPECT_EQ(beep.samples.size(), 4410u);
    const sfx::WavInfo tune = sfx::DecodeWav(sfx::ReadFile((outDir / "tune.wav").string()));
    EXPECT_EQ(tune.rate, 22050u);
    // Two beats at 120 make 1 s, at the rate the sound sets for itself.
    EXPECT_EQ(tune.samples.size(), 22050u);
}

/// Runs the tool on `description` into `outDir`; returns its report line.
std::string RunOn(const fs::path& description, const fs::path& outDir,
                  std::vector<std::string> options = {}) {
    std::vector<std::string> args{"sfxgen"};
    // Options go between the program name and the two paths.
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(description.string());
    args.push_back(outDir.string());
    std::ostringstream out, err;
    EXPECT_EQ(sfx::RunTool(args, out, err), 0) << err.str();
    return out.str();
}

// Only "tune" uses the instrument "pad"; "beep" describes its voice in place. The tests below rely
// on this to see which change touches which sound.
constexpr const char* kTwoSounds = R"({"seed": 3, "instruments": {"pad": {"wave": "triangle"}}, "sounds": {
    "beep": {"voices": [{"wave": "square", "freq": "A5", "length": 0.1}]},
    "tune": {"rate": 22050, "tempo": 120, "loop_beats": 2, "tracks": [
        {"instrument": "pad", "notes": "C5:1 G4:1"}]}}})";

// The runs build on each other: each one compares the description with what the run before left in
// the same output folder, so the order of the steps matters.
TEST(SfxTool, RendersAgainOnlyTheSoundsWhoseDescriptionChanged) {
    ScratchDir dir;
    const fs::path outDir = dir.path() / "audio";
    const fs::path description = dir.Write("d.json", kTwoSounds);
    EXPECT_NE(RunOn(description, outDir).find("wrote 2 sounds"), std::string::npos);
    // Kept so that the edit below can be seen in the bytes of one clip and not in the other.
    const std::string beep = sfx::ReadFile((outDir / "beep.wav").string());
    const std::string tune = sfx::ReadFile((outDir / "tune.wav").string());

    const std::string again = RunOn(description, outDir);
    EXPECT_NE(again.find("wrote 0 sounds"), std::string::npos) << again;
    EXPECT_NE(again.find("kept 2 unchanged"), std::string::npos) << again;

    // One sound edited: only it is rendered again.
    std::string edited = kTwoSounds;
    // Only "beep" contains A5, so the other sound's description stays the same.
    edited.replace(edited.find("\"A5\""), 4, "\"A4\"");
    dir.Write("d.json", edited);
    const std::string oneChanged = RunOn(description, outDir);
    EXPECT_NE(oneChanged.find("wrote 1 sounds"), std::string::npos) << oneChanged;
    EXPECT_NE(sfx::ReadFile((outDir / "beep.wav").string()), beep);
    EXPECT_EQ(sfx::ReadFile((outDir / "tune.wav").string()), tune);

    // A shared instrument or seed belongs to every sound that may use it.
    std::string instrument = edited;
    // Only "tune" plays this instrument, yet both sounds are rendered again: the shared part
    // counts for every sound, used or not.
    instrument.replace(instrument.find("triangle"), 8, "sine");
    dir.Write("d.json", instrument);
    EXPECT_NE(RunOn(description, outDir).find("wrote 2 sounds"), std::string::npos);

    // A deleted clip is rendered again, and --force renders everything.
    fs::remove(outDir / "tune.wav");
    // The description has not changed since the last run, so the missing file alone causes the
    // rendering.
    EXPECT_NE(RunOn(description, outDir).find("wrote 1 sounds"), std::string::npos);
    EXPECT_NE(RunOn(description, outDir, {"--force"}).find("wrote 2 sounds"), std::string::npos);
}

TEST(SfxTool, ParallelRenderingWritesTheSameFilesAsOneAtATime) {
    ScratchDir dir;
    const fs::path description = dir.Write("d.json", kTwoSounds);
    // Each run has its own folder. In a shared one the second run would keep the first one's clips
    // and compare them with themselves.
    RunOn(description, dir.path() / "serial", {"--jobs", "1"});
    RunOn(description, dir.path() / "parallel", {"--jobs", "8"});
    for (const char* clip : {"beep.wav", "tune.wav"})
        EXPECT_EQ(sfx::ReadFile((dir.path() / "serial" / clip).string()),
                  sfx::ReadFile((dir.path() / "parallel" / clip).string()))
            << clip;
    std::ostringstream out, err;
    // Zero jobs could render nothing, so it counts as a wrong command line.
    EXPECT_EQ(sfx::RunTool({"sfxgen", "--jobs", "0", description.string(), "x"}, out, err), 2);
}

#ifdef SFXGEN_EXECUTABLE
TEST(SfxTool, TheBinaryExitsNonZeroOnABrokenDescription) {
    ScratchDir dir;
    const fs::path broken = dir.Write("broken.json", R"({"sounds": {"zap": {"voices": [{"wave": 3}]}}})");
    // The paths are quoted for the shell, and the output is thrown away since only the exit code
    // matters.
    const std::string command = std::string("'") + SFXGEN_EXECUTABLE + "' '" + broken.string() + "' '" +
                                (dir.path() / "out").string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code; the code may be read from it only if the
    // process ended by itself.
    ASSERT_TRUE(WIFEXITED(status));
    // Exactly 1, because a shell that cannot find the program returns 127, which is also not zero.
    EXPECT_EQ(WEXITSTATUS(status), 1);
}
#endif

// --- the game's own sounds ------------------------------------------------------

TEST(SfxAssets, TheGameDescriptionHasEverySoundTheGameNeeds) {
    const sfx::Description d = sfx::LoadDescription(std::string(LIFELINE_ASSET_DIR) + "/audio/sounds.json");
    for (const char* name :
         {"click",         "pop_show",  "pop_hide",  "pop_error",    "pop_warning",    "pop_message",
          "rope_complete", "jump",      "slide",     "rescue",       "death_1",        "death_2",
          "death_3",       "cheer",     "please",    "engine_loop",  "saucer_loop",    "plane_loop",
          "saw_loop",      "laser_hum", "explosion", "mine_explode", "level_complete", "fail",
          "star_1",        "star_2",    "star_3",    "score_count",  "score_finish",   "coin",
          "coins",         "unlock",    "gift",      "music_home",   "music_calm",     "music_tense"})
        EXPECT_NE(d.Find(name), nullptr) << name;

    for (const sfx::Sound& s : d.sounds) {
        const double seconds = sfx::Duration(s);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the name begins with "music_".
        if (s.name.rfind("music_", 0) == 0) {
            EXPECT_TRUE(s.loop) << s.name;
            EXPECT_EQ(s.rate, 22050) << s.name;
            EXPECT_GE(seconds, 20.0) << s.name;
            EXPECT_LE(seconds, 40.0) << s.name;
        } else {
            // Everything else, the short loops such as "saw_loop" included, uses the full rate and
            // lasts between 0.04 and 3 s.
            EXPECT_EQ(s.rate, 44100) << s.name;
            EXPECT_LE(seconds, 3.0) << s.name;
            EXPECT_GE(seconds, 0.04) << s.name;
        }
    }
}

TEST(SfxAssets, TheBuildGeneratedEveryClip) {
    const sfx::Description d = sfx::LoadDescription(std::string(LIFELINE_ASSET_DIR) + "/audio/sounds.json");
    for (const sfx::Sound& s : d.sounds) {
        const std::string path = std::string(LIFELINE_GENERATED_DIR) + "/audio/" + s.name + ".wav";
        // Stops at the first missing clip, as there would be nothing to decode.
        ASSERT_TRUE(fs::exists(path)) << path;
        const sfx::WavInfo info = sfx::DecodeWav(sfx::ReadFile(path));
        EXPECT_EQ(info.channels, 1) << s.name;
        EXPECT_EQ(info.rate, static_cast<uint32_t>(s.rate)) << s.name;
        // A mismatch here also shows a clip left over from an older description with another
        // length.
        EXPECT_EQ(static_cast<long long>(info.samples.size()), sfx::SampleCount(s)) << s.name;
        // Sounds played once must start and end on silence or they click. Loops are left out
        // because they play at full level from their first sample.
        if (!s.loop) {
            EXPECT_EQ(info.samples.front(), 0) << s.name;
            EXPECT_EQ(info.samples.back(), 0) << s.name;
        }
    }
}

} // namespace
