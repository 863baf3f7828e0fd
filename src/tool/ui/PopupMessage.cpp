/*
 * Fills in a message popup and runs the callback behind the pressed button. The two text-taking
 * Show overloads set up buttons and callbacks first, then meet in Open, which writes the texts and
 * starts the base menu's show. Both replace the two callbacks, so none carries over from an
 * earlier message.
 */
#include "tool/ui/PopupMessage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"
#include "ui/sound/UiSound.h"

namespace KTool::UI {
ENGINE_REGISTER_COMPONENT(PopupMessage, Tarnwick::UI::Animation::MenuBase);
void PopupMessage::Reflect(engine::TypeBuilder<PopupMessage>& t) {
    t.Field("txtTitle", &PopupMessage::txtTitle)
        .Field("txtMessage", &PopupMessage::txtMessage)
        .Field("txtFirst", &PopupMessage::txtFirst)
        .Field("txtSecond", &PopupMessage::txtSecond)
        .Field("btnSecond", &PopupMessage::btnSecond)
        .Method("OnClick_First", &PopupMessage::OnClick_First)
        .Method("OnClick_Second", &PopupMessage::OnClick_Second);
}

void PopupMessage::Show(const std::string& t, const std::string& m) {
    // Fallback label for when there is no localization manager.
    std::string ok = "OK";
    if (auto* loc = LocalizationManager::Instance()) ok = loc->ToUpper(loc->GetLocalizedValue(Key::Ok));
    // Press skips an empty action, so the single button only closes the popup.
    onFirst = nullptr;
    onSecond = nullptr;
    if (txtFirst) txtFirst->SetText(ok);
    if (btnSecond) btnSecond->SetActive(false);
    Open(t, m);
}

void PopupMessage::Show(const std::string& t, const std::string& m, const std::string& firstLabel,
                        Action first, const std::string& secondLabel, Action second) {
    onFirst = std::move(first);
    onSecond = std::move(second);
    if (txtFirst) txtFirst->SetText(firstLabel);
    if (txtSecond) txtSecond->SetText(secondLabel);
    if (btnSecond) btnSecond->SetActive(true);
    Open(t, m);
}

void PopupMessage::Open(const std::string& t, const std::string& m) {
    title = t;
    message = m;
    ++showCount;
    if (txtTitle) txtTitle->SetText(t);
    if (txtMessage) txtMessage->SetText(m);
    if (uiSound) uiSound->OnPopMessageShow();
    MenuBase::Show(0.0f);
}

void PopupMessage::Hide() { MenuBase::Hide(); }

void PopupMessage::Press(Action& action) {
    // A press while the menu is not enabled leaves the action stored and the popup as it is.
    if (!IsEnable()) return;
    PlayClick();
    Hide();
    // Taken out first: the action may open this popup again with a new one.
    Action run = std::move(action);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. This must
    // come before run(), or it would erase an action that run() has just stored by showing the
    // popup again.
    action = nullptr;
    if (run) run();
}

void PopupMessage::OnClick_First() { Press(onFirst); }
void PopupMessage::OnClick_Second() { Press(onSecond); }
} // namespace KTool::UI
