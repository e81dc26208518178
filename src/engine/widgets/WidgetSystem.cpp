#include "engine/widgets/WidgetSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectMask2D.h"
#include "engine/widgets/Text.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

// The axis-aligned bounds of a rectangle's four corners under a transform.
Rect TransformedBounds(const Affine& m, const Rect& r) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}}) {
        Vec2 p = m.Apply(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

template <class T, class F>
void ForEachEnabled(const Node& node, F&& f) {
    if constexpr (KindedComponent<T>) {
        if (!(node.ComponentKinds() & T::kKind)) return;
        for (auto& c : node.Components())
            if (c->Is(T::kKind) && !c->IsDestroyed() && c->Enabled()) f(static_cast<T&>(*c));
    } else {
        for (auto& c : node.Components()) {
            if (c->IsDestroyed() || !c->Enabled()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
        }
    }
}

template <class F>
void ForEachActive(Node& node, F&& f) {
    f(node);
    for (auto& child : node.Children())
        if (child->ActiveSelf() && !child->IsDestroying()) ForEachActive(*child, f);
}

constexpr uint64_t kHashSeed = 1469598103934665603ull;

// A word at a time: each frame hashes every vertex it would draw.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    auto word = [&h](uint64_t w) {
        h ^= w * 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
    };
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        word(w);
    }
    if (i < size) {
        uint64_t w = 0;
        std::memcpy(&w, bytes + i, size - i);
        word(w ^ (uint64_t(size - i) << 56));
    }
    return h;
}

uint8_t Scale8(uint8_t v, float k) { return uint8_t(std::clamp(float(v) * k + 0.5f, 0.0f, 255.0f)); }

