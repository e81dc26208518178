#pragma once
// Templates: JSON node trees with their components and settings, loaded by resource
// path ("Prefabs/UI/UIMain" is assets/Resources/Prefabs/UI/UIMain.json).
//
//   { "name": "UITips", "active": true,
//     "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//     "sizeDelta": [720, 1280], "anchoredPosition": [0, 0], "z": 0,
//     "rotation": 0, "scale": [1, 1, 1],
//     "components": [ { "type": "Image", "sprite": "Image/tipBg" }, { "type": "UITips" } ],
//     "children": [ { "name": "tipBg", ... } ] }
//
// Every key but "name" is optional. A component entry's "type" is its registered
// class name; the rest of the entry is its settings (Component::Configure, read with
// SettingsReader). Node settings are slash paths from the template's root ("" is the
// root itself).
// Instantiation builds the whole tree, configures every component, and only then
// activates it, so Awake sees a configured tree.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

class Component;
class Node;

class Template : public std::enable_shared_from_this<Template> {
public:
    // Cached by path; a missing or malformed template logs one error and yields nullptr.
    static std::shared_ptr<const Template> Load(std::string_view resourcePath);
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string origin);
    static void ClearCache();

    const std::string& Name() const { return name_; }
    const std::string& Origin() const { return origin_; }
    const nlohmann::json& Json() const { return json_; }

    // A copy under `parent` (nullptr: top level) keeping the template's local placement.
    Node* Instantiate(Node* parent) const;
    Node* Instantiate(Node* parent, Vec3 worldPosition, float worldRotation) const;

    // The node at `path` (names from the root, "/" between them) as a template of its own,
    // whose settings naming nodes inside that part still find them; nullptr when there is
    // no such node.
    std::shared_ptr<const Template> Part(std::string_view path) const;

    Template(nlohmann::json json, std::string origin, std::string partPath = {});

private:
    nlohmann::json json_;
    std::string origin_;
    std::string name_;
    std::string partPath_;  // where this part sits in the template it was cut from
};

// A copy of `original`, which must have been made from a template (Node::Source) or lie
// under such a node (it is then copied from its part of that template).
Node* Instantiate(const Node& original, Node* parent);

// What Component::Configure gets besides its settings: the copy's root and the template's
// path, which SettingsReader uses to find nodes and to name the template in its log lines.
class TemplateContext {
public:
    TemplateContext(Node& root, const std::string& origin, std::string_view partPath = {})
        : root_(root), origin_(origin), partPath_(partPath) {}

    Node& Root() const { return root_; }
    const std::string& Origin() const { return origin_; }
    // A node of the copy by its path from the template's root; a copy of a part finds only
    // the nodes inside that part.
    Node* FindNode(std::string_view path) const;

private:
    Node& root_;
    const std::string& origin_;
    std::string_view partPath_;
};

}  // namespace engine
