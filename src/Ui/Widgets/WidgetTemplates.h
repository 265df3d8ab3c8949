#pragma once
// Registers the common widgets' components for the templates, with their settings
// (colours "#RRGGBB[AA]", durations and scales).
namespace Ui {
void RegisterCommonWidgetComponents();
}
