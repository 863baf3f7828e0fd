/*
 * Holds a list of background objects and an index, -1 until something is picked, and keeps at most
 * the indexed one active. The random, next, previous and by-name calls change the index and then
 * call Show(), which applies it to the whole list. A name left by Background_Want() waits for the
 * next Background_Random().
 */
#include "tool/background/BackgroundControl.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tool/background/ImageControl.h"

namespace KTool::Background {

ENGINE_REGISTER_COMPONENT(BackgroundControl, engine::Component);
void BackgroundControl::Reflect(engine::TypeBuilder<BackgroundControl>& t) {
    t.Field("backgrounds", &BackgroundControl::backgrounds);
}

void BackgroundControl::SetBackgrounds(std::vector<ImageControl*> list) {
    // Replaces only the list: the index is kept and no object is switched until the next call that
    // shows one.
    backgrounds.assign(list.begin(), list.end());
}

engine::Vec2 BackgroundControl::Position() const { return transform()->position(); }

void BackgroundControl::SetPosition(engine::Vec2 position) {
    engine::Vec3 at = transform()->position();
    transform()->SetPosition({position.x, position.y, at.z});
}

ImageControl* BackgroundControl::BackgroundCurrent() const {
    // Covers both the initial -1 and an index left beyond the end by a shorter list.
    if (indexBackground < 0 || indexBackground >= Count()) return nullptr;
    return backgrounds[static_cast<size_t>(indexBackground)].get();
}

void BackgroundControl::Show() {
    for (int i = 0; i < Count(); ++i)
        if (ImageControl* image = backgrounds[static_cast<size_t>(i)].get())
            image->gameObject()->SetActive(i == indexBackground);
}

bool BackgroundControl::Background_Show(const std::string& name) {
    for (int i = 0; i < Count(); ++i) {
        ImageControl* image = backgrounds[static_cast<size_t>(i)].get();
        if (image && image->gameObject()->name() == name) {
            indexBackground = i;
            Show();
            return true;
        }
    }
    return false;
}

// The wanted name is emptied as it is read, so a request counts once, even when no background
// matches it.
void BackgroundControl::Background_Random() {
    // A level that names its scenery gets it; an unknown name falls back to the random pick.
    if (!wanted.empty() && Background_Show(std::exchange(wanted, std::string()))) return;
    const int count = Count();
    if (count == 0) return;
    if (indexBackground < 0) {
        indexBackground = engine::Random::Range(0, count);
    } else {
        // Never the shown one; with four or more, never the one just before it either.
        const int step = count - 1 > 1 ? engine::Random::Range(1, count - 1) : 1;
        // With 5 backgrounds and index 1 shown, the step is 1 to 3, giving 2, 3 or 4 but not 0.
        // With three the step is always 1, and a single background comes round to itself.
        indexBackground = (indexBackground + step) % count;
    }
    Show();
}

void BackgroundControl::Background_Next() {
    const int count = Count();
    if (count == 0) return;
    indexBackground = indexBackground < 0 ? 0 : (indexBackground + 1) % count;
    Show();
}

void BackgroundControl::Background_Prev() {
    const int count = Count();
    if (count == 0) return;
    // The min() handles a list that has become shorter: index 5 with 3 backgrounds gives 2, the
    // last. From 0 or -1 the result is negative and wraps to the last as well.
    indexBackground = std::min(indexBackground, count) - 1;
    if (indexBackground < 0) indexBackground = count - 1;
    Show();
}

} // namespace KTool::Background
