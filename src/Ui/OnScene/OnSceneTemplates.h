#pragma once
// Registers the components of the widgets over the world for the templates, with their
// settings (constant scale, scale multiplier, the full bar's effect, the pop-up's fade).
namespace Ui {
void RegisterOnSceneComponents();
}
