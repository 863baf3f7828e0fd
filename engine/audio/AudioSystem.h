#pragma once
// Moves every playing audio source's clock on once a frame, before the game's Update.
#include <vector>

#include "engine/core/World.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
public:
    ~AudioSystem() override;
    void BeginFrame() override;
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    size_t sourceCount() const { return sources_.size(); }

private:
    std::vector<AudioSource*> sources_;
};

} // namespace engine
