#pragma once
// An outline around every glyph of a text (or every quad of an image): each quad grows by
// OutlineWidth, its texture coordinates grow to match, and each vertex carries the quad's
// own texture rectangle, as the outline material "Unlit/OutlineShader" reads them. The
// renderer's outline pass (engine/gfx/OutlinePass.h) stands in for that material and draws
// the outline in OutlineColor.
//
// Template settings: "OutlineColor" (default opaque white), "OutlineWidth" (whole units),
// "material" (the shader of the graphic's material, default "Unlit/OutlineShader"; empty
// for none).

#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/gfx/OutlinePass.h"
#include "engine/widgets/Graphic.h"

class OutlineScript : public engine::Component, public engine::MeshModifier {
public:
    static constexpr const char* ShaderName = "Unlit/OutlineShader";

    engine::Color OutlineColor{1, 1, 1, 1};
    int OutlineWidth = 0;
    std::string material = ShaderName;

    // Changes the look and asks the graphic to rebuild.
    void SetOutline(engine::Color colour, int width);
    // Whether the setup check passed (the outline is drawn).
    bool SetupSound() const { return setupSound_; }

    void ModifyMesh(engine::Mesh& mesh) override;
    void ModifyMeshAndSections(engine::Mesh& mesh, std::vector<engine::MeshSection>& sections) override;
    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

    // Grows each whole triangle of `vertices` by `width` (trailing vertices stay as they are).
    static void ProcessTriangles(std::span<engine::OutlineVertex> vertices, int width);
    // Reads the mesh as a triangle stream into `out`; quads as (0, 1, 2), (2, 3, 0) of their
    // corners lower left, upper left, upper right, lower right.
    static void ReadTriangles(const engine::Mesh& mesh, std::vector<engine::OutlineVertex>& out);
    // The same, each vertex taking its section's texture.
    static void ReadTriangles(const engine::Mesh& mesh, std::span<const engine::MeshSection> sections,
                              std::vector<engine::OutlineVertex>& out);

    // Shared by every outline: rebuilds run on the main thread, one at a time.
    static inline std::vector<engine::OutlineVertex> vertexList;
    static inline std::vector<engine::TextureRun> runList;

protected:
    void Awake() override;

private:
    bool CheckSetup();

    bool setupSound_ = false;
};
