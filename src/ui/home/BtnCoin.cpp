/*
 * Shows a running number that chases the player's real coins, polled every frame, so code that
 * changes the coins need not notify it. oldCoin is the number on display and deltaValue the speed
 * of the current count, with -1 meaning that no count is running.
 */
#include "ui/home/BtnCoin.h"

#include <cmath>
#include <string>

#include "data/UserData.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Tarnwick::UI::Home {

ENGINE_REGISTER_COMPONENT(BtnCoin, engine::Component);
void BtnCoin::Reflect(engine::TypeBuilder<BtnCoin>& t) {
    t.Field("txtCoin", &BtnCoin::txtCoin)
        .Field("minVelocity", &BtnCoin::minVelocity)
        .Field("onClick", &BtnCoin::onClick)
        .Method("OnClick", &BtnCoin::OnClick);
}

int BtnCoin::CurrentCoin() {
    Data::UserData* data = Data::UserData::Instance();
    return data ? data->Coin() : 0;
}

void BtnCoin::Init() {
    if (isInit) return;
    isInit = true;
    oldCoin = static_cast<float>(CurrentCoin());
    ShowCoin();
}

void BtnCoin::OnEnable() {
    // Coins earned while the counter was away show at once.
    oldCoin = static_cast<float>(CurrentCoin());
    deltaValue = -1.0f;
    ShowCoin();
}

void BtnCoin::ShowCoin() {
    if (txtCoin) txtCoin->SetText(std::to_string(static_cast<long long>(std::nearbyint(oldCoin))));
}

void BtnCoin::UpdateCoin() {
    const float target = static_cast<float>(CurrentCoin());
    if (oldCoin == target) return;
    Init();
    // The speed is fixed when a count begins: from 100 to 400 it is 300 coins a second, while from
    // 10 to 12 the default minimum of 5 applies and the count ends after 0.4 seconds.
    if (deltaValue <= 0.0f)
        deltaValue = std::max(static_cast<float>(minVelocity), std::fabs(target - oldCoin));
    const float step = deltaValue * engine::Time::deltaTime();
    // Clamping to the target makes the two exactly equal at the end, which the comparisons with ==
    // rely on.
    oldCoin = target > oldCoin ? std::min(target, oldCoin + step) : std::max(target, oldCoin - step);
    ShowCoin();
    if (oldCoin == target) deltaValue = -1.0f;
}

void BtnCoin::OnClick() { onClick.Invoke(); }

} // namespace Tarnwick::UI::Home
