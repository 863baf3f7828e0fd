/*
 * Fills the skins tab the first time it is shown. The base class switches the tab on, then the
 * item list grows to one item per skin group and each item receives its group and index; later
 * calls do only the first part.
 */
#include "ui/shop/ShopSkinControl.h"

#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/shop/ItemSkin.h"

namespace Tarnwick::UI::Shop {

ENGINE_REGISTER_COMPONENT(ShopSkinControl, ShopTab);
void ShopSkinControl::Reflect(engine::TypeBuilder<ShopSkinControl>& t) {
    t.Field("itemSkins", &ShopSkinControl::itemSkins);
}

void ShopSkinControl::Show() {
    ShopTab::Show();
    Init();
}

void ShopSkinControl::Init() {
    if (isInit) return;
    isInit = true;
    Data::UserData* data = Data::UserData::Instance();
    if (!data || itemSkins.empty() || !itemSkins[0]) return;
    engine::GameObject* first = itemSkins[0]->gameObject();
    while (static_cast<int>(itemSkins.size()) < data->GroupSkins_Count()) {
        engine::GameObject* copy = engine::Instantiate(first, first->transform()->parent());
        itemSkins.emplace_back(copy ? copy->GetComponent<ItemSkin>() : nullptr);
        // The failed copy has already added a null entry, so the list still grew; the null check
        // below skips it.
        if (!copy) break;
    }
    for (int i = 0; i < data->GroupSkins_Count() && i < static_cast<int>(itemSkins.size()); ++i)
        if (itemSkins[static_cast<size_t>(i)])
            itemSkins[static_cast<size_t>(i)]->Init(data->GroupSkins_Get(i), i);
}

} // namespace Tarnwick::UI::Shop
