/*
 * Rewrites a graphic's mesh as grown, outlined triangles. ModifyMeshAndSections copies the mesh
 * into the shared vertexList, grows each triangle there, clears the mesh and lets OutlinePass fill
 * it again, with the outline or plain. OutlinePass also gets runList, from which the section list
 * is then rebuilt. The choice between outlined and plain is made once, in Awake, so the material
 * has to be set before that; changing it later does not alter the choice.
 */
#include "ui/OutlineScript.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SettingsReader.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/widgets/Text.h"

namespace {

using engine::Vec2;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Tells how far an edge runs along x: 1 for a horizontal edge, 0 for a vertical one and for one
// without length.
float AcrossShare(Vec2 edge) {
    float length = Length(edge);
    return length > 0 ? std::fabs(edge.x / length) : 0;
}

// The texture step per unit along an edge; a zero-length edge has none.
Vec2 PerUnit(Vec2 tex, Vec2 edge) {
    float length = Length(edge);
    // An edge 20 units long that spans 0.2 of the texture gives a step of 0.01 per unit.
    return length > 0 ? tex * (1 / length) : Vec2{};
}

// Pushes each corner away from the middle of the triangle's bounding box by w in x and in y, and
// carries the texture coordinates on at the same rate. The two halves of an upright rectangle have
// the same bounding box, so their shared corners move alike and the quad stays whole.
void GrowTriangle(engine::OutlineVertex* v, float w) {
    Vec2 pA = v[0].position, pB = v[1].position, pC = v[2].position;
    Vec2 tA = v[0].uv0, tB = v[1].uv0, tC = v[2].uv0;
    Vec2 c{(std::min({pA.x, pB.x, pC.x}) + std::max({pA.x, pB.x, pC.x})) * 0.5f,
           (std::min({pA.y, pB.y, pC.y}) + std::max({pA.y, pB.y, pC.y})) * 0.5f};
    // Only the first two edges are looked at, and the one lying flatter serves as the x edge. Its
    // texture edge goes with it, so a glyph stored turned in the texture still gets the right step
    // for each direction.
    bool firstAcross = AcrossShare(pB - pA) > AcrossShare(pC - pB);
    Vec2 edgeX = firstAcross ? pB - pA : pC - pB, edgeY = firstAcross ? pC - pB : pB - pA;
    Vec2 texX = firstAcross ? tB - tA : tC - tB, texY = firstAcross ? tC - tB : tB - tA;
    Vec2 tMin{std::min({tA.x, tB.x, tC.x}), std::min({tA.y, tB.y, tC.y})};
    Vec2 tMax{std::max({tA.x, tB.x, tC.x}), std::max({tA.y, tB.y, tC.y})};
    // The steps follow the direction of their edge, which may run left or down; the signs turn
    // them back. With an x edge running left, 20 units for -0.2 in u, stepX is -0.01 and sx is -1.
    // A left corner moved by dx = -2 then changes u by -0.01 * (-2 * -1) = -0.02, further left as
    // it should.
    float sx = edgeX.x > 0 ? 1.0f : -1.0f, sy = edgeY.y > 0 ? 1.0f : -1.0f;
    Vec2 stepX = PerUnit(texX, edgeX), stepY = PerUnit(texY, edgeY);
    for (int k = 0; k < 3; ++k) {
        engine::OutlineVertex& vertex = v[k];
        float dx = c.x < vertex.position.x ? w : -w;
        float dy = c.y < vertex.position.y ? w : -w;
        vertex.position = vertex.position + Vec2{dx, dy};
        vertex.uv0 = vertex.uv0 + stepX * (dx * sx) + stepY * (dy * sy);
        // The rectangle was taken before any corner moved, so it marks the quad's original part of
        // the texture, while uv0 now reaches beyond it.
        vertex.uv1 = tMin;
        vertex.uv2 = tMax;
    }
}

// Expects six readable indices and matches the pattern 0, 1, 2, 0, 2, 3, where the second triangle
// starts again at the first corner and shares the third.
bool IsMeshQuad(const int* i) { return i[3] == i[0] && i[4] == i[2]; }

}  // namespace

void OutlineScript::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    Component::Configure(settings, context);
    engine::SettingsReader read(settings, context, GetNode(), "OutlineScript");
    read.Read("OutlineColor", OutlineColor);
    read.Read("OutlineWidth", OutlineWidth);
    read.Read("material", material);
}

