#pragma once
// The interface's scene objects, made once per start of the application: the root canvas
// "Canvas" with one canvas per layer and the input blocker, the effects canvas
// "CanvasEffects" drawn over it, the inactive "-PoolContainer" where idle views wait, and
// the "EventSystem" with the game's input module.
#include "Core/Client/Ui/CanvasVisualizer.h"

namespace AppSystems {

struct InterfaceRoot {
    // Layouts are authored at this size; the root canvas scales it to the screen.
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    struct Objects {
        Core::Client::Ui::CanvasLayerCollection* Layers = nullptr; // its layers are made by its Init
        platform::GameObject* PoolContainer = nullptr;
    };
    // Makes the objects unless they exist.
    static Objects Create();
};

} // namespace AppSystems
