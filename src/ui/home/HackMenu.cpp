/*
 * Copies the current coins, levels and console state into editable fields when the panel opens,
 * and writes them back only on Apply. Until then the fields and the button label are the only
 * place where changes live, so Close discards them simply by leaving. Both ways out go through
 * BackHome().
 */
#include "ui/home/HackMenu.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "data/GameChallenge.h"
#include "data/GameData.h"
#include "data/GameNormal.h"
#include "data/UserData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tool/ui/DebugConsole.h"

namespace Tarnwick::UI::Home {

ENGINE_REGISTER_COMPONENT(HackMenu, Animation::MenuBase);
void HackMenu::Reflect(engine::TypeBuilder<HackMenu>& t) {
    t.Field("homeMenu", &HackMenu::homeMenu)
        .Field("inputCoin", &HackMenu::inputCoin)
        .Field("inputNormal", &HackMenu::inputNormal)
        .Field("inputTimeLimit", &HackMenu::inputTimeLimit)
        .Field("inputTheHell", &HackMenu::inputTheHell)
        .Field("inputRopeLimit", &HackMenu::inputRopeLimit)
        .Field("txtBtnDebugLog", &HackMenu::txtBtnDebugLog)
        .Method("OnClick_DebugLog", &HackMenu::OnClick_DebugLog)
        .Method("OnClick_Apply", &HackMenu::OnClick_Apply)
        .Method("OnClick_Close", &HackMenu::OnClick_Close);
}

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

void Fill(engine::ui::InputField* field, int value) {
    if (field) field->SetText(std::to_string(value));
}

std::string Read(const engine::Ref<engine::ui::InputField>& field) {
    return field ? field->text() : std::string();
}

} // namespace

// The whole text must be a number that fits an int: "12" gives 12 and "-3" gives -3, while an
// empty text, "12a", " 12", "+5" and an overflowing number all give 0.
int HackMenu::ReadNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end ? value : 0;
}

bool HackMenu::ReadBool(const std::string& text, bool* ok) {
    std::string lower = text;
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII text.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool value = lower == "true";
    if (ok) *ok = value || lower == "false";
    return value;
}

void HackMenu::OnShow() {
    if (Data::UserData* user = Data::UserData::Instance()) Fill(inputCoin.get(), user->Coin());
    if (Data::GameData* data = Data::GameData::Instance()) {
        // Levels count from 0 in the data and from 1 in the fields, so level 0 is shown as 1.
        // OnClick_Apply() takes the 1 off again, and the two must stay in step.
        Fill(inputNormal.get(), data->GameNormal().LevelCurrent() + 1);
        Fill(inputTimeLimit.get(), data->GameHurryUp().LevelCurrent() + 1);
        Fill(inputTheHell.get(), data->GameHardest().LevelCurrent() + 1);
        Fill(inputRopeLimit.get(), data->GameLimit().LevelCurrent() + 1);
    }
    KTool::UI::DebugConsole* console = KTool::UI::DebugConsole::Registered();
    if (txtBtnDebugLog) txtBtnDebugLog->SetText(BoolText(console && console->IsVisible()));
}

void HackMenu::OnClick_DebugLog() {
    if (!txtBtnDebugLog) return;
    bool ok = false;
    // The label itself holds the choice, and the console does not change until Apply. A label that
    // is neither word is left as it is.
    const bool shown = ReadBool(txtBtnDebugLog->text(), &ok);
    if (ok) txtBtnDebugLog->SetText(BoolText(!shown));
    PlayClick();
}

void HackMenu::OnClick_Apply() {
    if (!IsEnable()) return;
    PlayClick();
    // A coin field that cannot be read as a number sets the coins to 0.
    if (Data::UserData* user = Data::UserData::Instance()) user->SetCoin(ReadNumber(Read(inputCoin)));
    if (Data::GameData* data = Data::GameData::Instance()) {
        data->GameNormal().Hack_OpenLevel(ReadNumber(Read(inputNormal)) - 1);
        data->GameHurryUp().Hack_OpenLevel(ReadNumber(Read(inputTimeLimit)) - 1);
        data->GameHardest().Hack_OpenLevel(ReadNumber(Read(inputTheHell)) - 1);
        data->GameLimit().Hack_OpenLevel(ReadNumber(Read(inputRopeLimit)) - 1);
    }
    // With no console registered the choice is dropped, and with no label the console is hidden.
    if (KTool::UI::DebugConsole* console = KTool::UI::DebugConsole::Registered())
        console->SetVisible(txtBtnDebugLog && ReadBool(txtBtnDebugLog->text()));
    BackHome();
}

void HackMenu::OnClick_Close() {
    if (!IsEnable()) return;
    PlayClick();
    BackHome();
}

void HackMenu::BackHome() {
    // The panel starts to leave at once, while the home menu is given a delay of half a second
    // before it comes in.
    Hide();
    if (homeMenu) homeMenu->Show(0.5f);
}

} // namespace Tarnwick::UI::Home
