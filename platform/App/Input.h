#pragma once
// Input as the frame sees it: keys pressed this frame (the back key is Escape on
// desktop), the mouse, and touches. The backend feeds events before each frame.
#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class KeyCode { Escape, Space, Return, Backspace, F1 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};      // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f}; // pixels since the last frame
    TouchPhase phase = TouchPhase::Began;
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
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }

    // Backend side.
    static void NewFrame(); // forgets this-frame edges, ends finished touches
    static void KeyEvent(KeyCode key, bool down);
    static void MouseButtonEvent(int button, bool down);
    static void MouseMoveEvent(glm::vec2 position);
    static void TouchEvent(int fingerId, glm::vec2 position, TouchPhase phase);
    static void Reset();
};

} // namespace platform