bool Contains(const ClipRect& outer, const ClipRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The pixels one quad of a command replaces whatever lies under them: an axis-aligned quad
// (Mesh::AddQuad's pattern, as the raster draws it: the pixels whose centres lie inside) of
// one colour at full alpha, untextured or of a texture whose every pixel is opaque. Empty
// for anything else.
ClipRect QuadCover(const DrawVertex* v, const int* tri, Texture* texture) {
    if (tri[3] != tri[0] || tri[4] != tri[2]) return {};
    const DrawVertex &a = v[tri[0]], &b = v[tri[1]], &c = v[tri[2]], &d = v[tri[5]];
    if (a.y != b.y || c.y != d.y || a.x != d.x || b.x != c.x) return {};
    if (a.v != b.v || c.v != d.v || a.u != d.u || b.u != c.u) return {};
    for (const DrawVertex* o : {&b, &c, &d})
        if (o->r != a.r || o->g != a.g || o->b != a.b || o->a != a.a) return {};
    if (a.a != 255 || (texture && !texture->Opaque())) return {};
    const int x0 = int(std::ceil(std::min(a.x, b.x) - 0.5f)), x1 = int(std::ceil(std::max(a.x, b.x) - 0.5f));
    const int y0 = int(std::ceil(std::min(a.y, c.y) - 0.5f)), y1 = int(std::ceil(std::max(a.y, c.y) - 0.5f));
    if (x0 >= x1 || y0 >= y1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The largest quad cover of a command's triangles, within its clip.
ClipRect CommandCover(const DrawVertex* v, const int* indices, int indexCount, Texture* texture,
                      const std::optional<ClipRect>& clip) {
    if (texture && !texture->Opaque()) return {};
    ClipRect best;
    for (int i = 0; i + 6 <= indexCount; i += 6) {
        ClipRect r = QuadCover(v, indices + i, texture);
        if (clip) r = r.Intersect(*clip);
        if (!r.Empty() && int64_t(r.w) * r.h > int64_t(best.w) * best.h) best = r;
    }
    return best;
}

}  // namespace

WidgetSystem::WidgetSystem() = default;
WidgetSystem::~WidgetSystem() = default;
WidgetSystem* WidgetSystem::Current() { return Registration::Get(); }

float WidgetSystem::ScaleFactor() const { return Canvas::FitScale(reference_, screen_); }

Affine WidgetSystem::ScreenMatrix() const {
    float s = ScaleFactor();
    Affine m;
    m.a = m.d = s;
    m.tx = screen_.x / 2;
    m.ty = screen_.y / 2;
    return m;
}

// One walk a frame finds what the layout and the meshes need: canvases get the screen's
// scale, fitters and groups are listed for the layout, graphics with their canvas's scale
// for the rebuild after it.
void WidgetSystem::RebuildLayout(Scene& scene) {
    // Here no layout holds glyphs: the one safe moment to drop them.
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (atlas.Crowded()) atlas.Clear();
    constexpr unsigned kWanted = ComponentKind::Canvas | ComponentKind::Graphic | ComponentKind::LayoutGroup |
                                 ComponentKind::ContentSizeFitter;
    bool first = true;
    layoutScratch_.clear();
    graphics_.clear();
    for (auto& root : scene.RootNodes()) {
        if (!root->ActiveSelf()) continue;
        Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas) continue;
        const float scale = Canvas::FitScale(canvas->referenceResolution, screen_);
        if (canvas->Enabled()) {
            if (first) reference_ = canvas->referenceResolution;
            first = false;
            // Top-level canvases are the reference rectangle centred on the screen.
            RectTransform& r = root->rect;
            r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
            r.sizeDelta = canvas->referenceResolution;
            r.anchoredPosition = {0, 0};
            r.localRotation = 0;
            r.localScale = {1, 1, 1};
        }
        const bool scaled = canvas->Enabled();
        auto walk = [&](auto& self, Node& n, float ownScale) -> void {
            const unsigned kinds = n.ComponentKinds();
            if (kinds & kWanted) {
                if (Canvas* own = n.GetComponent<Canvas>()) {
                    if (scaled) ForEachEnabled<Canvas>(n, [&](Canvas& c) { c.scaleFactor_ = scale; });
                    ownScale = own->ScaleFactor();
                }
                // A node's fitter before its group: walked backwards, the group measures first.
                ForEachEnabled<ContentSizeFitter>(n, [&](ContentSizeFitter& f) { layoutScratch_.push_back(&f); });
                ForEachEnabled<LayoutGroup>(n, [&](LayoutGroup& g) { layoutScratch_.push_back(&g); });
                ForEachEnabled<Graphic>(n, [&](Graphic& g) { graphics_.push_back({&g, ownScale}); });
            }
            for (auto& child : n.Children())
                if (child->ActiveSelf() && !child->IsDestroying()) self(self, *child, ownScale);
        };
        walk(walk, *root, canvas->ScaleFactor());
    }
    RunLayout(layoutScratch_);
    float dt = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
    for (const auto& [g, scale] : graphics_) {
        g->SetCanvasScale(scale);
        if (g->Is(ComponentKind::Text) && static_cast<Text*>(g)->AtlasGeneration() != atlas.Generation())
            g->SetVerticesDirty();
        g->AdvanceFade(dt, unscaled);
        g->Rebuild();
    }
}

void WidgetSystem::LayoutSubtree(Node& top, std::vector<Component*>& controllers) {
    controllers.clear();
    // A node's fitter before its group: walked backwards, the group measures first.
    ForEachActive(top, [&](Node& n) {
        ForEachEnabled<ContentSizeFitter>(n, [&](ContentSizeFitter& f) { controllers.push_back(&f); });
        ForEachEnabled<LayoutGroup>(n, [&](LayoutGroup& g) { controllers.push_back(&g); });
    });
    RunLayout(controllers);
}

void WidgetSystem::RunLayout(const std::vector<Component*>& controllers) {
    // Sizes from the leaves up (children come after their parents in tree order)...
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
        if ((*it)->Is(ComponentKind::LayoutGroup)) static_cast<LayoutGroup*>(*it)->CalculatePreferred();
        else static_cast<ContentSizeFitter*>(*it)->Fit();
    }
    // ...then placement from the top down.
    for (Component* c : controllers)
        if (c->Is(ComponentKind::LayoutGroup)) static_cast<LayoutGroup*>(c)->Arrange();
}

