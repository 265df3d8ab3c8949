#pragma once
// The UI components that scene and template files may name, with their settings:
//   { "Type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0] }
//   { "Type": "Image", "Sprite": "Panel_Paper", "Color": "#FFFFFFFF", "ImageType": "Sliced" }
//   { "Type": "Text", "Text": "OK", "FontSize": 48, "Color": "#2B2F3A", "Bold": true, "Alignment": "Center" }
// Canvas, CanvasGroup, RectMask2D, GraphicRaycaster, UiEffect, LayoutElement, the layout
// groups and ContentSizeFitter likewise (see the .cpp for every member).
namespace platform::ui {

void RegisterUiSceneComponents();

} // namespace platform::ui
