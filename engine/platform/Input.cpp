/*
 * Turns SDL events and posted test input into the mouse, key, touch and text state that the game
 * reads. Everything lives in one shared State: held values last until released, while down, up and
 * text last one frame. BeginFrame therefore has to run before a frame's events are fed in, and the
 * game reads after them. ProcessEvent translates real events and goes through the same
 * PointerDown, PointerMove, PointerUp, KeyDown, KeyUp and Text that tests can call directly.
 */
#include "engine/platform/Input.h"

#include <SDL.h>

#include <optional>
#include <set>

#include "engine/platform/Screen.h"

namespace engine {
namespace {

constexpr int buttonCount = 3;

// The down and up sets record changes within the frame, apart from what is held: a key pressed and
// released in one frame is in keysDown and keysUp but no longer in keysHeld.
struct State {
    bool held[buttonCount] = {};
    bool down[buttonCount] = {};
    bool up[buttonCount] = {};
    Vec2 position;
    bool pointerSet = false;
    // The pointer came from the mouse: it is there only while the window has the mouse's focus.
    bool fromMouse = false;
    std::set<KeyCode> keysHeld, keysDown, keysUp;
    std::set<SDL_FingerID> fingers;
    // The finger that drives the pointer: the first one down while none was.
    std::optional<SDL_FingerID> primaryFinger;
    std::string text;
};

State& S() {
    static State state;
    return state;
}

int FromSdlButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // Valid refuses -1, so other mouse buttons are dropped by PointerDown and PointerUp.
        return -1;
    }
}

bool Valid(int button) { return button >= 0 && button < buttonCount; }

bool KeysOf(const std::string& name, KeyCode (&keys)[2]) {
    if (name == "Cancel") {
        keys[0] = SDLK_ESCAPE;
        keys[1] = SDLK_AC_BACK;
        return true;
    }
    if (name == "Submit") {
        keys[0] = SDLK_RETURN;
        keys[1] = SDLK_KP_ENTER;
        return true;
    }
    return false;
}

template <typename Test>
bool AnyOf(const std::string& name, Test test) {
    KeyCode keys[2];
    // For an unknown name KeysOf leaves the array unset, so its result has to be tested before the
    // keys are read.
    return KeysOf(name, keys) && (test(keys[0]) || test(keys[1]));
}

Vec2 FromWindow(float x, float y, float sx, float sy) {
    // Scales window units to pixels and turns y over: with a scale of 2 and a screen 1920 high,
    // (100, 100) becomes (200, 1720).
    return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}

// Finger positions are fractions of the window, y from the top.
Vec2 FromTouch(const SDL_TouchFingerEvent& f) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {f.x * w, h - f.y * h};
}

} // namespace

// Valid comes first because the button number indexes the arrays directly; an unknown button
// simply reads as not pressed.
bool Input::GetMouseButtonDown(int button) { return Valid(button) && S().down[button]; }
bool Input::GetMouseButton(int button) { return Valid(button) && S().held[button]; }
bool Input::GetMouseButtonUp(int button) { return Valid(button) && S().up[button]; }
Vec3 Input::mousePosition() { return {S().position.x, S().position.y, 0.0f}; }
int Input::touchCount() { return static_cast<int>(S().fingers.size()); }

bool Input::pointerPresent() {
    const State& s = S();
    if (!s.pointerSet) return false;
    // A held button keeps the mouse captured even outside the window, as a drag needs.
    if (s.fromMouse && !s.held[0] && !s.held[1] && !s.held[2] && SDL_WasInit(SDL_INIT_VIDEO) &&
        !SDL_GetMouseFocus())
        return false;
    return true;
}

bool Input::GetButtonDown(const std::string& name) { return AnyOf(name, GetKeyDown); }
bool Input::GetButton(const std::string& name) { return AnyOf(name, GetKey); }
bool Input::GetButtonUp(const std::string& name) { return AnyOf(name, GetKeyUp); }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return S().keysHeld.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.count(key) > 0; }
bool Input::anyKeyDown() { return !S().keysDown.empty() || S().down[0] || S().down[1] || S().down[2]; }
const std::string& Input::inputString() { return S().text; }

