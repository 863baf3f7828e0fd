#pragma once
// A drop-down list: shows the chosen option's text; a tap opens the list of options above everything
// else, a tap on an option chooses it (onValueChanged carries its index), a tap elsewhere closes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    ENGINE_REFLECT(Dropdown);
    Event onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    int value() const { return value_; }
    /// Chooses an option (clamped to the list); raises onValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Shows the chosen option in the caption.
    void RefreshShownValue();
    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t) {
        captionText_ = t;
        RefreshShownValue();
    }

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    /// The list's object while it is open (tests tap its items).
    GameObject* listObject() const { return list_.get(); }

    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    friend class DropdownItem;
    void Choose(int index);

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    std::shared_ptr<Sprite> listSprite_;
    Color listColor_ = Color::white();
    Color itemColor_ = Color(1, 1, 1, 0);
    Color itemSelectedColor_ = Color::Hex(0xFFD166);
    Color itemTextColor_ = Color::Hex(0x2B2D42);
    float itemHeight_ = 90;
    float itemFontSize_ = 40;
    float listMaxHeight_ = 560;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

/// One option of an open list. It takes the press itself, so the drop-down it sits in does not.
class DropdownItem : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& data) override;
    Ref<Dropdown> owner;
    int index = 0;
};

/// The invisible screen-wide layer under an open list: a tap on it closes the list.
class DropdownBlocker : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& data) override;
    Ref<Dropdown> owner;
};

} // namespace engine::ui
