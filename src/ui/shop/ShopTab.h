#pragma once
// One tab of the shop: its scrolling grid and the tab button's picture while it is selected or not.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class RectTransform;
} // namespace ui
} // namespace engine

namespace Tarnwick::UI::Shop {

class ShopTab : public engine::Component {
public:
    ENGINE_REFLECT(ShopTab);

    /// Switches the tab on, back at the start of its grid, with the selected button picture.
    virtual void Show();
    virtual void Hide();

    engine::Ref<engine::ui::RectTransform> gridLayout;
    engine::Ref<engine::ui::Image> imgTapBtn;
    std::shared_ptr<engine::Sprite> spriteTapActive;
    std::shared_ptr<engine::Sprite> spriteTapDeactive;
};

/// The coins tab.
class ShopCoinControl : public ShopTab {
public:
    ENGINE_REFLECT(ShopCoinControl);
};

} // namespace Tarnwick::UI::Shop