void Input::SetTextInputActive(bool active) {
    // Without SDL's video part, as in a run that never started it, there is no text input to
    // switch.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Input::BeginFrame() {
    State& s = S();
    for (int i = 0; i < buttonCount; ++i) s.down[i] = s.up[i] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
}

void Input::PointerDown(Vec2 screen, int button) {
    if (!Valid(button)) return;
    State& s = S();
    s.position = screen;
    s.pointerSet = true;
    s.fromMouse = false;
    // Only a change from released to held counts as a press, so a second press of a held button
    // gives no new down. The test has to precede the line that sets held.
    if (!s.held[button]) s.down[button] = true;
    s.held[button] = true;
}

void Input::PointerMove(Vec2 screen) {
    State& s = S();
    s.position = screen;
    s.pointerSet = true;
    s.fromMouse = false;
}

void Input::PointerUp(Vec2 screen, int button) {
    if (!Valid(button)) return;
    State& s = S();
    s.position = screen;
    s.pointerSet = true;
    s.fromMouse = false;
    // A release without a press before it, for example after Reset, is not reported as up.
    if (s.held[button]) s.up[button] = true;
    s.held[button] = false;
}

void Input::KeyDown(KeyCode key) {
    State& s = S();
    // Same rule as for the pointer: down is recorded only if the key was not held already.
    if (!s.keysHeld.count(key)) s.keysDown.insert(key);
    s.keysHeld.insert(key);
}

void Input::KeyUp(KeyCode key) {
    State& s = S();
    // erase returns how many keys it removed, so up is recorded only for a key that was held.
    if (s.keysHeld.erase(key)) s.keysUp.insert(key);
}

void Input::Text(const std::string& utf8) { S().text += utf8; }

void Input::Reset() { S() = State{}; }

void Input::ProcessEvent(const SDL_Event& e, float sx, float sy) {
    // The finger events below drive the pointer themselves; SDL's mouse copies of them would count twice.
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.which == SDL_TOUCH_MOUSEID)
        return;
    if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) return;
    State& s = S();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        PointerDown(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y), sx, sy),
                    FromSdlButton(e.button.button));
        // PointerDown has just cleared fromMouse, as it also serves touches and tests, so the flag
        // has to be set after the call.
        s.fromMouse = s.pointerSet;
        break;
    case SDL_MOUSEBUTTONUP:
        PointerUp(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y), sx, sy),
                  FromSdlButton(e.button.button));
        s.fromMouse = s.pointerSet;
        break;
    case SDL_MOUSEMOTION:
        PointerMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), sx, sy));
        s.fromMouse = true;
        break;
    // A touch is the primary button at the first finger; other fingers only count.
    case SDL_FINGERDOWN:
        s.fingers.insert(e.tfinger.fingerId);
        // Later fingers leave the pointer alone. When the primary finger lifts, those still down
        // do not take over; the next finger to touch becomes primary.
        if (!s.primaryFinger) {
            s.primaryFinger = e.tfinger.fingerId;
            PointerDown(FromTouch(e.tfinger), 0);
        }
        break;
    case SDL_FINGERMOTION:
        // An empty primaryFinger equals no finger id, so motion without a primary finger is
        // ignored.
        if (s.primaryFinger == e.tfinger.fingerId) PointerMove(FromTouch(e.tfinger));
        break;
    case SDL_FINGERUP:
        s.fingers.erase(e.tfinger.fingerId);
        if (s.primaryFinger == e.tfinger.fingerId) {
            s.primaryFinger.reset();
            PointerUp(FromTouch(e.tfinger), 0);
            // The lift itself is still seen where it happened (a release this frame); then no finger is
            // there.
            s.pointerSet = false;
        }
        break;
    case SDL_KEYDOWN:
        // Repeats of a held key are left out; KeyDown would ignore them while the key is held, but
        // after a Reset they would look like a new press.
        if (!e.key.repeat) KeyDown(e.key.keysym.sym);
        break;
    case SDL_KEYUP:
        KeyUp(e.key.keysym.sym);
        break;
    case SDL_TEXTINPUT:
        Text(e.text.text);
        break;
    default:
        break;
    }
}

} // namespace engine
