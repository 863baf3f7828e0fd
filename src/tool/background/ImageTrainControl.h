#pragma once
// A background with a train that crosses it from time to time.
#include "engine/core/Routine.h"
#include "tool/background/ImageControl.h"

namespace KTool::Background {

class ImageTrainControl : public ImageControl {
public:
    ENGINE_REFLECT(ImageTrainControl);

    static constexpr float _min_delay = 3.0f;
    static constexpr float _max_delay = 5.0f;
    static constexpr float _start_x = -15.0f;
    static constexpr float _end_x = 15.0f;
    static constexpr float _velocity = 5.0f;

    engine::SpriteRenderer* Train() const { return train.get(); }
    /// Whether the train is on screen now.
    bool IsTrainShown() const;

    void OnEnable() override;

protected:
    engine::Ref<engine::SpriteRenderer> train;

private:
    engine::Routine TrainAnimation();
    void ShowTrain(bool show);
};

} // namespace KTool::Background
