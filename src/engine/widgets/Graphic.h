#pragma once
// The base of everything drawn on a canvas: a colour, a mesh built in the node's local
// space when the look or the rect changes, and whether it is a raycast target.
//
// Subclasses fill the mesh in OnPopulateMesh; components on the same node that
// implement MeshModifier rewrite it afterwards (outline, masks). Cross-fades tint the
// drawn colour without changing `color` (selectable transitions use them).

#include <vector>

#include "engine/Component.h"
#include "engine/Fadable.h"
#include "engine/Math.h"
#include "engine/gfx/Mesh.h"

namespace engine {

class Texture;

// A run of the mesh's indices drawn with one texture (null: vertex colours only).
struct MeshSection {
    Texture* texture = nullptr;
    int firstIndex = 0, indexCount = 0;
};

class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void ModifyMesh(Mesh& mesh) = 0;
    // A modifier that draws with other textures rewrites the sections too; by default they
    // stay, and triangles it adds take the last section's texture.
    virtual void ModifyMeshAndSections(Mesh& mesh, std::vector<MeshSection>& /*sections*/) { ModifyMesh(mesh); }
};

// May refuse points of a node (and of its children) for raycasts: a mask with a hole.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    // screenPoint in screen pixels (y up).
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;
};

class Graphic : public Component, public Fadable {
public:
    static constexpr unsigned kKind = ComponentKind::Graphic;
    using KindOf = Graphic;
    Graphic() { AddKind(kKind); }
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    Color GetColor() const { return color; }
    void SetColor(Color c);
    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override;

    // Tints the drawn colour towards `target` over `duration` real seconds (0: at once).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color Tint() const { return tint_; }

    void SetVerticesDirty() { meshDirty_ = true; }
    void SetLayoutDirty() { meshDirty_ = true; }
    bool IsMeshDirty() const { return meshDirty_; }

    // The built mesh and its sections; Rebuild fills them when dirty or resized.
    const Mesh& GetMesh() const { return mesh_; }
    Mesh& MutableMesh() { return mesh_; }
    const std::vector<MeshSection>& Sections() const { return sections_; }
    void Rebuild();
    // Moves a running cross-fade on; the widget system calls it once per frame.
    void AdvanceFade(float deltaTime, float unscaledDeltaTime);
    // The size this graphic would like, for layout groups and fitters (-1: none).
    virtual Vec2 PreferredSize() const { return {-1, -1}; }
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;
    // Screen pixels per reference unit of this graphic's canvas; text renders glyphs for it.
    float CanvasScale() const { return canvasScale_; }
    void SetCanvasScale(float scale) {
        if (scale != canvasScale_) meshDirty_ = true;
        canvasScale_ = scale;
    }

protected:
    // Fills the mesh for the rect (local space). The default draws the rect in the colour.
    virtual void OnPopulateMesh(Mesh& mesh, Rect rect);
    // One section with this texture is made when OnPopulateMesh leaves none.
    virtual Texture* MainTexture() const { return nullptr; }
    std::vector<MeshSection>& MutableSections() { return sections_; }
    void OnEnable() override { meshDirty_ = true; }

private:
    Mesh mesh_;
    std::vector<MeshSection> sections_;
    Rect builtRect_{0, 0, -1, -1};
    bool meshDirty_ = true;
    float canvasScale_ = 1;
    Color tint_{1, 1, 1, 1};
    Color fadeFrom_{1, 1, 1, 1}, fadeTo_{1, 1, 1, 1};
    float fadeElapsed_ = 0, fadeDuration_ = 0;
    bool fadeUnscaled_ = true;
};

}  // namespace engine
