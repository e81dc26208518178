#pragma once
// Enters the presentation's components into the ComponentRegistry under their class
// names, so templates can name them: Canvas, CanvasGroup, Image, Text, CustomMesh,
// RectMask2D, Mask, Button, Toggle, ToggleGroup, Slider, Dropdown, InputField,
// ScrollRect, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup,
// ContentSizeFitter, LayoutElement, AudioSource. Safe to call more than once.

namespace engine {

void RegisterWidgetComponents();

}  // namespace engine
