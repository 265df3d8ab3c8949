#pragma once
// The UI components that scene and template files may name, with their settings:
//   { "Type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0] }
//   { "Type": "Image", "Sprite": "Panel_Paper", "Color": "#FFFFFFFF", "ImageType": "Sliced" }
//   { "Type": "Text", "Text": "OK", "FontSize": 48, "Color": "#2B2F3A", "Bold": true, "Alignment": "Center" }
// Canvas, CanvasGroup, RectMask2D, GraphicRaycaster, UiEffect, LayoutElement, the layout
// groups and ContentSizeFitter likewise (see the .cpp for every member). Controls name their
// parts by child path below their object, resolved once the children are built:
//   { "Type": "ScrollRect", "Content": "Viewport/Content", "Viewport": "Viewport", "Horizontal": false }
//   { "Type": "Slider", "Fill": "Fill", "Handle": "Handle", "Value": 0.5 }
//   { "Type": "Toggle", "Graphic": "Checkmark", "IsOn": false }
#include <string>
#include <vector>

#include "Scene/SceneFile.h"

namespace platform::ui {

class ScrollRect;

void RegisterUiSceneComponents();

// The scroll view members of a template (content and viewport by child path, axes, movement,
// elasticity, inertia, deceleration, sensitivity) for a component derived from ScrollRect;
// `own` lists the derived component's members, read by its adder.
void ApplyScrollRectSettings(ScrollRect& scroll, GameObject& go, const SceneComponents::Settings& settings, const std::string& place,
                             const std::vector<std::string>& own = {});

} // namespace platform::ui
