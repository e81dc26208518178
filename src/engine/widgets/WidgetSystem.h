#pragma once
// Walks the canvases of a scene: lays them out, rebuilds the meshes that changed, lists
// what is drawn in drawing order (canvases by sorting order, then sibling order), draws
// that list and answers raycasts against it.
//
// Spaces: world space is reference units with the origin at the screen's centre (where
// top-level canvases sit); screen space is pixels from the lower left, y up.
//
// Sections: screen · frame steps · queries.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/EngineState.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/gfx/Renderer.h"

namespace engine {

class Component;
class Graphic;
class Texture;
class Node;
class Renderer;
class Scene;

struct DrawItem {
    Graphic* graphic = nullptr;
    Affine toScreen;   // the graphic's local space to screen pixels
    Rect localRect;
    float alpha = 1;   // canvas groups' product
    int clip = -1;     // index into Clips(), -1 unclipped
    bool blocksRaycasts = true;
    bool ambient = false;  // under an ambient node (Node::Ambient)
};

struct ScreenClip {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, y up
    bool Contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

class WidgetSystem {
public:
    WidgetSystem();
    ~WidgetSystem();
    WidgetSystem(const WidgetSystem&) = delete;
    WidgetSystem& operator=(const WidgetSystem&) = delete;
    // The current engine's system, made last there and still alive.
    static WidgetSystem* Current();

    // --- screen
    void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 ScreenSize() const { return screen_; }
    Vec2 ReferenceResolution() const { return reference_; }
    float ScaleFactor() const;  // screen pixels per reference unit
    Color background{0.10f, 0.10f, 0.13f, 1};

    // --- frame steps
    void RebuildLayout(Scene& scene);  // canvas sizes, layout groups and fitters, meshes
    void Collect(Scene& scene);        // the draw list
    // Draws the list; false when the picture is the same as the last one drawn (nothing presented).
    // Where the renderer keeps its picture between frames, only the rect holding what changed
    // is drawn again (LastDamage); `force` draws the whole picture.
    bool Draw(Scene& scene, Renderer& renderer, bool force = false);
    // The rect the last drawn frame redrew, in output pixels (y down); none for a whole frame.
    std::optional<ClipRect> LastDamage() const { return lastDamage_; }
    // The last drawn frame changed only what lies under ambient nodes (Node::Ambient).
    bool LastChangeAmbient() const { return lastChangeAmbient_; }
    // The draw commands the last drawn frame drew: what lay outside its rect, or under an
    // opaque picture drawn after it, is left out.
    int LastDrawnCommands() const { return lastDrawnCommands_; }

    // Runs the layout groups and fitters of one branch now (a scroll list reads its
    // content's size before the frame's layout step). `scratch` keeps its capacity.
    static void LayoutSubtree(Node& top, std::vector<Component*>& scratch);

    // --- queries
    // The top-most raycast target under the screen point, or null. Uses the current tree.
    Node* Raycast(Scene& scene, Vec2 screenPoint);
    void RaycastAll(Scene& scene, Vec2 screenPoint, std::vector<Node*>& hits);
    const std::vector<DrawItem>& Items() const { return items_; }
    const std::vector<ScreenClip>& Clips() const { return clips_; }

    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    // The point in the node's local space (its rect's space); false when the node is degenerate.
    bool ScreenPointToLocal(const Node& node, Vec2 screen, Vec2& local) const;
    // The screen bounds of a node's rect.
    Rect ScreenRect(const Node& node) const;
    // The bounds of a node's rect in another node's local space.
    static Rect BoundsInSpaceOf(const Node& node, const Node& space);

private:
    struct VisitState {
        Affine world;
        Vec2 size, pivot;
        float alpha = 1;
        int clip = -1;
        bool blocks = true;
        bool ambient = false;
    };
    struct Pass {
        Node* root = nullptr;
        VisitState parent;
        bool topLevel = false;
        int sortingOrder = 0;
        int firstItem = 0, itemCount = 0;
    };
    void Visit(Node& node, const VisitState& parent, bool passRoot, bool topLevel);
    static void RunLayout(const std::vector<Component*>& controllers);
    Affine ScreenMatrix() const;

    Vec2 screen_{720, 1280};
    Vec2 reference_{720, 1280};
    std::vector<Pass> passes_;
    std::vector<int> passOrder_;
    std::vector<DrawItem> collected_;
    std::vector<DrawItem> items_;
    std::vector<ScreenClip> clips_;
    struct DrawCommand {
        Texture* texture = nullptr;
        int baseVertex = 0, vertexCount = 0;
        const int* indices = nullptr;
        int indexCount = 0;
        std::optional<ClipRect> clip;
        uint64_t signature = 0;  // what it draws: vertices, texture and its pixels, indices, clip
        ClipRect bounds;         // output pixels it may touch
        bool ambient = false;
    };
    struct Drawn {
        uint64_t signature = 0;
        ClipRect bounds;
    };
    bool ChangeAmbient() const;
    bool HideCovered(const ClipRect& area, bool quadsCover);
    std::optional<ClipRect> Damage() const;
    std::vector<DrawVertex> scratch_;
    std::vector<DrawCommand> commands_;
    std::vector<uint8_t> hidden_;  // per command: nothing of it shows in the frame's area
    int lastDrawnCommands_ = 0;
    std::vector<Component*> layoutScratch_;
    struct Rebuilt {
        Graphic* graphic;
        float canvasScale;
    };
    std::vector<Rebuilt> graphics_;
    std::vector<Node*> hits_;
    uint64_t lastPicture_ = 0;
    // The last frame drawn, for redrawing only what changed where the output keeps its picture.
    std::vector<Drawn> lastDrawn_;
    uint64_t lastRendered_ = 0;  // the renderer's PictureId() after it
    std::optional<ClipRect> lastDamage_;
    bool lastChangeAmbient_ = false;
    Vec2 lastScreen_;
    Color lastBackground_;
    using Registration = CurrentSystem<WidgetSystem, &EngineState::widgets>;
    Registration current_{this};
};

}  // namespace engine
