/*
 * Runs the start of the game as one routine. Loading initialises three data stores in turn, moving
 * the bar a quarter at a time, then asks for the next scene and lets the bar creep on before
 * filling it.
 */
#include "ui/intro/IntroManager.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "data/GameSetting.h"
#include "data/UserData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tool/Format.h"
#include "tool/ui/Proccess.h"

namespace Tarnwick::UI::Intro {

ENGINE_REGISTER_COMPONENT(IntroManager, engine::Component);
void IntroManager::Reflect(engine::TypeBuilder<IntroManager>& t) {
    t.Field("proccess", &IntroManager::proccess).Field("nextScene", &IntroManager::nextScene);
}

void IntroManager::Start() { StartRoutine(Loading()); }

void IntroManager::SetProccessValue(float value) {
    // The percentage is cut, not rounded: 0.256 shows as 25.
    proccessValue = std::clamp(value, 0.0f, 1.0f);
    if (!proccess) return;
    proccess->SetValue(proccessValue);
    proccess->SetText(
        KTool::Format(_format_text_proccess, std::to_string(static_cast<int>(proccessValue * 100.0f))));
}

engine::Routine IntroManager::Loading() {
    // Each store waits for the one before: the progress store reads the skin groups' owner last.
    SetProccessValue(0.0f);
    if (auto* user = Data::UserData::Instance()) {
        user->Init();
        // The instance is fetched again on each pass because it may go away while the routine is
        // suspended; the wait then ends instead of using a stale pointer.
        while (Data::UserData::Instance() && !Data::UserData::Instance()->IsInit())
            co_await engine::EndOfFrame();
    }
    SetProccessValue(0.25f);
    if (auto* game = Data::GameData::Instance()) {
        game->Init();
        while (Data::GameData::Instance() && !Data::GameData::Instance()->IsInit())
            co_await engine::EndOfFrame();
    }
    SetProccessValue(0.5f);
    if (auto* setting = Data::GameSetting::Instance()) {
        setting->Init();
        while (Data::GameSetting::Instance() && !Data::GameSetting::Instance()->IsInit())
            co_await engine::EndOfFrame();
    }
    SetProccessValue(0.75f);
    co_await engine::EndOfFrame();
    if (!nextScene.empty()) engine::SceneManager::LoadSceneAsync(nextScene);
    float value = proccessValue;
    // Timed, not measured from the load: from 0.75 at 0.2 a second, 0.9 is reached after about
    // 0.75 seconds.
    while (value < 0.9f) {
        value = std::min(0.9f, value + 0.2f * engine::Time::deltaTime());
        SetProccessValue(value);
        co_await engine::EndOfFrame();
    }
    SetProccessValue(1.0f);
}

} // namespace Tarnwick::UI::Intro
