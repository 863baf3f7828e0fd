#pragma once
// Helpers for drawing tests: a scratch folder that resources are read from, and plain SVG pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace rendertest {

/// A fresh folder under the system's temp dir, searched first for resources while the test runs.
class ScratchAssets {
public:
    ScratchAssets();
    ~ScratchAssets();
    const std::filesystem::path& dir() const { return dir_; }
    /// Writes a file below the folder, creating its parent folders.
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path dir_;
    std::vector<std::string> savedRoots_;
};

/// An SVG of w × h pixels filled with one colour ("#RRGGBB").
std::string SolidSvg(int w, int h, const std::string& color);
/// An SVG of w × h pixels: the left half one colour, the right half another.
std::string SplitSvg(int w, int h, const std::string& left, const std::string& right);

} // namespace rendertest
