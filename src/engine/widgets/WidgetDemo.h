#pragma once
// A gallery of every widget kind in its states (morvanta --demo-widgets and the
// screenshot test): buttons normal, highlighted, pressed and disabled; switches and
// radio buttons; sliders and a radial fill; input fields with a placeholder, a
// selection and a password; drop-downs; rich, Chinese and emoji text; a scroll list
// clipped by its viewport; meshes built from triangles. Uses the UI kit under
// Image/UI when it is there, drawn shapes otherwise.

namespace engine {

class Node;
class Scene;

// Builds the gallery under a new top-level canvas and returns that canvas's node.
Node* BuildWidgetDemo(Scene& scene);

}  // namespace engine
