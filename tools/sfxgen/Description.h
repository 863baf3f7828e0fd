#pragma once
// Reads the sound description (sounds.json) into sounds ready to render, with errors that name the sound and
// field.
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sfxgen/Synth.h"

namespace sfx {

/// A description that cannot be used; what() reads `sound "zap", field "voices[0].wave": unknown wave "sinus"
/// ...`.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(std::string sound, std::string field, const std::string& message);
    /// Empty for problems outside any one sound (the file, the shared instruments).
    const std::string& sound() const { return sound_; }
    const std::string& field() const { return field_; }

private:
    std::string sound_;
    std::string field_;
};

struct Description {
    std::vector<Sound> sounds;

    /// The sound of that name, or null.
    const Sound* Find(const std::string& name) const;
};

/// Parses the text of a description; throws DescriptionError.
Description ParseDescription(const std::string& text);
/// Reads and parses a description file; throws DescriptionError (also when the file cannot be read).
Description LoadDescription(const std::string& path);

} // namespace sfx
