#include "data/DisplayName.h"

#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

namespace Tarnwick::Data {

std::string DisplayName::Of(const std::string& name, const std::string& keyName) {
    std::string text = name;
    for (char& c : text)
        if (c == '_') c = ' ';
    // The stored name is an identifier: invariant upper case, so the key word is found in any language.
    text = TextCase::ToUpper(text);
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return text;
    const std::string word = TextCase::ToUpper(keyName);
    const std::string localized = manager->ToUpper(manager->GetLocalizedValue(keyName));
    if (word.empty()) return text;
    std::string out;
    for (size_t pos = 0;;) {
        size_t hit = text.find(word, pos);
        if (hit == std::string::npos) {
            out.append(text, pos, std::string::npos);
            break;
        }
        out.append(text, pos, hit - pos);
        out += localized;
        pos = hit + word.size();
    }
    return out;
}

} // namespace Tarnwick::Data
