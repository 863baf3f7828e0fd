#pragma once
// One skin group of the people: its name, whether the player owns it, how far play has unlocked it,
// and the names of its skins.
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Tarnwick::Data {

class UserDataGroupSkin {
public:
    static constexpr const char* _key_name = "Name";
    static constexpr const char* _key_is_own = "IsOwn";
    static constexpr const char* _key_unlock_proccess = "UnlockProccess";
    static constexpr const char* _key_skins = "Skins";

    const std::string& Name() const { return name; }
    /// The name shown to the player: without its eight-character prefix, underscores as spaces, upper case.
    std::string SkinName() const;
    /// The name the shop shows: the text of the localization key named after the group, in upper case
    /// by the language's rules; SkinName() where no language holds one.
    std::string LocalizedName() const;
    bool IsOwn() const { return isOwn; }
    void SetIsOwn(bool value) { isOwn = value; }
    float UnlockProccess() const { return unlockProccess; }
    /// -1 for any negative value (not the group being unlocked), otherwise clamped into 0..1.
    void SetUnlockProccess(float value);
    int Count() const { return static_cast<int>(skins.size()); }
    /// The skin name at index, or the empty string.
    std::string operator[](int index) const;
    bool Skins_Contains(const std::string& skinName) const { return Skins_IndexOf(skinName) >= 0; }
    int Skins_IndexOf(const std::string& skinName) const;
    const std::vector<std::string>& Skins() const { return skins; }

    /// Name, ownership, progress and the skin list from the default data.
    void SetDefaultData(const engine::Json& dic);
    /// Ownership and progress from the player's file; the skin list stays the default one. Values that
    /// are present but unusable are named in problems and leave the field as it was.
    void SetUserData(const engine::Json& dic, std::vector<std::string>* problems = nullptr);
    engine::Json ToDictionary() const;

private:
    std::string name;
    bool isOwn = false;
    float unlockProccess = 0.0f;
    std::vector<std::string> skins;
};

} // namespace Tarnwick::Data
