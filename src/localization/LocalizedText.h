#pragma once
// Shows the text of one key, decorated by its flags, and refreshes it when the language changes.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "localization/Key.h"
#include "localization/Notification.h"

/// The text goes to a sink (the text widget beside it) so this component needs no widget type of its own.
class LocalizedText : public engine::Component {
public:
    ENGINE_REFLECT(LocalizedText);
    using TextSink = std::function<void(const std::string&)>;

    /// The culture whose rules give title case.
    static constexpr const char* ci = "en-US";
    static constexpr const char* _error_no_first_letter = "There is no first letter";

    bool isNotLocalize = false;
    Key key = Key::Star;
    bool isUpper = false;
    bool isLower = false;
    bool isUpperFrChar = false;
    bool isUpperAllFrChar = false;
    bool isHaveSpecial = false;
    bool isHaveSpecial2 = false;
    bool isHaveSpecial3 = false;
    bool isHaveSpecial4 = false;
    bool isHaveSpecial5 = false;
    bool isHaveNumber = false;
    int numberAdd = 0;

    /// Where the finished text goes; the text already shown is handed over at once.
    void SetTextSink(TextSink sink);
    /// The text last put into the widget.
    const std::string& text() const { return text_; }

    void Start() override;
    void OnEnable() override;

    /// Looks up key, decorates it by the flags and puts it into the widget. On any failure the widget
    /// keeps its text.
    void SetLanguage(const std::string& key);
    /// The looked-up text with only the case flags and ":" applied; the widget is not changed. When
    /// decorating fails the plain text comes back.
    std::string SetText(const std::string& key) const;
    /// The text in lower case with its first character in upper case; throws std::invalid_argument
    /// ("There is no first letter") for an empty text.
    static std::string FirstLetterToUpperCase(const std::string& s);
    /// Handler of "ChangeLanguage".
    void ChangeLanguage(const Notification& notification);

private:
    void Refresh();
    std::string ApplyCase(std::string text) const;

    TextSink sink_;
    std::string text_;
};
