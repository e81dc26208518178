/*
 * Holds a drawable's colour, tint and cached mesh. Setters only mark the mesh dirty, and Rebuild
 * later refills it, lets modifiers rewrite it and settles the texture sections. Cross-fades stay
 * outside this path: they move a separate tint and never dirty the mesh.
 */
#include "engine/widgets/Graphic.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SettingsReader.h"

namespace engine {

void Graphic::SetColor(Color c) {
    if (c == color) return;
    color = c;
    meshDirty_ = true;
}

void Graphic::SetAlpha(float alpha) {
    Color c = color;
    c.a = alpha;
    SetColor(c);
}

// A new fade starts from the present tint, so interrupting a running one causes no jump. A
// duration of zero or less also cancels a running fade.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        tint_ = fadeTo_ = target;
        fadeDuration_ = 0;
        return;
    }
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
}

void Graphic::AdvanceFade(float deltaTime, float unscaledDeltaTime) {
    // Zero duration means no fade is running; returning here also keeps the division below from
    // dividing by zero.
    if (fadeDuration_ <= 0) return;
    fadeElapsed_ += fadeUnscaled_ ? unscaledDeltaTime : deltaTime;
    float t = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
    tint_ = {Lerp(fadeFrom_.r, fadeTo_.r, t), Lerp(fadeFrom_.g, fadeTo_.g, t), Lerp(fadeFrom_.b, fadeTo_.b, t),
             Lerp(fadeFrom_.a, fadeTo_.a, t)};
    if (t >= 1) fadeDuration_ = 0;
}

void Graphic::Rebuild() {
    Rect rect = GetNode().LocalRect();
    if (!meshDirty_ && rect.x == builtRect_.x && rect.y == builtRect_.y && rect.width == builtRect_.width &&
        rect.height == builtRect_.height)
        return;
    builtRect_ = rect;
    // Cleared before the mesh is filled, so a change marked during filling still leads to another
    // build.
    meshDirty_ = false;
    mesh_.Clear();
    sections_.clear();
    OnPopulateMesh(mesh_, rect);
    // Modifiers run in component order, each working on the result of the one before.
    for (auto& component : GetNode().Components()) {
        if (component->IsDestroyed() || !component->Enabled()) continue;
        if (auto* modifier = dynamic_cast<MeshModifier*>(component.get())) modifier->ModifyMeshAndSections(mesh_, sections_);
    }
    if (sections_.empty() && !mesh_.indices.empty())
        sections_.push_back({MainTexture(), 0, static_cast<int>(mesh_.indices.size())});
    // A modifier may have added triangles after the last section: they take its texture.
    if (!sections_.empty()) {
        auto& last = sections_.back();
        // With 18 indices and a last section starting at 6, its count becomes 12.
        last.indexCount = static_cast<int>(mesh_.indices.size()) - last.firstIndex;
    }
}

void Graphic::OnPopulateMesh(Mesh& mesh, Rect rect) {
    mesh.AddQuad({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, Color32::From(color), {0, 1}, {1, 0});
}

void Graphic::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Component::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "Graphic");
    read.Read("color", color);
    read.Read("raycastTarget", raycastTarget);
    // The reads above write the fields directly, past SetColor, so the mesh is marked here.
    meshDirty_ = true;
}

}  // namespace engine
