#pragma once
// Input as the frame sees it: keys pressed this frame (the back key is Escape on
// desktop), the mouse, and touches. The backend feeds events before each frame.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class KeyCode { Escape, Space, Return, Backspace, F1, Tab };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Direct: a finger on the screen; Indirect: a remote or trackpad touch.
enum class TouchType { Direct, Indirect, Stylus };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};      // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f}; // pixels since the last frame
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 1.0f;
    float radius = 0.0f;
};

class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    // Wheel movement this frame (y up is away from the user).
    static glm::vec2 mouseScrollDelta();
    // Whether a mouse is there: set by the backend on the desktop, or once a mouse event came.
    static bool mousePresent();
    // Text typed this frame (UTF-8), while text input is on.
    static const std::string& inputString();
    // Text input (the on-screen keyboard, SDL's text events) is wanted while a field is edited.
    static bool textInputActive();
    static void SetTextInputActive(bool active);
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }

    // Backend side.
    static void NewFrame(); // forgets this-frame edges, ends finished touches
    static void KeyEvent(KeyCode key, bool down);
    static void MouseButtonEvent(int button, bool down);
    static void MouseMoveEvent(glm::vec2 position);
    static void TouchEvent(int fingerId, glm::vec2 position, TouchPhase phase, TouchType type = TouchType::Direct);
    static void MouseWheelEvent(glm::vec2 delta);
    static void TextEvent(const std::string& utf8);
    static void SetMousePresent(bool present);
    static void Reset();
};

} // namespace platform
