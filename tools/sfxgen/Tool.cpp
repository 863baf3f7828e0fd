#include "tools/sfxgen/Tool.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <set>

#include "tools/sfxgen/Description.h"
#include "tools/sfxgen/Wav.h"

namespace sfx {

namespace {

constexpr const char* kUsage =
    "usage: sfxgen [--list] [--verbose] [--only NAME]... [--stamp FILE] DESCRIPTION [OUTDIR]\n"
    "  Renders every sound of DESCRIPTION (a sounds.json) to OUTDIR/<name>.wav, 16-bit PCM mono.\n"
    "  --list        print each sound's name, seconds and sample rate instead of writing files\n"
    "  --verbose     also print each sound's level before scaling and its loudness (for balancing)\n"
    "  --only NAME   render only this sound (may be repeated)\n"
    "  --stamp FILE  touch FILE once every sound has been written (for build systems)\n";

} // namespace

int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool list = false;
    bool verbose = false;
    std::set<std::string> only;
    std::string stamp;
    std::vector<std::string> positional;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--list") {
            list = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if ((a == "--only" || a == "--stamp") && i + 1 < args.size()) {
            if (a == "--only")
                only.insert(args[++i]);
            else
                stamp = args[++i];
        } else if (a == "-h" || a == "--help") {
            out << kUsage;
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            err << "sfxgen: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != (list ? 1u : 2u)) {
        err << kUsage;
        return 2;
    }
    const std::string& input = positional[0];

    try {
        Description description = LoadDescription(input);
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
        int written = 0;
        double seconds = 0.0;
        for (const Sound& s : description.sounds) {
            if (!only.empty() && !only.count(s.name)) continue;
            std::vector<float> samples = Render(s);
            if (verbose) {
                // For balancing: the level before scaling, and the loudness of the file written.
                const std::vector<float> raw = RenderUnscaled(s);
                float peak = 0.0f;
                for (float v : raw) peak = std::max(peak, std::abs(v));
                double sum = 0.0;
                for (float v : samples) sum += static_cast<double>(v) * v;
                const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
                out << s.name << '\t' << std::fixed << std::setprecision(3) << Duration(s)
                    << " s\tpeak before scaling " << peak << "\trms " << std::setprecision(1)
                    << 20.0 * std::log10(std::max(rms, 1e-9)) << " dBFS\n";
            }
            WriteFileAtomically((dir / (s.name + ".wav")).string(), EncodeWav(samples, s.rate));
            ++written;
            seconds += static_cast<double>(samples.size()) / s.rate;
        }
        if (!stamp.empty()) WriteFileAtomically(stamp, std::to_string(written) + " sounds\n");
        out << "sfxgen: wrote " << written << " sounds (" << std::fixed << std::setprecision(1) << seconds
            << " s) to " << dir.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "sfxgen: " << input << ": " << e.what() << "\n";
        return 1;
    }
}

} // namespace sfx
