/*
 * Builds one skin group from two layers of JSON and writes it back under the same keys.
 * SetDefaultData comes first and supplies the name and the skin list; SetUserData then lays the
 * player's ownership and progress over them and quotes that name in its problem notes. Progress
 * from either layer passes through SetUnlockProccess, which keeps it at -1 or within 0..1.
 */
#include "data/UserDataGroupSkin.h"

#include <algorithm>

#include "data/DataValue.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

namespace Tarnwick::Data {

namespace {
constexpr size_t prefixLength = 8;
} // namespace

// The prefix is cut by length and its content is not checked: "12345678red_hat" gives "RED HAT". A
// name of eight characters or fewer gives the empty string.
std::string UserDataGroupSkin::SkinName() const {
    if (name.size() < prefixLength) return {};
    std::string shown = name.substr(prefixLength);
    std::replace(shown.begin(), shown.end(), '_', ' ');
    return TextCase::ToUpper(shown, false);
}

std::string UserDataGroupSkin::LocalizedName() const {
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager || name.empty()) return SkinName();
    const std::string text = manager->GetLocalizedValue(name);
    // An empty text and the manager's missing-text marker both count as untranslated.
    if (text.empty() || text == manager->missingTextString) return SkinName();
    return manager->ToUpper(text);
}

void UserDataGroupSkin::SetUnlockProccess(float value) {
    // For example -0.2 becomes -1, 0.3 stays and 1.4 becomes 1.
    unlockProccess = value < 0.0f ? -1.0f : std::min(value, 1.0f);
}

std::string UserDataGroupSkin::operator[](int index) const {
    // Negative indexes are refused before the cast, which would turn them into huge positions.
    if (index < 0 || index >= Count()) return {};
    return skins[static_cast<size_t>(index)];
}

int UserDataGroupSkin::Skins_IndexOf(const std::string& skinName) const {
    auto it = std::find(skins.begin(), skins.end(), skinName);
    return it == skins.end() ? -1 : static_cast<int>(it - skins.begin());
}

void UserDataGroupSkin::SetDefaultData(const engine::Json& dic) {
    if (!dic.is_object()) return;
    DataValue::ReadString(dic, _key_name, name);
    DataValue::ReadBool(dic, _key_is_own, isOwn);
    float progress = unlockProccess;
    if (DataValue::ReadFloat(dic, _key_unlock_proccess, progress)) SetUnlockProccess(progress);
    // Skins are appended, so the group's list is expected to be empty at this point. Entries
    // without usable text are skipped, which moves later skins to lower indexes.
    auto list = dic.find(_key_skins);
    if (list == dic.end() || !list->is_array()) return;
    for (const engine::Json& skin : *list)
        if (auto text = DataValue::TextOf(skin); text && !text->empty()) skins.push_back(*text);
}

void UserDataGroupSkin::SetUserData(const engine::Json& dic, std::vector<std::string>* problems) {
    if (!dic.is_object()) return;
    auto note = [&](const std::string& what) {
        if (problems) problems->push_back("group \"" + name + "\": " + what);
    };
    // A missing key is no problem: the default value stands and nothing is noted.
    if (dic.contains(_key_is_own) && !DataValue::ReadBool(dic, _key_is_own, isOwn))
        note("\"IsOwn\" is not true or false");
    if (dic.contains(_key_unlock_proccess)) {
        float progress = 0.0f;
        // Out-of-range values are refused here, not clamped as in the default data: 1.2 or -0.5 is
        // noted and the earlier progress stays, while exactly -1 is accepted.
        if (!DataValue::ReadFloat(dic, _key_unlock_proccess, progress) || progress > 1.0f ||
            (progress < 0.0f && progress != -1.0f))
            note("\"UnlockProccess\" is not -1 or a fraction from 0 to 1");
        else
            SetUnlockProccess(progress);
    }
}

engine::Json UserDataGroupSkin::ToDictionary() const {
    engine::Json dic = engine::Json::object();
    dic[_key_name] = name;
    dic[_key_is_own] = isOwn;
    dic[_key_unlock_proccess] = DataValue::FloatJson(unlockProccess);
    // SetUserData does not read this list back; SetDefaultData does.
    dic[_key_skins] = skins;
    return dic;
}

} // namespace Tarnwick::Data
