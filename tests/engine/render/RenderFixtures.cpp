#include "RenderFixtures.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace rendertest {

ScratchAssets::ScratchAssets() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("lifeline-render-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    savedRoots_ = engine::Resources::Roots();
    engine::Resources::SetRoots({dir_.string(), LIFELINE_ASSET_DIR});
    engine::Resources::UnloadAll();
}

ScratchAssets::~ScratchAssets() {
    engine::Resources::UnloadAll();
    engine::Resources::SetRoots(savedRoots_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void ScratchAssets::Write(const std::string& relative, const std::string& text) const {
    auto path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string SolidSvg(int w, int h, const std::string& color) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" fill=\"" + color + "\"/></svg>";
}

std::string SplitSvg(int w, int h, const std::string& left, const std::string& right) {
    std::string half = std::to_string(w / 2);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + half + "\" height=\"" +
           std::to_string(h) + "\" fill=\"" + left + "\"/><rect x=\"" + half + "\" y=\"0\" width=\"" + half +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + right + "\"/></svg>";
}

} // namespace rendertest
