#pragma once
// The skins tab: one item per skin group, the first authored item copied until every group has one.
#include <vector>

#include "ui/shop/ShopTab.h"

namespace Tarnwick::UI::Shop {

class ItemSkin;

class ShopSkinControl : public ShopTab {
public:
    ENGINE_REFLECT(ShopSkinControl);

    void Show() override;
    void Init();
    const std::vector<engine::Ref<ItemSkin>>& ItemSkins() const { return itemSkins; }

    std::vector<engine::Ref<ItemSkin>> itemSkins;

private:
    bool isInit = false;
};

} // namespace Tarnwick::UI::Shop