void WidgetSystem::Visit(Node& node, const VisitState& parent, bool passRoot, bool topLevel) {
    if (!passRoot) {
        if (Canvas* c = node.GetComponent<Canvas>(); c && c->Enabled() && c->overrideSorting) {
            passes_.push_back({&node, parent, false, c->sortingOrder, 0, 0});
            return;
        }
    }
    VisitState state = parent;
    const RectTransform& r = node.rect;
    if (topLevel) {
        state.world = node.LocalToWorld();
        state.size = node.Size();
    } else {
        state.world = parent.world * RectLayout::LocalMatrix(r, parent.size, parent.pivot);
        state.size = RectLayout::Size(r, parent.size);
    }
    state.pivot = r.pivot;
    state.ambient = state.ambient || node.Ambient();
    ForEachEnabled<CanvasGroup>(node, [&](CanvasGroup& g) {
        if (!g.IsActiveAndEnabled()) return;
        state.alpha = g.ignoreParentGroups ? g.alpha : state.alpha * g.alpha;
        state.blocks = g.ignoreParentGroups ? g.blocksRaycasts : state.blocks && g.blocksRaycasts;
    });
    Affine toScreen = ScreenMatrix() * state.world;
    Rect local = RectLayout::LocalRect(r, state.size);
    bool hideOwnGraphic = false;
    ForEachEnabled<RectMask2D>(node, [&](RectMask2D& m) {
        const Vec2 corners[4] = {{local.x, local.y},
                                 {local.x + local.width, local.y},
                                 {local.x + local.width, local.y + local.height},
                                 {local.x, local.y + local.height}};
        ScreenClip clip{1e9f, 1e9f, -1e9f, -1e9f};
        for (Vec2 c : corners) {
            Vec2 p = toScreen.Apply(c);
            clip = {std::min(clip.x0, p.x), std::min(clip.y0, p.y), std::max(clip.x1, p.x), std::max(clip.y1, p.y)};
        }
        if (state.clip >= 0) {
            const ScreenClip& outer = clips_[size_t(state.clip)];
            clip = {std::max(clip.x0, outer.x0), std::max(clip.y0, outer.y0), std::min(clip.x1, outer.x1),
                    std::min(clip.y1, outer.y1)};
        }
        clips_.push_back(clip);
        state.clip = int(clips_.size()) - 1;
        hideOwnGraphic = hideOwnGraphic || !m.showMaskGraphic;
    });
    if (!hideOwnGraphic) {
        ForEachEnabled<Graphic>(node, [&](Graphic& g) {
            collected_.push_back({&g, toScreen, local, state.alpha, state.clip, state.blocks, state.ambient});
        });
    }
    for (auto& child : node.Children())
        if (child->ActiveSelf() && !child->IsDestroying()) Visit(*child, state, false, false);
}

void WidgetSystem::Collect(Scene& scene) {
    passes_.clear();
    collected_.clear();
    clips_.clear();
    items_.clear();
    for (auto& root : scene.RootNodes()) {
        if (!root->ActiveSelf() || root->IsDestroying()) continue;
        Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !canvas->Enabled()) continue;
        passes_.push_back({root.get(), {}, true, canvas->sortingOrder, 0, 0});
    }
    // Nested canvases found while visiting append passes of their own.
    for (size_t i = 0; i < passes_.size(); ++i) {
        Pass pass = passes_[i];
        int first = int(collected_.size());
        Visit(*pass.root, pass.parent, true, pass.topLevel);
        passes_[i].firstItem = first;
        passes_[i].itemCount = int(collected_.size()) - first;
    }
    passOrder_.resize(passes_.size());
    for (size_t i = 0; i < passes_.size(); ++i) passOrder_[i] = int(i);
    // Insertion sort: stable, few passes, and no scratch allocation (std::stable_sort makes one).
    for (size_t i = 1; i < passOrder_.size(); ++i)
        for (size_t k = i; k > 0 && passes_[size_t(passOrder_[k - 1])].sortingOrder > passes_[size_t(passOrder_[k])].sortingOrder; --k)
            std::swap(passOrder_[k - 1], passOrder_[k]);
    for (int index : passOrder_) {
        const Pass& p = passes_[size_t(index)];
        items_.insert(items_.end(), collected_.begin() + p.firstItem, collected_.begin() + p.firstItem + p.itemCount);
    }
}

