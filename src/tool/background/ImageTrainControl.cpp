#include "tool/background/ImageTrainControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace KTool::Background {

ENGINE_REGISTER_COMPONENT(ImageTrainControl, ImageControl);
void ImageTrainControl::Reflect(engine::TypeBuilder<ImageTrainControl>& t) {
    t.Field("train", &ImageTrainControl::train);
}

void ImageTrainControl::OnEnable() {
    // Routines end when the background is hidden; each showing starts the wait afresh.
    if (train) StartRoutine(TrainAnimation());
}

void ImageTrainControl::ShowTrain(bool show) {
    if (!train) return;
    // The train may be a tree of parts; hide its object unless that is the background itself.
    if (train->gameObject() != gameObject())
        train->gameObject()->SetActive(show);
    else
        train->SetEnabled(show);
}

bool ImageTrainControl::IsTrainShown() const {
    if (!train) return false;
    return train->gameObject() != gameObject() ? train->gameObject()->activeSelf() : train->enabled();
}

engine::Routine ImageTrainControl::TrainAnimation() {
    float delay = engine::Random::Range(_min_delay, _max_delay);
    ShowTrain(false);
    while (true) {
        if (!train) co_return;
        if (delay > 0.0f) {
            // The wait follows game time, so a paused game keeps the track empty.
            delay -= engine::Time::deltaTime();
            if (delay <= 0.0f) {
                engine::Vec3 at = train->transform()->localPosition();
                train->transform()->SetLocalPosition({_start_x, 0.0f, at.z});
                ShowTrain(true);
            }
        } else {
            // A train already under way keeps going whatever the time scale.
            engine::Vec3 at = train->transform()->localPosition();
            engine::Vec2 next = engine::Vec2::MoveTowards({at.x, at.y}, {_end_x, 0.0f},
                                                          _velocity * engine::Time::unscaledDeltaTime());
            train->transform()->SetLocalPosition({next.x, next.y, at.z});
            if (next == engine::Vec2{_end_x, 0.0f}) {
                ShowTrain(false);
                delay = engine::Random::Range(_min_delay, _max_delay);
            }
        }
        co_await engine::EndOfFrame();
    }
}

} // namespace KTool::Background
