#pragma once
// How a WidgetWindow frames a dialog's content: title, close click, wrap mode, flags and the
// window's place in the content's parent. The setters change the config and return it.
//   WrapWindow(GetCloseableConfig().SetLocalization("Settings_Title"));
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace SystemUi {

// Outside: the window grows around the content. Inside: the content takes the window's inner
// size. Fullscreen: both stretch over their parents.
enum class WindowWrapMode { Outside = 0, Inside = 1, Fullscreen = 2 };
enum class WindowFlags : std::uint32_t { None = 0, HideHeader = 1 };
constexpr bool HasFlag(WindowFlags set, WindowFlags flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

struct WindowConfig {
    std::string Label;
    bool LocalizeLabel = false;
    std::function<void()> CloseClick; // set: the window has a close button running it
    WindowWrapMode WrapMode = WindowWrapMode::Outside;
    WindowFlags Flags = WindowFlags::None;
    glm::vec3 LocalPos{0.0f};

    WindowConfig& SetLocalization(std::string_view key) {
        Label.assign(key);
        LocalizeLabel = true;
        return *this;
    }
    WindowConfig& SetText(std::string_view text) {
        Label.assign(text);
        LocalizeLabel = false;
        return *this;
    }
    WindowConfig& SetCloseClick(std::function<void()> closeClick) {
        CloseClick = std::move(closeClick);
        return *this;
    }
    WindowConfig& TuneForPopup() {
        WrapMode = WindowWrapMode::Outside;
        return *this;
    }
    WindowConfig& TuneForFullscreen() {
        WrapMode = WindowWrapMode::Fullscreen;
        return *this;
    }
    WindowConfig& SetFlags(WindowFlags flags) {
        Flags = flags;
        return *this;
    }
    WindowConfig& SetLocalPos(const glm::vec3& localPos) {
        LocalPos = localPos;
        return *this;
    }
};

} // namespace SystemUi
