/*
 * Parses JSON node trees, checks their shape, and builds live node trees from them. Load goes
 * through a shared cache to Parse, which validates before a Template is made, so Build can read
 * names, component types and child lists without checking them again. Instantiate creates all
 * nodes and components first, then configures the components through a TemplateContext, then
 * switches the root on. Part cuts a subtree into its own template while remembering its path,
 * which lets the context translate paths written for the whole. The free Instantiate uses this to
 * copy a node by way of its nearest templated ancestor.
 */
#include "engine/Template.h"

#include <map>
#include <optional>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace engine {
namespace {

using nlohmann::json;

// The transparent comparator std::less<> lets Load search with a string_view without building a
// string.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

// May fill part of out before it fails, so callers pass a scratch buffer. Arrays longer than count
// are accepted and the extra entries ignored.
bool ReadNumbers(const json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// Checks a node entry and its subtree; names the first fault found.
std::optional<std::string> Validate(const json& node, const std::string& where) {
    if (!node.is_object()) return where + ": a node must be an object";
    if (node.contains("name") && !node["name"].is_string()) return where + ".name: expected a text";
    if (node.contains("components")) {
        if (!node["components"].is_array()) return where + ".components: expected an array";
        for (auto& c : node["components"])
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return where + ".components: every entry needs a \"type\" text";
    }
    // The location grows with the recursion, so a fault in a grandchild reads like
    // "root.children[1].children[0].name: expected a text".
    if (node.contains("children")) {
        if (!node["children"].is_array()) return where + ".children: expected an array";
        for (size_t i = 0; i < node["children"].size(); ++i)
            if (auto fault = Validate(node["children"][i], where + ".children[" + std::to_string(i) + "]")) return fault;
    }
    return std::nullopt;
}

void ApplyRect(const json& j, Node& node) {
    float v[3];
    auto& r = node.rect;
    if (j.contains("anchorMin") && ReadNumbers(j["anchorMin"], v, 2)) r.anchorMin = {v[0], v[1]};
    if (j.contains("anchorMax") && ReadNumbers(j["anchorMax"], v, 2)) r.anchorMax = {v[0], v[1]};
    if (j.contains("pivot") && ReadNumbers(j["pivot"], v, 2)) r.pivot = {v[0], v[1]};
    if (j.contains("sizeDelta") && ReadNumbers(j["sizeDelta"], v, 2)) r.sizeDelta = {v[0], v[1]};
    if (j.contains("anchoredPosition") && ReadNumbers(j["anchoredPosition"], v, 2)) r.anchoredPosition = {v[0], v[1]};
    if (j.contains("z") && j["z"].is_number()) r.localZ = j["z"].get<float>();
    if (j.contains("rotation") && j["rotation"].is_number()) r.localRotation = j["rotation"].get<float>();
    // Three numbers are tried first because a three-number array would also pass the two-number
    // read and lose its z. [2, 2] fails the first test and becomes (2, 2, 1).
    if (j.contains("scale") && ReadNumbers(j["scale"], v, 3)) r.localScale = {v[0], v[1], v[2]};
    else if (j.contains("scale") && ReadNumbers(j["scale"], v, 2)) r.localScale = {v[0], v[1], 1};
}

// The settings pointer refers into the template's own JSON, so it holds only while that template
// is alive.
struct Pending {
    Component* component;
    const json* settings;
};

// Fills a node the caller has already created, then creates and fills its children. Components are
// listed parent before child and are not configured here, because their settings may name nodes
// that do not exist yet.
void Build(const json& j, Node& node, std::vector<Pending>& pending) {
    ApplyRect(j, node);
    if (j.contains("components"))
        for (auto& entry : j["components"]) {
            Component* c = ComponentRegistry::AddTo(node, entry["type"].get<std::string>());
            // An entry that yields no component is left out of the list and the rest of the tree
            // still builds.
            if (c) pending.push_back({c, &entry});
        }
    if (j.contains("children"))
        for (auto& childJson : j["children"]) {
            Node* child = node.AddChild(childJson.value("name", std::string("Node")));
            child->SetActive(childJson.value("active", true));
            Build(childJson, *child, pending);
        }
}

}  // namespace

Template::Template(json j, std::string origin, std::string partPath)
    : json_(std::move(j)), origin_(std::move(origin)), partPath_(std::move(partPath)) {
    name_ = json_.value("name", std::string());
    // Without a name, the last piece of the origin serves: "Prefabs/UI/UIMain" gives "UIMain".
    if (name_.empty()) {
        auto slash = origin_.find_last_of('/');
        name_ = slash == std::string::npos ? origin_ : origin_.substr(slash + 1);
    }
}

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string origin) {
    // The false turns parse exceptions off; bad text comes back as a discarded value instead.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Template: cannot load \"{}\": not valid JSON", origin);
        return nullptr;
    }
    if (auto fault = Validate(j, "root")) {
        Log::Error("Template: cannot load \"{}\": {}", origin, *fault);
        return nullptr;
    }
    return std::make_shared<const Template>(std::move(j), std::move(origin));
}