void OutlineScript::Awake() { setupSound_ = CheckSetup(); }

bool OutlineScript::CheckSetup() {
    engine::Graphic* graphic = GetNode().GetComponent<engine::Graphic>();
    if (!graphic) {
        engine::Log::Error("No Graphic Component !");
        return false;
    }
    if (material.empty()) {
        engine::Log::Error("No Material !");
        return false;
    }
    if (material != ShaderName) {
        engine::Log::Error("Shader is Not Unlit/OutlineShader");
        return false;
    }
    // A mesh built before this check was written plain, because setupSound_ starts out false, so
    // it has to be built again.
    graphic->SetVerticesDirty();
    return true;
}

void OutlineScript::SetOutline(engine::Color colour, int width) {
    OutlineColor = colour;
    OutlineWidth = width;
    if (auto* graphic = GetNode().GetComponent<engine::Graphic>()) graphic->SetVerticesDirty();
}

void OutlineScript::ReadTriangles(const engine::Mesh& mesh, std::vector<engine::OutlineVertex>& out) {
    ReadTriangles(mesh, {}, out);
}

void OutlineScript::ReadTriangles(const engine::Mesh& mesh, std::span<const engine::MeshSection> sections,
                                  std::vector<engine::OutlineVertex>& out) {
    out.clear();
    size_t section = 0;
    engine::Texture* texture = nullptr;
    auto vertex = [&](int index) {
        const engine::UIVertex& v = mesh.vertices[size_t(index)];
        out.push_back({v.position, v.color, v.uv, {}, {}, texture});
    };
    const std::vector<int>& idx = mesh.indices;
    size_t i = 0;
    while (i + 3 <= idx.size()) {
        // Sections and indices are walked together, so the sections must be in order of
        // firstIndex. One with firstIndex 0 and 12 indices is left behind at i = 12, and empty
        // ones are passed over. Triangles after the last section get a null texture.
        while (section < sections.size() && size_t(sections[section].firstIndex + sections[section].indexCount) <= i)
            ++section;
        texture = section < sections.size() ? sections[section].texture : nullptr;
        // A mesh quad (a, b, c), (a, c, d) has corners ll, lr, ur, ul.
        if (i + 6 <= idx.size() && IsMeshQuad(idx.data() + i)) {
            int ll = idx[i], lr = idx[i + 1], ur = idx[i + 2], ul = idx[i + 5];
            // In this order the first two edges of both triangles are sides of the quad. The
            // mesh's own second triangle (a, c, d) starts with the diagonal, which GrowTriangle
            // would take for a side and derive a wrong texture step from.
            for (int corner : {ll, ul, ur, ur, lr, ll}) vertex(corner);
            i += 6;
        } else {
            for (int k = 0; k < 3; ++k) vertex(idx[i + size_t(k)]);
            i += 3;
        }
    }
}

void OutlineScript::ProcessTriangles(std::span<engine::OutlineVertex> vertices, int width) {
    for (size_t i = 0; i + 3 <= vertices.size(); i += 3) GrowTriangle(vertices.data() + i, float(width));
}

void OutlineScript::ModifyMesh(engine::Mesh& mesh) {
    std::vector<engine::MeshSection> none;
    ModifyMeshAndSections(mesh, none);
}

void OutlineScript::ModifyMeshAndSections(engine::Mesh& mesh, std::vector<engine::MeshSection>& sections) {
    // Positions and textures must be copied out before the mesh and the sections are cleared
    // below, as the new mesh is made from this copy alone.
    ReadTriangles(mesh, sections, vertexList);
    ProcessTriangles(vertexList, OutlineWidth);
    mesh.Clear();
    runList.clear();
    // The glyph atlas's generation names its pages' content; other textures keep theirs.
    int version = GetNode().GetComponent<engine::Text>() ? engine::GlyphAtlas::Shared().Generation() : 0;
    if (setupSound_)
        engine::OutlinePass::Append(mesh, runList, vertexList, engine::Color32::From(OutlineColor), float(OutlineWidth),
                                    version);
    else
        engine::OutlinePass::AppendPlain(mesh, runList, vertexList);
    // Without sections the graphic draws everything with its own texture, as before.
    if (sections.empty()) return;
    // The old sections point at index ranges of the mesh that was cleared; the runs describe the
    // indices just written.
    sections.clear();
    for (const engine::TextureRun& run : runList) sections.push_back({run.texture, run.firstIndex, run.indexCount});
}
