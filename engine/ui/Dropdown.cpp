/*
 * Keeps a list of options with one chosen, and builds the pop-up list anew at each Show. A click
 * on the drop-down toggles the list; a click on an item goes through Choose, which sets the value
 * and then hides, while a click on the blocker behind the list only hides it. Show records the two
 * objects it creates in list_ and blocker_, and Hide destroys them and clears both. Only SetValue
 * raises onValueChanged; the other ways of changing the value just refresh the caption.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Dropdown, engine::ui::Selectable);
void Dropdown::Reflect(TypeBuilder<Dropdown>& t) {
    t.Field("options", &Dropdown::options_)
        .Field("value", &Dropdown::value_)
        .Field("captionText", &Dropdown::captionText_)
        .Field("listSprite", &Dropdown::listSprite_)
        .Field("listColor", &Dropdown::listColor_)
        .Field("itemColor", &Dropdown::itemColor_)
        .Field("itemSelectedColor", &Dropdown::itemSelectedColor_)
        .Field("itemTextColor", &Dropdown::itemTextColor_)
        .Field("itemHeight", &Dropdown::itemHeight_)
        .Field("itemFontSize", &Dropdown::itemFontSize_)
        .Field("listMaxHeight", &Dropdown::listMaxHeight_)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Method("SetValue", &Dropdown::SetValue);
}

// Open lists sit this far above the canvas that holds the drop-down.
constexpr int listSortingBoost = 30000;
constexpr float listPadding = 8;

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Keeps the choice if it still exists: going from five options to two with value 4 leaves 1,
    // without raising an event. The empty case is separate because clamp needs an upper bound no
    // lower than 0.
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    // The value stays as it is, but the first options added to an empty list give the caption
    // something to show.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int before = value_;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, asking for 9 gives 2 again and
    // raises nothing.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText_.get())
        caption->SetText(value_ >= 0 && value_ < static_cast<int>(options_.size())
                             ? options_[static_cast<size_t>(value_)]
                             : std::string());
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Choose(int index) {
    // The value changes first, so onValueChanged is raised before the list is hidden.
    SetValue(index);
    Hide();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker hangs under the root canvas, not under this object, so it would otherwise stay
    // up and go on catching clicks after the drop-down is disabled.
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

namespace {

// Creates a child with a rectangle on its parent's layer, handing the rectangle back through rt.
GameObject* MakeRect(const std::string& name, Transform* parent, RectTransform** rt) {
    GameObject* g = CreateGameObject(name, parent);
    g->SetLayer(parent->gameObject()->layer());
    *rt = g->AddComponent<RectTransform>();
    return g;
}

} // namespace

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled()) return;
    Canvas* own = gameObject()->GetComponentInParent<Canvas>();
    if (!own) return;
    Canvas* root = own->rootCanvas();
    int order = own->sortingOrder() + listSortingBoost;

    RectTransform* rt = nullptr;
    // Placed under the root and stretched, so it covers the whole canvas rather than just the
    // drop-down. Its order is one below the list's: a canvas at order 5 gives a blocker at 30004
    // and a list at 30005.
    GameObject* blocker = MakeRect("Blocker", root->transform(), &rt);
    rt->Stretch();
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->SetSortingOrder(order - 1);
    blockerCanvas->SetSortingLayer(own->sortingLayer());
    // Invisible, but hit-testing only finds graphics, so the blocker needs one to receive clicks.
    blocker->AddComponent<Image>()->SetColor(Color::clear());
    blocker->AddComponent<DropdownBlocker>()->owner = this;
    blocker_ = blocker;

    int n = static_cast<int>(options_.size());
    float contentHeight = n * itemHeight_;
    // For example, ten items of 60 with a maximum of 400 give min(600, 400) + 16 = 416; the
    // padding comes on top of the maximum.
    float height = std::min(contentHeight, listMaxHeight_) + 2 * listPadding;
    RectTransform* listRect = nullptr;
    GameObject* list = MakeRect("Dropdown List", transform(), &listRect);
    // Below the drop-down, unless the screen ends first.
    RectTransform* self = GetComponent<RectTransform>();
    Rect screen = self ? ScreenRectOf(*self) : Rect{};
    // The height is in canvas units and the bounds are in pixels, hence the scale. With the lower
    // edge at 300 and a height of 416, factor 0.5 leaves 92 and the list opens below; factor 1
    // gives -116 and it opens above.
    bool above = screen.yMin() - height * own->scaleFactor() < 0;
    // Above, the list's bottom edge is pinned to the drop-down's top; below, its top edge to the
    // drop-down's bottom, with a gap of 6 either way. The side anchors make it as wide as the
    // drop-down.
    listRect->SetAnchors({0, above ? 1.0f : 0.0f}, {1, above ? 1.0f : 0.0f});
    listRect->SetPivot({0.5f, above ? 0.0f : 1.0f});
    listRect->SetAnchoredPosition({0, above ? 6.0f : -6.0f});
    listRect->SetSizeDelta({0, height});
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->SetSortingOrder(order);
    listCanvas->SetSortingLayer(own->sortingLayer());
    auto* background = list->AddComponent<Image>();
    background->SetSprite(listSprite_);
    background->SetType(ImageType::Sliced);
    background->SetColor(listColor_);
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->SetMovementType(MovementType::Clamped);

    RectTransform* viewRect = nullptr;
    GameObject* viewport = MakeRect("Viewport", list->transform(), &viewRect);
    viewRect->Stretch(listPadding);
    viewport->AddComponent<RectMask2D>();
    RectTransform* contentRect = nullptr;
    GameObject* content = MakeRect("Content", viewport->transform(), &contentRect);
    // Anchored and pivoted at the top, so item i simply sits i item heights down and a positive
    // offset scrolls the content up.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, contentHeight});
    scroll->SetViewport(viewRect);
    scroll->SetContent(contentRect);

    // Texts and colours are copied here, so later changes to the options do not show in a list
    // already open.
    for (int i = 0; i < n; ++i) {
        RectTransform* itemRect = nullptr;
        GameObject* item = MakeRect("Item " + std::to_string(i), content->transform(), &itemRect);
        itemRect->SetAnchors({0, 1}, {1, 1});
        itemRect->SetPivot({0.5f, 1});
        itemRect->SetAnchoredPosition({0, -i * itemHeight_});
        itemRect->SetSizeDelta({0, itemHeight_});
        item->AddComponent<Image>()->SetColor(i == value_ ? itemSelectedColor_ : itemColor_);
        auto* pick = item->AddComponent<DropdownItem>();
        pick->owner = this;
        pick->index = i;
        RectTransform* labelRect = nullptr;
        GameObject* label = MakeRect("Label", item->transform(), &labelRect);
        labelRect->Stretch();
        labelRect->SetOffsets({24, 0}, {-24, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options_[static_cast<size_t>(i)]);
        text->SetFontSize(itemFontSize_);
        text->SetColor(itemTextColor_);
        text->SetWrap(false);
        text->SetBestFit(true, 10, static_cast<int>(itemFontSize_));
        if (Text* caption = captionText_.get()) {
            text->SetAlignment(caption->alignment());
            text->SetBold(caption->bold());
        } else {
            text->SetAlignment(TextAnchor::MiddleLeft);
        }
    }
    list_ = list;
    // Keep the chosen option in view.
    if (n > 0 && contentHeight > listMaxHeight_) {
        float hidden = contentHeight - listMaxHeight_;
        // Centres the chosen item, within the scrollable range. With items of 60, a maximum of 400
        // and ten options, value 5 gives 300 - 170 = 130; value 0 gives -170, held at 0, and value
        // 9 gives 370, held at 200.
        float want = std::clamp(value_ * itemHeight_ - (listMaxHeight_ - itemHeight_) * 0.5f, 0.0f, hidden);
        contentRect->SetAnchoredPosition({0, want});
    }
    // Laid out at once, so the new rectangles do not have to wait for the next update.
    root->UpdateLayout();
}

void Dropdown::Hide() {
    // Either reference may already be empty, and both are cleared below, so calling this with no
    // list open does nothing.
    if (GameObject* l = list_.get()) Destroy(l);
    if (GameObject* b = blocker_.get()) Destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
}

void DropdownItem::OnPointerClick(PointerEventData&) {
    if (Dropdown* d = owner.get()) d->Choose(index);
}

void DropdownBlocker::OnPointerClick(PointerEventData&) {
    if (Dropdown* d = owner.get()) d->Hide();
}

} // namespace engine::ui
