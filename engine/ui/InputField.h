#pragma once
// A one-line text box: a tap focuses it and starts the platform's text input; typed text, backspace,
// delete, arrows, Home and End edit it at a blinking caret; Return or a tap elsewhere ends the edit.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
ENGINE_ENUM_NAMES(ContentType, {"Standard", ContentType::Standard},
                  {"IntegerNumber", ContentType::IntegerNumber},
                  {"DecimalNumber", ContentType::DecimalNumber}, {"Alphanumeric", ContentType::Alphanumeric})

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    ENGINE_REFLECT(InputField);
    /// Raised with the text after every change, and when an edit ends.
    Event onValueChanged;
    Event onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text (filtered by the content type and the limit) and raises onValueChanged.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    void SetTextFromEvent(std::string text) { SetText(text); }
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType c) { contentType_ = c; }
    /// Most characters kept; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n) { characterLimit_ = n; }
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t) {
        textComponent_ = t;
        ShowText();
    }
    /// Shown while the text is empty.
    void SetPlaceholder(Graphic* g) {
        placeholder_ = g;
        ShowText();
    }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    /// The caret as a byte offset into text().
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int offset);
    /// The caret's image while focused (tests read its place).
    Image* caretImage() const { return caretImage_.get(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    /// Keeps what the content type allows of typed text at the caret; returns what was inserted.
    std::string Filter(const std::string& typed) const;
    void Insert(const std::string& typed);
    void HandleKeys();
    bool Repeats(int key);
    void ShowText();
    void PlaceCaret();
    void Changed();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Color caretColor_ = Color::Hex(0x2B2D42);
    float caretWidth_ = 4;
    float caretBlinkRate_ = 0.85f;
    bool readOnly_ = false;

    bool focused_ = false;
    int caret_ = 0;
    float blinkStart_ = 0;
    Ref<Image> caretImage_;
    int repeatKey_ = 0;
    float repeatAt_ = 0;
};

} // namespace engine::ui
