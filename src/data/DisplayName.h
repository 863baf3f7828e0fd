#pragma once
// Display names of chapters and levels built from their stored names ("Chapter_3" → "CHAPITRE 3").
#include <string>

namespace Tarnwick::Data {

class DisplayName {
public:
    /// name with underscores as spaces, in upper case, each occurrence of the upper-cased key name
    /// replaced by the upper-cased localized text of that key. Without a localization manager the
    /// word stays as it is.
    static std::string Of(const std::string& name, const std::string& keyName);
};

} // namespace Tarnwick::Data
