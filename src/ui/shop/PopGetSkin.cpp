/*
 * Celebrates a bought skin group by copying its figures from the shop item into a panel, larger
 * than they were there. A single routine sets the name, plays the sound, adds the copies while its
 * timer runs, then destroys them and hides the popup. The list of copies doubles as the progress
 * counter, so its size tells which person comes next.
 */
#include "ui/shop/PopGetSkin.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/human/HumanSkinUI.h"
#include "tool/sound/SoundManager.h"

namespace Tarnwick::UI::Shop {

ENGINE_REGISTER_COMPONENT(PopGetSkin, Animation::MenuBase);
void PopGetSkin::Reflect(engine::TypeBuilder<PopGetSkin>& t) {
    t.Field("panel", &PopGetSkin::panel)
        .Field("txtSkinName", &PopGetSkin::txtSkinName)
        .Field("clipHappy", &PopGetSkin::clipHappy);
}

void PopGetSkin::Show(const std::string& skinName,
                      const std::vector<engine::Ref<Tarnwick::Game::Human::HumanSkinUI>>& skins) {
    MenuBase::Show(0.0f);
    // Must come before the routine starts: copies left from an earlier showing would make it skip
    // that many people.
    DestroyCopies();
    StartRoutine(ShowAnimation(skinName, skins));
}

void PopGetSkin::DestroyCopies() {
    for (auto& copy : copies)
        if (copy) engine::Destroy(copy.get());
    copies.clear();
}

// Both arguments are copies because the routine outlives the call; ItemSkin passes a temporary
// string as the name.
engine::Routine
PopGetSkin::ShowAnimation(std::string skinName,
                          std::vector<engine::Ref<Tarnwick::Game::Human::HumanSkinUI>> skins) {
    if (txtSkinName) txtSkinName->SetText(skinName);
    if (auto* sound = KTool::Sound::SoundManager::Instance(); sound && clipHappy)
        sound->PlaySound(clipHappy, 1.0f);
    // Taken from the full list so that positions are final from the first person on: three stand
    // at x = -250, 0 and 250.
    const float count = static_cast<float>(skins.size());
    for (float timer = _time_show; timer > 0.0f; timer -= engine::Time::deltaTime()) {
        const size_t i = copies.size();
        if (i < skins.size() && panel) {
            engine::GameObject* copy =
                skins[i] ? engine::Instantiate(skins[i]->gameObject(), panel->transform()) : nullptr;
            // A null is stored as well. Without it the size would not grow, and one missing person
            // would hold up all those after it.
            copies.emplace_back(copy);
            if (auto* skin = copy ? copy->GetComponent<Tarnwick::Game::Human::HumanSkinUI>() : nullptr) {
                if (auto* rect = copy->GetComponent<engine::ui::RectTransform>()) {
                    // Both anchors go to the middle of the panel, so the position set below is
                    // measured from its centre.
                    rect->SetAnchorMin({0.5f, 0.5f});
                    rect->SetAnchorMax({0.5f, 0.5f});
                }
                // skins[i] cannot be null here, as the copy was made from it in this same pass.
                skin->Init(skins[i]->SkinName());
                // Centred whatever the group's size.
                skin->SetPosition({(static_cast<float>(i) - (count - 1.0f) * 0.5f) * 250.0f, -100.0f});
                copy->transform()->SetLocalScale({4.0f, 4.0f, 1.0f});
                skin->ToActive(engine::Random::Range(0.0f, 0.5f));
            }
        }
        co_await engine::NextFrame();
    }
    DestroyCopies();
    Hide();
}

} // namespace Tarnwick::UI::Shop