bool WidgetSystem::Draw(Scene& scene, Renderer& renderer, bool force) {
    SetScreenSize({float(renderer.OutputWidth()), float(renderer.OutputHeight())});
    Collect(scene);
    float height = screen_.y;
    scratch_.clear();
    commands_.clear();
    uint64_t picture = kHashSeed;
    picture = Mix(picture, &screen_, sizeof(screen_));
    picture = Mix(picture, &background, sizeof(background));
    for (const DrawItem& item : items_) {
        const Graphic& g = *item.graphic;
        const Mesh& mesh = g.GetMesh();
        Color tint = g.Tint();
        float alpha = tint.a * item.alpha;
        if (alpha <= 0 || mesh.Empty()) continue;
        std::optional<ClipRect> clip;
        if (item.clip >= 0) {
            const ScreenClip& c = clips_[size_t(item.clip)];
            int x = int(std::floor(c.x0)), y = int(std::floor(height - c.y1));
            clip = ClipRect{x, y, int(std::ceil(c.x1)) - x, int(std::ceil(height - c.y0)) - y};
            if (clip->Empty()) continue;
        }
        bool axisAligned = item.toScreen.b == 0 && item.toScreen.c == 0;
        int base = int(scratch_.size());
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UIVertex& v : mesh.vertices) {
            Vec2 p = item.toScreen.Apply(v.position);
            // Whole pixels keep slice seams and glyph edges sharp where nothing rotates.
            if (axisAligned) p = {std::round(p.x), std::round(p.y)};
            // SDL refuses a whole batch with one uv outside [0, 1], rounding noise included.
            scratch_.push_back({p.x, height - p.y, Scale8(v.color.r, tint.r), Scale8(v.color.g, tint.g),
                                Scale8(v.color.b, tint.b), Scale8(v.color.a, alpha), std::clamp(v.uv.x, 0.0f, 1.0f),
                                std::clamp(v.uv.y, 0.0f, 1.0f)});
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, height - p.y);
            y1 = std::max(y1, height - p.y);
        }
        const uint64_t vertices =
            Mix(kHashSeed, scratch_.data() + base, (scratch_.size() - size_t(base)) * sizeof(DrawVertex));
        // A pixel of margin: a pixel is drawn when its centre lies inside.
        ClipRect bounds{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, 0, 0};
        bounds.w = int(std::ceil(x1)) + 1 - bounds.x;
        bounds.h = int(std::ceil(y1)) + 1 - bounds.y;
        if (clip) bounds = bounds.Intersect(*clip);
        for (const MeshSection& s : g.Sections()) {
            const uint64_t version = s.texture ? s.texture->Version() : 0;
            uint64_t signature = Mix(vertices, &s.texture, sizeof(s.texture));
            signature = Mix(signature, &version, sizeof(version));
            signature = Mix(signature, mesh.indices.data() + s.firstIndex, size_t(s.indexCount) * sizeof(int));
            if (clip) signature = Mix(signature, &*clip, sizeof(*clip));
            picture = Mix(picture, &signature, sizeof(signature));
            commands_.push_back({s.texture, base, int(mesh.vertices.size()), mesh.indices.data() + s.firstIndex,
                                 s.indexCount, clip, signature, bounds, item.ambient});
        }
    }
    if (!force && picture == lastPicture_) return false;
    lastPicture_ = picture;
    std::optional<ClipRect> damage;
    const bool comparable = !force && lastScreen_ == screen_ && lastBackground_ == background;
    if (comparable) damage = Damage();
    lastChangeAmbient_ = comparable && ChangeAmbient();
    const bool partial = renderer.BeginFrame(background, damage, lastRendered_, false);
    const ClipRect area = ClipRect{0, 0, renderer.OutputWidth(), renderer.OutputHeight()}.Intersect(
        partial ? *damage : ClipRect{0, 0, renderer.OutputWidth(), renderer.OutputHeight()});
    // Only the raster is known to draw a quad's pixels as QuadCover says.
    if (!HideCovered(area, renderer.KeepsPixels())) renderer.Clear(background);
    lastDrawnCommands_ = 0;
    for (size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& cmd = commands_[i];
        if (hidden_[i]) continue;
        ++lastDrawnCommands_;
        renderer.SetClip(cmd.clip);
        renderer.DrawTriangles(cmd.texture, scratch_.data() + cmd.baseVertex, cmd.vertexCount, cmd.indices,
                               cmd.indexCount);
    }
    renderer.EndFrame();
    lastRendered_ = renderer.PictureId();
    lastDamage_ = partial ? damage : std::nullopt;
    lastScreen_ = screen_;
    lastBackground_ = background;
    lastDrawn_.clear();
    for (const DrawCommand& cmd : commands_) lastDrawn_.push_back({cmd.signature, cmd.bounds});
    return true;
}

// Marks in hidden_ the commands with nothing to draw in the area: none of their pixels lie in
// it, or all of those lie under an opaque quad drawn after them (a full-screen background
// under a full-screen panel). True when such quads cover the whole area, which then needs no
// clearing either. Walked from the top down, keeping the few largest covers seen; a
// command's own cover is looked for only in frames that draw, and only when it shows.
bool WidgetSystem::HideCovered(const ClipRect& area, bool quadsCover) {
    constexpr int kCovers = 4;
    ClipRect covers[kCovers];
    int count = 0;
    auto covered = [&](const ClipRect& r) {
        for (int k = 0; k < count; ++k)
            if (Contains(covers[k], r)) return true;
        return false;
    };
    hidden_.assign(commands_.size(), 0);
    for (size_t i = commands_.size(); i-- > 0;) {
        const DrawCommand& cmd = commands_[i];
        const ClipRect need = cmd.bounds.Intersect(area);
        if (need.Empty() || covered(need)) {
            hidden_[i] = 1;
            continue;
        }
        if (!quadsCover) continue;
        const ClipRect cover =
            CommandCover(scratch_.data() + cmd.baseVertex, cmd.indices, cmd.indexCount, cmd.texture, cmd.clip).Intersect(area);
        if (cover.Empty()) continue;
        const auto size = [](const ClipRect& r) { return int64_t(r.w) * r.h; };
        if (count < kCovers) {
            covers[count++] = cover;
        } else {
            ClipRect* smallest = std::min_element(covers, covers + kCovers, [&](const ClipRect& p, const ClipRect& q) {
                return size(p) < size(q);
            });
            if (size(*smallest) < size(cover)) *smallest = cover;
        }
    }
    return covered(area);
}