std::shared_ptr<const Template> Template::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto text = Resources::LoadBytes(resourcePath, ResourceKind::Template);
    // Failures are not cached, so a later call for the same path tries again.
    if (!text) return nullptr;
    auto t = Parse(*text, std::string(resourcePath));
    if (t) cache.emplace(std::string(resourcePath), t);
    return t;
}

// Templates still held elsewhere stay alive through their shared pointers; the next Load of a path
// reads it anew.
void Template::ClearCache() { Cache().clear(); }

Node* Template::Instantiate(Node* parent) const {
    Scene* scene = parent ? &parent->GetScene() : Scene::Active();
    if (!scene) {
        Log::Error("Template: cannot instantiate \"{}\": no scene", origin_);
        return nullptr;
    }
    // Built switched off, configured, then switched on: Awake sees a configured tree.
    Node* root = scene->CreateNode(name_, parent);
    root->SetActive(false);
    std::vector<Pending> pending;
    Build(json_, *root, pending);
    // The context holds references to the root and to this template's strings, and lives on the
    // stack, so a component must not keep it after Configure returns.
    TemplateContext context(*root, origin_, partPath_);
    for (auto& p : pending) {
        // An exception costs that one component the rest of its configuration; the others are
        // still configured and the tree is still returned.
        try {
            p.component->Configure(*p.settings, context);
        } catch (const std::exception& e) {
            Log::Error("Template: \"{}\" {}: bad settings: {}", origin_, p.component->ClassName(), e.what());
        }
    }
    // Set before activation, so code that runs when the tree wakes can already copy it. A template
    // not owned by a shared_ptr gives a null source here, where shared_from_this would throw.
    root->SetSource(weak_from_this().lock());
    root->SetActive(json_.value("active", true));
    return root;
}

Node* Template::Instantiate(Node* parent, Vec3 worldPosition, float worldRotation) const {
    Node* node = Instantiate(parent);
    if (!node) return nullptr;
    // Placement comes after the inner call has already switched the tree on, so activation happens
    // at the template's own placement.
    node->SetPosition(worldPosition);
    node->SetRotation(worldRotation);
    return node;
}

std::shared_ptr<const Template> Template::Part(std::string_view path) const {
    const json* node = &json_;
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Empty names are skipped, so "a//b" means "a/b" and an empty path yields the whole
        // template.
        if (name.empty()) continue;
        const json* next = nullptr;
        if (auto it = node->find("children"); it != node->end())
            for (auto& child : *it)
                if (child.value("name", std::string()) == name) {
                    // Among siblings of the same name the first wins.
                    next = &child;
                    break;
                }
        if (!next) return nullptr;
        node = next;
    }
    // Paths add up when a part is cut from a part: "C" taken from part "A/B" is recorded as
    // "A/B/C". The JSON is copied, so the part does not depend on the whole staying alive.
    std::string full = partPath_.empty() ? std::string(path) : partPath_ + "/" + std::string(path);
    return std::make_shared<const Template>(*node, origin_, std::move(full));
}

Node* TemplateContext::FindNode(std::string_view path) const {
    if (partPath_.empty()) return root_.Find(path);
    if (path == partPath_) return &root_;
    // With partPath_ "Panel/List", "Panel/List/Row" is searched as "Row". The slash test keeps
    // "Panel/Listing" from passing as a path inside the part.
    if (path.size() > partPath_.size() && path.starts_with(partPath_) && path[partPath_.size()] == '/')
        return root_.Find(path.substr(partPath_.size() + 1));
    return nullptr;
}

namespace {

// The template `original` was made from: its own, or its part of the nearest ancestor's.
std::shared_ptr<const Template> SourceOf(const Node& original) {
    if (original.Source()) return original.Source();
    std::string path(original.Name());
    // Collects names on the way up, so Row in List under a templated Panel asks Panel's template
    // for "List/Row". The nearest ancestor with a source decides, even when its template has no
    // such part.
    for (const Node* up = original.Parent(); up; up = up->Parent()) {
        if (up->Source()) return up->Source()->Part(path);
        path = std::string(up->Name()) + "/" + path;
    }
    return nullptr;
}

}  // namespace

Node* Instantiate(const Node& original, Node* parent) {
    auto source = SourceOf(original);
    if (!source) {
        Log::Error("Template: cannot copy \"{}\": it was not made from a template", original.Path());
        return nullptr;
    }
    Node* copy = source->Instantiate(parent);
    if (!copy) return nullptr;
    // The copy is rebuilt from the template, so of the original's present state just the name and
    // rect carry over; children or component changes made since do not.
    copy->SetName(original.Name());
    copy->rect = original.rect;
    return copy;
}

}  // namespace engine
