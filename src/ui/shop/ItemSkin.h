/*
 * Declares an item that refers to its group by index and keeps references to the figures it
 * created for it. Update only forwards to UpdateItem, so the item needs no signal from outside to
 * follow the selection.
 */
#pragma once
// One skin group in the shop: its people, its name, and one button to buy it, wear it, or showing it worn.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "localization/Key.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class RectTransform;
class Text;
} // namespace ui
} // namespace engine

namespace KTool::UI {
class PopupMessage;
}
namespace Tarnwick::Data {
class UserDataGroupSkin;
// A scoped enum declared without a type is an int underneath, so OnBought can take it by value
// before the enumerators are known.
enum class PurchaseResult;
} // namespace Tarnwick::Data
namespace Tarnwick::Game::Human {
class HumanSkinUI;
}

namespace Tarnwick::UI::Shop {

class PopGetSkin;

class ItemSkin : public engine::Component {
public:
    ENGINE_REFLECT(ItemSkin);

    static constexpr const char* _log_where = "shop_skin";
    static constexpr const char* _log_coin = "coin";
    // Distance between the centres of neighbouring people; two of them stand at -65 and 65.
    static constexpr float _spacing = 130.0f;
    static constexpr float _scale = 2.5f;

    void Init(const Data::UserDataGroupSkin* groupSkin, int groupSkinIndex);
    void LoadSkin();
    void Update() override { UpdateItem(); }
    void OnDestroy() override;
    void UpdateItem();
    void OnClick_Select();
    std::string SkinName() const;
    int GroupSkinIndex() const { return groupSkinIndex; }
    // Returns the item's own list by reference, so a caller that outlives the item must copy it.
    // Entries can be null and need testing.
    const std::vector<engine::Ref<Tarnwick::Game::Human::HumanSkinUI>>& Skins() const { return skins; }

    engine::Ref<KTool::UI::PopupMessage> popupMessage_NotEnoughCoin;
    engine::Ref<PopGetSkin> popGetSkin;
    engine::Ref<engine::ui::RectTransform> imgAvatar;
    engine::Ref<engine::ui::Image> imgButton;
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::GameObject> txtComingSoon;
    engine::Ref<engine::GameObject> txtUse;
    engine::Ref<engine::GameObject> txtUsing;
    engine::Ref<engine::ui::Text> txtBuy;
    std::shared_ptr<engine::Sprite> spriteBtnBuy, spriteBtnUse, spriteBtnUsing;
    Key titleNotEnoughCoin = Key::NotEnoughCoinTitle;
    Key messageNotEnoughCoin = Key::NotEnoughCoinMessage;

private:
    const Data::UserDataGroupSkin* Group() const;
    void DrawOwned(bool selected);
    void OnBought(Data::PurchaseResult result);

    int groupSkinIndex = -1;
    // The selection last drawn, not this item's own index; it stays -1 while the group is not
    // owned.
    int oldGroupSkinSelect = -1;
    std::vector<engine::Ref<Tarnwick::Game::Human::HumanSkinUI>> skins;
};

} // namespace Tarnwick::UI::Shop
