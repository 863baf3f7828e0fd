#pragma once
// A developer sheet: a few keys in all fourteen languages at once, one label per language, to check
// translations and fonts by eye.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "localization/Key.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class LanguageSheet : public engine::Component {
public:
    ENGINE_REFLECT(LanguageSheet);
    void Start() override;

private:
    std::vector<Key> keys;
    /// A label (an object with a Text) copied once per language.
    engine::Ref<engine::GameObject> labelTemplate;
    /// Where the copies go (a layout group lines them up).
    engine::Ref<engine::Transform> content;
};
