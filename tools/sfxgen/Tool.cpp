/*
 * Drives a run from command line to files on disk. RunTool parses the arguments and loads the
 * description, then lists the sounds or hands the wanted ones to worker threads that encode and
 * write the clips. Beside the clips it keeps one key file per sound, built from the sound's
 * fingerprint and a hash of the running executable, and a clip whose key still matches is not
 * rendered again. Workers share an atomic index, a failure flag and a results vector; totals and
 * the stamp file come after all of them have been joined.
 */
#include "tools/sfxgen/Tool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "tools/sfxgen/Description.h"
#include "tools/sfxgen/Wav.h"

namespace sfx {

namespace {

constexpr const char* kUsage =
    "usage: sfxgen [--list] [--verbose] [--force] [--jobs N] [--only NAME]... [--stamp FILE] DESCRIPTION "
    "[OUTDIR]\n"
    "  Renders every sound of DESCRIPTION (a sounds.json) to OUTDIR/<name>.wav, 16-bit PCM mono. A clip "
    "whose\n"
    "  description and synthesiser are unchanged since it was written is kept as it is.\n"
    "  --list        print each sound's name, seconds and sample rate instead of writing files\n"
    "  --verbose     also print each sound's level before scaling and its loudness (for balancing)\n"
    "  --only NAME   render only this sound (may be repeated)\n"
    "  --force       render every clip, changed or not\n"
    "  --jobs N      sounds rendered at once (default: one per processor)\n"
    "  --stamp FILE  touch FILE once every sound has been written (for build systems)\n";

/// Identifies the synthesiser itself, so a rebuilt tool renders every clip again. Empty when unknown, and
/// then nothing is kept.
const std::string& ToolIdentity() {
    // Worker threads reach this through ClipKey; a static local is initialised once even when
    // several arrive together, so the executable is read and hashed a single time. Where
    // /proc/self/exe cannot be resolved the result is empty.
    static const std::string identity = [] {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return std::string();
        try {
            const std::string bytes = ReadFile(self.string());
            uint64_t h = 14695981039346656037ull;
            for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
            std::ostringstream s;
            // The hex format stays in force for the size too: 4096 bytes is written as 1000.
            s << std::hex << h << ' ' << bytes.size();
            return s.str();
        } catch (const std::exception&) {
            return std::string();
        }
    }();
    return identity;
}

/// Under OUTDIR, hidden so that copying the clips does not pick the keys up.
constexpr const char* kKeyFolder = ".sfxgen";

/// What the key file of a clip holds: the sound's fingerprint and the tool that rendered it.
std::string ClipKey(const Sound& s) {
    // An empty key switches caching off: ClipIsCurrent refuses it and the worker writes no key
    // file. Otherwise a fingerprint of 255 with the identity "1f 1000" gives "ff 1f 1000" and a
    // newline.
    if (ToolIdentity().empty()) return std::string();
    std::ostringstream key;
    key << std::hex << s.fingerprint << ' ' << ToolIdentity() << '\n';
    return key.str();
}

// A clip is current when both files exist and the key file matches the key byte for byte. A key
// file that cannot be read counts as out of date, so it costs a render instead of failing the run.
bool ClipIsCurrent(const std::filesystem::path& wav, const std::filesystem::path& keyFile,
                   const std::string& key) {
    std::error_code ec;
    if (key.empty() || !std::filesystem::exists(wav, ec) || !std::filesystem::exists(keyFile, ec))
        return false;
    try {
        return ReadFile(keyFile.string()) == key;
    } catch (const std::exception&) {
        return false;
    }
}

/// What rendering one sound produced, reported in description order once every sound is done.
struct ClipResult {
    // Stays false for a clip that was kept, which is how the final tally tells the two apart.
    bool rendered = false;
    double seconds = 0.0;
    std::string verboseLine;
};

} // namespace

int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool list = false;
    bool verbose = false;
    bool force = false;
    // hardware_concurrency may return 0 when the count is unknown, so at least one job is set.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::set<std::string> only;
    std::string stamp;
    std::vector<std::string> positional;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--list") {
            list = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--force") {
            force = true;
        } else if (a == "--jobs" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            // The order of the tests matters: stoi runs only on one to three digits, so it can
            // neither throw nor overflow. Signs and spaces are refused, and "0" or "000" fails the
            // last test.
            if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(n) < 1) {
                err << "sfxgen: --jobs needs a whole number from 1 to 999\n" << kUsage;
                return 2;
            }
            jobs = static_cast<unsigned>(std::stoi(n));
        } else if ((a == "--only" || a == "--stamp") && i + 1 < args.size()) {
            if (a == "--only")
                only.insert(args[++i]);
            else
                stamp = args[++i];
        } else if (a == "-h" || a == "--help") {
            out << kUsage;
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            // An option that needs a value ends up here when it is the last argument, because its
            // own branch requires one more argument to follow.
            err << "sfxgen: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    // Listing writes no files, so it takes the description alone, and an output directory given
    // with --list is a usage error.
    if (positional.size() != (list ? 1u : 2u)) {
        err << kUsage;
        return 2;
    }
    const std::string& input = positional[0];

    try {
        Description description = LoadDescription(input);
        // Unknown names are refused before any directory is created or sound rendered.
        for (const std::string& name : only)
            if (!description.Find(name)) throw DescriptionError(name, "", "no such sound in the description");

        if (list) {
            for (const Sound& s : description.sounds)
                out << s.name << '\t' << std::fixed << std::setprecision(3) << Duration(s) << '\t' << s.rate
                    << '\n';
            return 0;
        }

        const std::filesystem::path dir = positional[1];
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
        std::filesystem::create_directories(dir / kKeyFolder, ec);
        if (ec)
            throw std::runtime_error("cannot create " + (dir / kKeyFolder).string() + ": " + ec.message());
        // These pointers refer into description.sounds, so that vector must not change until the
        // workers have been joined.
        std::vector<const Sound*> wanted;
        for (const Sound& s : description.sounds)
            if (only.empty() || only.count(s.name)) wanted.push_back(&s);

        // Sounds are independent: workers take the next one until none is left. The first failure stops the
        // others from starting new sounds and is reported once they have finished.
        std::vector<ClipResult> results(wanted.size());
        // Each fetch-and-increment gives an index to one worker only, so results[i] has a single
        // writer and needs no lock. With 3 sounds and 2 workers, 0, 1 and 2 are handed out once
        // each, and a worker that draws 3 or more stops.
        std::atomic<size_t> next{0};
        std::atomic<bool> failed{false};
        std::exception_ptr failure;
        std::mutex failureMutex;
        auto work = [&] {
            for (size_t i = next++; i < wanted.size() && !failed; i = next++) {
                try {
                    const Sound& s = *wanted[i];
                    const std::filesystem::path wav = dir / (s.name + ".wav");
                    const std::filesystem::path keyFile = dir / kKeyFolder / (s.name + ".key");
                    const std::string key = ClipKey(s);
                    // The balancing figures need the samples, so --verbose always renders.
                    if (!force && !verbose && ClipIsCurrent(wav, keyFile, key)) {
                        // Dated now, so a build system comparing times sees it as up to date.
                        std::error_code touchError;
                        std::filesystem::last_write_time(wav, std::filesystem::file_time_type::clock::now(),
                                                         touchError);
                        // The result keeps its defaults, so this sound is counted as kept and adds
                        // no seconds.
                        continue;
                    }
                    std::vector<float> samples = Render(s);
                    ClipResult& r = results[i];
                    if (verbose) {
                        // For balancing: the level before scaling, and the loudness of the file written.
                        const std::vector<float> raw = RenderUnscaled(s);
                        float peak = 0.0f;
                        for (float v : raw) peak = std::max(peak, std::abs(v));
                        double sum = 0.0;
                        for (float v : samples) sum += static_cast<double>(v) * v;
                        const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
                        std::ostringstream line;
                        // The floor of 1e-9 keeps log10 away from zero and limits the figure to
                        // -180.0 dBFS; an rms of 0.1 prints as -20.0.
                        line << s.name << '\t' << std::fixed << std::setprecision(3) << Duration(s)
                             << " s\tpeak before scaling " << peak << "\trms " << std::setprecision(1)
                             << 20.0 * std::log10(std::max(rms, 1e-9)) << " dBFS\n";
                        r.verboseLine = line.str();
                    }
                    // The key goes after the clip: a clip cut short by a crash is never taken as current.
                    std::error_code removeError;
                    // The old key must go before the new clip arrives. Otherwise a run stopped
                    // between the two writes would leave the new clip beside the old key, and
                    // changing the description back would make that key match the wrong clip. A
                    // key file that does not exist is no error here.
                    std::filesystem::remove(keyFile, removeError);
                    WriteFileAtomically(wav.string(), EncodeWav(samples, s.rate));
                    if (!key.empty()) WriteFileAtomically(keyFile.string(), key);
                    r.rendered = true;
                    r.seconds = static_cast<double>(samples.size()) / s.rate;
                } catch (...) {
                    // An exception leaving a thread's function would end the process, so it is
                    // stored for the calling thread to rethrow. Only the first is kept; the flag
                    // is atomic because the loop reads it without the lock.
                    std::lock_guard<std::mutex> lock(failureMutex);
                    if (!failure) failure = std::current_exception();
                    failed = true;
                }
            }
        };
        // The calling thread is one of the workers: 8 jobs and 3 sounds give 3 workers, of which 2
        // are new threads. With nothing wanted no thread starts, and work() returns at once.
        const size_t workers = std::min<size_t>(jobs, wanted.size());
        std::vector<std::thread> threads;
        for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
        work();
        // Joining comes before failure and results are read, since only then has every worker
        // finished writing them.
        for (std::thread& t : threads) t.join();
        if (failure) std::rethrow_exception(failure);

        int written = 0;
        int kept = 0;
        double seconds = 0.0;
        for (const ClipResult& r : results) {
            // The line is empty unless --verbose was given. Printing here, not in the workers,
            // keeps the order of the description whatever order the sounds finished in.
            out << r.verboseLine;
            if (r.rendered) {
                ++written;
                seconds += r.seconds;
            } else {
                ++kept;
            }
        }
        // A failure has been rethrown by now, so a failed run leaves an earlier stamp untouched.
        // When every clip was kept the stamp is still rewritten, with "0 sounds", and its date
        // moves on.
        if (!stamp.empty()) WriteFileAtomically(stamp, std::to_string(written) + " sounds\n");
        out << "sfxgen: wrote " << written << " sounds (" << std::fixed << std::setprecision(1) << seconds
            << " s of audio) to " << dir.string();
        if (kept > 0) out << ", kept " << kept << " unchanged";
        out << "\n";
        return 0;
    } catch (const std::exception& e) {
        // Failures from loading, from the directories and from the workers all arrive here and
        // give status 1; bad usage has already returned 2.
        err << "sfxgen: " << input << ": " << e.what() << "\n";
        return 1;
    }
}

} // namespace sfx