// Every command that differs from the last frame's in its place in the list is ambient.
bool WidgetSystem::ChangeAmbient() const {
    if (commands_.size() != lastDrawn_.size()) return false;
    for (size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].signature != lastDrawn_[i].signature && !commands_[i].ambient) return false;
    return true;
}

// The rect holding every command that differs from the last frame, where it was and where it
// is; none when more than half the screen changed (a whole frame costs no more then).
std::optional<ClipRect> WidgetSystem::Damage() const {
    const size_t now = commands_.size(), before = lastDrawn_.size();
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    auto add = [&](ClipRect r) {
        if (r.Empty()) return;
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w);
        y1 = std::max(y1, r.y + r.h);
    };
    if (now == before) {
        // The same list with some commands changed in place: a moving or fading item.
        for (size_t i = 0; i < now; ++i)
            if (commands_[i].signature != lastDrawn_[i].signature) {
                add(commands_[i].bounds);
                add(lastDrawn_[i].bounds);
            }
    } else {
        // Items came or went: everything between the common head and the common tail.
        size_t head = 0;
        while (head < now && head < before && commands_[head].signature == lastDrawn_[head].signature) ++head;
        size_t tail = 0;
        while (tail < now - head && tail < before - head &&
               commands_[now - 1 - tail].signature == lastDrawn_[before - 1 - tail].signature)
            ++tail;
        for (size_t i = head; i < now - tail; ++i) add(commands_[i].bounds);
        for (size_t i = head; i < before - tail; ++i) add(lastDrawn_[i].bounds);
    }
    if (x0 >= x1 || y0 >= y1) return ClipRect{};
    ClipRect damage{x0, y0, x1 - x0, y1 - y0};
    if (double(damage.w) * damage.h > 0.5 * double(screen_.x) * screen_.y) return std::nullopt;
    return damage;
}

Node* WidgetSystem::Raycast(Scene& scene, Vec2 screenPoint) {
    RaycastAll(scene, screenPoint, hits_);
    return hits_.empty() ? nullptr : hits_.front();
}

void WidgetSystem::RaycastAll(Scene& scene, Vec2 screenPoint, std::vector<Node*>& hits) {
    hits.clear();
    Collect(scene);
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const DrawItem& item = *it;
        if (!item.graphic->raycastTarget || !item.blocksRaycasts) continue;
        if (item.clip >= 0 && !clips_[size_t(item.clip)].Contains(screenPoint)) continue;
        Vec2 local = item.toScreen.Inverse().Apply(screenPoint);
        if (!item.localRect.Contains(local)) continue;
        bool refused = false;
        for (const Node* n = &item.graphic->GetNode(); n && !refused; n = n->Parent()) {
            ForEachEnabled<RaycastFilter>(*n, [&](RaycastFilter& f) {
                if (!refused && !f.IsRaycastLocationValid(screenPoint)) refused = true;
            });
        }
        if (!refused) hits.push_back(&item.graphic->GetNode());
    }
}

Vec2 WidgetSystem::WorldToScreen(Vec3 world) const { return ScreenMatrix().Apply(Vec2{world.x, world.y}); }

Vec3 WidgetSystem::ScreenToWorld(Vec2 screen) const {
    Vec2 w = ScreenMatrix().Inverse().Apply(screen);
    return {w.x, w.y, 0};
}

bool WidgetSystem::ScreenPointToLocal(const Node& node, Vec2 screen, Vec2& local) const {
    Affine m = ScreenMatrix() * node.LocalToWorld();
    if (m.a * m.d - m.b * m.c == 0) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

Rect WidgetSystem::ScreenRect(const Node& node) const {
    return TransformedBounds(ScreenMatrix() * node.LocalToWorld(), node.LocalRect());
}

Rect WidgetSystem::BoundsInSpaceOf(const Node& node, const Node& space) {
    return TransformedBounds(space.WorldToLocal() * node.LocalToWorld(), node.LocalRect());
}

}  // namespace engine
