#pragma once
// Pointer, keys and typed text as the game reads them each frame. Positions are screen pixels with
// y counting from the bottom; a touch is the primary pointer.
#include <string>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

/// Keys by SDL keycode (SDLK_a, SDLK_ESCAPE, SDLK_AC_BACK...).
using KeyCode = int;

class Input {
public:
    /// Button 0 is the primary button (left mouse or a finger), 1 the right, 2 the middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// The pointer in screen pixels, y from the bottom (z is 0).
    static Vec3 mousePosition();
    /// Fingers on the screen now.
    static int touchCount();
    /// Whether a pointer is over the screen: the mouse in the window, a finger down, or a position set by a
    /// script or test. Before the first, after the mouse has left the window and once the last finger is
    /// up, mousePosition is only where it was last.
    static bool pointerPresent();

    /// Virtual buttons: "Cancel" (Escape, the Android back key), "Submit" (Return, keypad Enter).
    static bool GetButtonDown(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    /// UTF-8 text typed during this frame, for input fields.
    static const std::string& inputString();
    /// Input fields turn typing on while they have focus (shows the on-screen keyboard where there is one).
    static void SetTextInputActive(bool active);

    // Fed by the platform layer, scripts and tests.
    /// Starts a frame: forgets the previous frame's presses, releases and text.
    static void BeginFrame();
    /// One SDL event; window coordinates are multiplied by scale to reach pixels.
    static void ProcessEvent(const SDL_Event& event, float scaleX = 1.0f, float scaleY = 1.0f);
    static void PointerDown(Vec2 screen, int button = 0);
    static void PointerMove(Vec2 screen);
    static void PointerUp(Vec2 screen, int button = 0);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void Text(const std::string& utf8);
    /// Everything released and forgotten (a new run, a test).
    static void Reset();
};

} // namespace engine
