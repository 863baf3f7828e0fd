/*
 * Draws one skin group as a shop item and moves it between three looks: for sale, owned, and worn.
 * Init binds the item to a group index and draws it, and from then on a per-frame check compares
 * the player's selection with the one last drawn. That check is how an item learns that another
 * one was chosen, as items do not call each other. A click either buys the group, with the result
 * handled in OnBought, or selects it and leaves most of the redraw to the next check.
 */
#include "ui/shop/ItemSkin.h"

#include "data/GameSetting.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/human/HumanSkinUI.h"
#include "localization/LocalizationManager.h"
#include "localization/NotificationCenter.h"
#include "tool/ui/PopupMessage.h"
#include "ui/shop/PopGetSkin.h"

namespace Tarnwick::UI::Shop {

ENGINE_REGISTER_COMPONENT(ItemSkin, engine::Component);
void ItemSkin::Reflect(engine::TypeBuilder<ItemSkin>& t) {
    t.Field("popupMessage_NotEnoughCoin", &ItemSkin::popupMessage_NotEnoughCoin)
        .Field("popGetSkin", &ItemSkin::popGetSkin)
        .Field("imgAvatar", &ItemSkin::imgAvatar)
        .Field("imgButton", &ItemSkin::imgButton)
        .Field("txtName", &ItemSkin::txtName)
        .Field("txtComingSoon", &ItemSkin::txtComingSoon)
        .Field("txtUse", &ItemSkin::txtUse)
        .Field("txtUsing", &ItemSkin::txtUsing)
        .Field("txtBuy", &ItemSkin::txtBuy)
        .Field("spriteBtnBuy", &ItemSkin::spriteBtnBuy)
        .Field("spriteBtnUse", &ItemSkin::spriteBtnUse)
        .Field("spriteBtnUsing", &ItemSkin::spriteBtnUsing)
        .Field("titleNotEnoughCoin", &ItemSkin::titleNotEnoughCoin)
        .Field("messageNotEnoughCoin", &ItemSkin::messageNotEnoughCoin)
        .Method("OnClick_Select", &ItemSkin::OnClick_Select);
}

namespace {
// Lets callers toggle optional labels without testing each reference first.
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
} // namespace

// Looks the group up anew on each call instead of keeping a pointer; callers must handle null,
// which is the result when there is no user data.
const Data::UserDataGroupSkin* ItemSkin::Group() const {
    Data::UserData* data = Data::UserData::Instance();
    return data ? data->GroupSkins_Get(groupSkinIndex) : nullptr;
}

std::string ItemSkin::SkinName() const { return txtName ? txtName->text() : std::string(); }

// Meant to be called once per item, because LoadSkin appends to the skins list without emptying
// it.
void ItemSkin::Init(const Data::UserDataGroupSkin* group, int index) {
    if (txtName) txtName->gameObject()->SetActive(true);
    if (imgAvatar) imgAvatar->gameObject()->SetActive(true);
    if (imgButton) imgButton->gameObject()->SetActive(true);
    SetActive(txtComingSoon, false);
    // Must be set before LoadSkin and before the observer can fire, since both find the group
    // through this index and not through the pointer passed in.
    groupSkinIndex = index;
    if (!group) return;
    gameObject()->SetName(group->Name());
    if (txtName) txtName->SetText(group->LocalizedName());
    // The group's name follows a language change at once.
    NotificationCenter::DefaultCenter().AddObserver(this, LocalizationManager::_notification_change_language,
                                                    [this](const Notification&) {
                                                        // Asks for the group again at the time of the
                                                        // change, so the callback does not depend on the
                                                        // pointer given to Init staying valid.
                                                        const Data::UserDataGroupSkin* shown = Group();
                                                        if (txtName && shown)
                                                            txtName->SetText(shown->LocalizedName());
                                                    });
    LoadSkin();
    Data::UserData* data = Data::UserData::Instance();
    if (group->IsOwn()) {
        // Remembering the current selection here keeps UpdateItem from redrawing on the next frame
        // for a change that never happened.
        oldGroupSkinSelect = data ? data->GroupSkinSelect() : 0;
        if (txtBuy) txtBuy->gameObject()->SetActive(false);
        DrawOwned(oldGroupSkinSelect == index);
    } else {
        if (imgButton) imgButton->SetSprite(spriteBtnBuy);
        if (txtBuy) {
            txtBuy->SetText(std::to_string(data ? data->GroupSkins_GetPrice(group) : 0));
            txtBuy->gameObject()->SetActive(true);
        }
        SetActive(txtUse, false);
        SetActive(txtUsing, false);
    }
}

// The observer captured a bare this, so it has to be removed before the item goes away; a later
// language change would otherwise call into a dead object.
void ItemSkin::OnDestroy() {
    NotificationCenter::DefaultCenter().RemoveObserver(this,
                                                       LocalizationManager::_notification_change_language);
}

void ItemSkin::LoadSkin() {
    Data::UserData* data = Data::UserData::Instance();
    const Data::UserDataGroupSkin* group = Group();
    if (!data || !group || !imgAvatar) return;
    // People of the worn group start out active; each gets its own random value from 0 to 0.5, so
    // they are not all started alike.
    const bool worn = group->IsOwn() && data->GroupSkinSelect() == groupSkinIndex;
    // Positions use the full group size and the loop index, so a person skipped for lack of a
    // prefab leaves a gap and the others stay put. Three people stand at x = -130, 0 and 130.
    const int count = group->Count();
    for (int i = 0; i < count; ++i) {
        auto prefab = data->GetHumanSkinUIPrefab(group, (*group)[i]);
        if (!prefab || !prefab->root()) continue;
        engine::GameObject* copy = engine::Instantiate(prefab->root(), imgAvatar->transform());
        auto* skin = copy ? copy->GetComponent<Tarnwick::Game::Human::HumanSkinUI>() : nullptr;
        if (!skin) continue;
        skin->Init((*group)[i]);
        if (worn) skin->ToActive(engine::Random::Range(0.0f, 0.5f));
        // Centred in the picture area whatever the group's size.
        skin->SetPosition(
            {(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * _spacing, -60.0f});
        skin->transform()->SetLocalScale({_scale, _scale, 1.0f});
        skins.emplace_back(skin);
    }
}

// Handles only the two owned looks. The price label is not touched here, so callers hide it
// themselves.
void ItemSkin::DrawOwned(bool selected) {
    if (imgButton) imgButton->SetSprite(selected ? spriteBtnUsing : spriteBtnUse);
    SetActive(txtUsing, selected);
    SetActive(txtUse, !selected);
}

// Runs every frame and returns early unless the group is owned and the selection has changed. Say
// items 2 and 5 both remember selection 2 and the player picks 5: item 2 finds 5 is not its index
// and sets its people back to default, while item 5 finds a match and activates its own.
void ItemSkin::UpdateItem() {
    Data::UserData* data = Data::UserData::Instance();
    const Data::UserDataGroupSkin* group = Group();
    if (!data || !group || !group->IsOwn() || data->GroupSkinSelect() == oldGroupSkinSelect) return;
    oldGroupSkinSelect = data->GroupSkinSelect();
    const bool selected = oldGroupSkinSelect == groupSkinIndex;
    if (txtBuy) txtBuy->gameObject()->SetActive(false);
    DrawOwned(selected);
    for (auto& skin : skins) {
        if (!skin) continue;
        if (selected)
            skin->ToActive(engine::Random::Range(0.0f, 0.5f));
        else
            skin->ToDefault();
    }
}

// An unowned group goes to purchase, an owned one that is not worn gets selected, and a click on
// the worn one does nothing.
void ItemSkin::OnClick_Select() {
    Data::UserData* data = Data::UserData::Instance();
    const Data::UserDataGroupSkin* group = Group();
    if (!data || !group) return;
    if (!group->IsOwn()) {
        engine::Ref<ItemSkin> self(this);
        data->BuyGroupSkin(groupSkinIndex, [self](Data::PurchaseResult result) {
            if (self) self->OnBought(result);
        });
        return;
    }
    if (data->GroupSkinSelect() != groupSkinIndex) {
        data->SetGroupSkinSelect(groupSkinIndex);
        // Only this label is hidden at once. UpdateItem notices the new selection and draws the
        // button, the other label and the people.
        SetActive(txtUse, false);
    }
}

// Handles two results: too few coins explains itself and vibrates, a completed purchase
// celebrates. Any other result leaves the item as it was.
void ItemSkin::OnBought(Data::PurchaseResult result) {
    if (result == Data::PurchaseResult::NotEnoughCoin) {
        if (popupMessage_NotEnoughCoin) {
            auto* loc = LocalizationManager::Instance();
            // With no localization manager the popup still opens, with empty texts.
            const std::string title = loc ? loc->ToUpper(loc->GetLocalizedValue(titleNotEnoughCoin)) : "";
            const std::string message = loc ? loc->GetLocalizedValue(messageNotEnoughCoin) : "";
            popupMessage_NotEnoughCoin->Show(title, message);
        }
        Data::GameSetting::Vibrate();
        return;
    }
    if (result != Data::PurchaseResult::Bought) return;
    // The purchase is on disk and the group selected: now the celebration.
    if (popGetSkin) popGetSkin->Show(SkinName(), skins);
    Data::UserData* data = Data::UserData::Instance();
    // Recorded now so that UpdateItem does not take the purchase for a fresh change and activate
    // the people a second time.
    oldGroupSkinSelect = data ? data->GroupSkinSelect() : -1;
    if (txtBuy) txtBuy->gameObject()->SetActive(false);
    // Drawn as worn without checking the index, which relies on the purchase having selected the
    // group too.
    DrawOwned(true);
    for (auto& skin : skins)
        if (skin) skin->ToActive(engine::Random::Range(0.0f, 0.5f));
}

} // namespace Tarnwick::UI::Shop
