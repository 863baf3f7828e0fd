/*
 * Keeps an edited UTF-8 string with a byte-offset caret, and mirrors it into a text component and
 * a placeholder. While focused, Update feeds typed text through Filter and Insert, then handles
 * the editing keys, and finally places the caret image. Selection and focus drive each other
 * through the event system, so focused_ guards both activation and deactivation against re-entry.
 * Edits raise onValueChanged, and leaving focus raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(InputField, engine::ui::Selectable);
void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Field("text", &InputField::text_)
        .Field("contentType", &InputField::contentType_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_)
        .Field("caretColor", &InputField::caretColor_)
        .Field("caretWidth", &InputField::caretWidth_)
        .Field("caretBlinkRate", &InputField::caretBlinkRate_)
        .Field("readOnly", &InputField::readOnly_)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        .Method("SetText", &InputField::SetTextFromEvent);
}

namespace {

// In seconds: a key pressed at 10.0 acts at once, again from 10.45, and then at most every 0.05.
constexpr float repeatDelay = 0.45f;
constexpr float repeatInterval = 0.05f;

EventArg StringArg(const std::string& s) {
    EventArg a;
    a.kind = EventArg::Kind::String;
    a.s = s;
    return a;
}

// Platform text input is started and stopped only with SDL's video subsystem up; focus and editing
// work without it.
bool VideoReady() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

} // namespace

// The reflected text field writes text_ directly, bypassing the filter, so the initial value is
// filtered here without raising an event.
void InputField::Start() {
    SetTextWithoutNotify(text_);
    ShowText();
}

// Judges typed text against the current text_ and caret_ and changes neither. Refused characters
// are dropped one by one, not the whole input: typing "2.3" into a decimal field that holds "1.5"
// yields "23".
std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    int have = utf8::Length(text_);
    std::string before = text_.substr(0, static_cast<size_t>(caret_));
    bool hasPoint = text_.find('.') != std::string::npos;
    bool hasMinus = !text_.empty() && text_[0] == '-';
    for (const utf8::Char& c : utf8::Decode(typed)) {
        // The limit counts characters, not bytes, and cuts off the tail: with a limit of 5 and
        // "abc" present, "xyz" adds "xy".
        if (characterLimit_ > 0 && have >= characterLimit_) break;
        char32_t cp = c.cp;
        // Control characters go for every content type, line breaks included, which keeps the text
        // on one line.
        if (cp < 0x20 || cp == 0x7F) continue;
        bool atStart = before.empty() && out.empty();
        bool ok = true;
        switch (contentType_) {
        case ContentType::Standard:
            break;
        case ContentType::IntegerNumber:
            ok = (cp >= '0' && cp <= '9') || (cp == '-' && atStart && !hasMinus);
            break;
        case ContentType::DecimalNumber:
            ok = (cp >= '0' && cp <= '9') || (cp == '-' && atStart && !hasMinus) || (cp == '.' && !hasPoint);
            // Remembered at once, so a second point within the same input is refused too.
            if (cp == '.') hasPoint = true;
            break;
        case ContentType::Alphanumeric:
            // Setting bit 0x20 folds ASCII capitals onto small letters ('A' 0x41 becomes 0x61);
            // letters beyond ASCII are refused.
            ok = (cp >= '0' && cp <= '9') || ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z');
            break;
        }
        if (!ok) continue;
        if (cp == '-') hasMinus = true;
        utf8::Append(out, cp);
        ++have;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& given) {
    const std::string text = given; // may be text_ itself
    std::string before = text_;
    int keepCaret = caret_;
    // Filtered as if typed into an empty field.
    text_.clear();
    // Filter reads both text_ and caret_: left in place, the old text would count against the
    // limit, and its point or minus would block new ones.
    caret_ = 0;
    text_ = Filter(text);
    // Setting the same text again leaves the caret where it was; a different text moves it to the
    // end.
    caret_ = before == text_ ? std::min(keepCaret, static_cast<int>(text_.size()))
                             : static_cast<int>(text_.size());
    ShowText();
}

void InputField::SetText(const std::string& text) {
    std::string before = text_;
    SetTextWithoutNotify(text);
    // The filtered result is compared, so setting "12a" on an integer field that holds "12" raises
    // nothing.
    if (text_ != before) onValueChanged.Invoke(StringArg(text_));
}

// Takes a byte offset, clamps it to the text and steps back over UTF-8 continuation bytes: offset
// 1 in a two-byte character becomes 0.
void InputField::SetCaretPosition(int offset) {
    caret_ = std::clamp(offset, 0, static_cast<int>(text_.size()));
    // Never inside a character.
    while (caret_ > 0 && caret_ < static_cast<int>(text_.size()) &&
           (static_cast<unsigned char>(text_[static_cast<size_t>(caret_)]) & 0xC0) == 0x80)
        --caret_;
    blinkStart_ = Time::unscaledTime();
}

void InputField::ActivateInputField() {
    if (focused_ || readOnly_ || !IsInteractable()) return;
    // Set before the object is selected, because OnSelect calls this method again and must then
    // return at the first test.
    focused_ = true;
    caret_ = static_cast<int>(text_.size());
    blinkStart_ = Time::unscaledTime();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    if (VideoReady()) SDL_StartTextInput();
    PlaceCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is dropped, so that OnDeselect coming back here returns at once
    // and onEndEdit is not raised twice.
    focused_ = false;
    // A key still held from this edit must not go on repeating in the next one.
    repeatKey_ = 0;
    if (VideoReady()) SDL_StopTextInput();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    PlaceCaret();
    onEndEdit.Invoke(StringArg(text_));
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    // Disabling a focused field ends its edit like any other way out, with onEndEdit raised and
    // text input stopped.
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Insert(const std::string& typed) {
    std::string add = Filter(typed);
    if (add.empty()) return;
    text_.insert(static_cast<size_t>(caret_), add);
    caret_ += static_cast<int>(add.size());
    Changed();
}

// Called once text_ and caret_ both hold their new values, since listeners run from here and may
// read or replace the text.
void InputField::Changed() {
    blinkStart_ = Time::unscaledTime();
    ShowText();
    onValueChanged.Invoke(StringArg(text_));
}

// True on the press and again at intervals while the key is held. One key is tracked, so pressing
// another takes over the repeat. Unscaled time keeps it working when game time is slowed or
// paused.
bool InputField::Repeats(int key) {
    float now = Time::unscaledTime();
    if (Input::GetKeyDown(key)) {
        repeatKey_ = key;
        repeatAt_ = now + repeatDelay;
        return true;
    }
    if (repeatKey_ == key && Input::GetKey(key) && now >= repeatAt_) {
        repeatAt_ = now + repeatInterval;
        return true;
    }
    return false;
}

void InputField::HandleKeys() {
    // Escape ends the edit just as Return does: the typed text stays.
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER) ||
        Input::GetKeyDown(SDLK_ESCAPE)) {
        DeactivateInputField();
        return;
    }
    // Repeats comes before the caret test so that a press is recorded even when there is nothing
    // to erase.
    if (Repeats(SDLK_BACKSPACE) && caret_ > 0) {
        // The whole character goes, not one byte: a two-byte character before caret 3 is erased
        // from offset 1.
        int from = utf8::Prev(text_, caret_);
        text_.erase(static_cast<size_t>(from), static_cast<size_t>(caret_ - from));
        caret_ = from;
        Changed();
    }
    if (Repeats(SDLK_DELETE) && caret_ < static_cast<int>(text_.size())) {
        int to = utf8::Next(text_, caret_);
        text_.erase(static_cast<size_t>(caret_), static_cast<size_t>(to - caret_));
        Changed();
    }
    if (Repeats(SDLK_LEFT)) SetCaretPosition(utf8::Prev(text_, caret_));
    if (Repeats(SDLK_RIGHT)) SetCaretPosition(utf8::Next(text_, caret_));
    if (Input::GetKeyDown(SDLK_HOME)) SetCaretPosition(0);
    if (Input::GetKeyDown(SDLK_END)) SetCaretPosition(static_cast<int>(text_.size()));
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && !IsInteractable()) DeactivateInputField();
    if (focused_) {
        // Typed text goes in before the keys are handled, so text arriving in the same frame as
        // Return still belongs to the edit.
        if (!Input::inputString().empty()) Insert(Input::inputString());
        HandleKeys();
    }
    PlaceCaret();
}

void InputField::ShowText() {
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

// Creates the caret image on first focus, as a child of the text object, then reuses it and merely
// disables it when focus is lost.
void InputField::PlaceCaret() {
    Text* t = textComponent_.get();
    if (!t) return;
    Image* caret = caretImage_.get();
    if (!caret && focused_) {
        GameObject* g = CreateGameObject("Caret", t->transform());
        g->SetLayer(gameObject()->layer());
        g->AddComponent<RectTransform>();
        caret = g->AddComponent<Image>();
        // The caret must not take pointer hits meant for the field beneath it.
        caret->SetRaycastTarget(false);
        caretImage_ = caret;
    }
    if (!caret) return;
    // The rate is the length of a full blink in seconds: at 0.85 the caret is lit for the first
    // 0.425. The lower bound keeps fmod's divisor above zero; a rate of 0 never lights the caret.
    bool blinkOn = std::fmod(Time::unscaledTime() - blinkStart_, std::max(0.05f, caretBlinkRate_)) <
                   caretBlinkRate_ * 0.5f;
    caret->SetEnabled(focused_ && blinkOn);
    if (!focused_) return;
    RectTransform* rt = caret->rectTransform();
    RectTransform* textRect = t->rectTransform();
    if (!rt || !textRect) return;
    Rect place = t->CaretRect(caret_);
    // Anchored at the text's pivot, the anchored position is a point of the text's own local space.
    rt->SetAnchors(textRect->pivot(), textRect->pivot());
    // Centred on the caret's x and growing upwards from its lower edge.
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({caretWidth_, place.height});
    rt->SetAnchoredPosition({place.x, place.y});
    caret->SetColor(caretColor_);
    rt->ApplyLayout();
}

} // namespace engine::ui
