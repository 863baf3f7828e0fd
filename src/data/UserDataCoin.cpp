// Coins earned and spent, reported as play events where they change hands.
#include "data/UserData.h"
#include "net/LogManager.h"

namespace Tarnwick::Data {

namespace {
constexpr const char* _currency_coin = "coin";
constexpr const char* _item_shop_skin = "shop_skin";
} // namespace

void UserData::GrantCoin(int amount, const std::string& source) {
    // Zero and negative amounts end here, so a reward can neither take coins through AddCoin nor
    // leave an empty event.
    if (amount <= 0) return;
    AddCoin(amount);
    // Reports the amount asked for, not the change in balance; the two differ when AddCoin
    // saturates.
    VantorNetWork::LogManager::LogResource(VantorNetWork::FlowType::source, source, _currency_coin, amount,
                                           VantorNetWork::LogManager::StoryLevelNumber());
}

// Only reports: price stays positive and FlowType::sink marks it as spending.
void UserData::LogPurchase(int price) {
    VantorNetWork::LogManager::LogResource(VantorNetWork::FlowType::sink, _item_shop_skin, _currency_coin,
                                           price, VantorNetWork::LogManager::StoryLevelNumber());
}

} // namespace Tarnwick::Data
