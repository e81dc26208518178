/*
 * Finds the button a key should press, judging by what is shown at the moment of asking. Configure
 * stores the path lists, TopPanel walks the screen's tree to pick a panel, and Target resolves
 * that panel's paths through Usable. No result is kept and no button is pressed here: the caller
 * gets a pointer, or nullptr when nothing fits.
 */
#include "ui/PanelKeys.h"

#include <string_view>

#include "engine/Node.h"
#include "engine/SettingsReader.h"
#include "engine/widgets/Button.h"

namespace {

// One path or a list of paths; anything else is logged and leaves the key unset.
void ReadPaths(const engine::SettingsReader& read, const char* key, std::vector<std::string>& out) {
    const nlohmann::json* value = read.Find(key);
    if (!value) return;
    if (value->is_string()) {
        out = {value->get<std::string>()};
        return;
    }
    // Gathered apart from `out`, so one entry that is not a string leaves the earlier paths
    // untouched.
    std::vector<std::string> paths;
    if (value->is_array() && !value->empty()) {
        for (const auto& path : *value) {
            if (!path.is_string()) return read.Bad(key, "a button's path or a list of paths");
            paths.push_back(path.get<std::string>());
        }
        out = std::move(paths);
        return;
    }
    read.Bad(key, "a button's path or a list of paths");
}

// The first button at `path` below `node` that shows and takes clicks; "*" is any child.
engine::Button* Usable(engine::Node& node, std::string_view path) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (path.empty()) {
        auto* button = node.GetComponent<engine::Button>();
        return button && button->IsInteractable() ? button : nullptr;
    }
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // A match without a usable button below it does not end the search; the next child of the same
    // name, or the next one under "*", is tried.
    for (auto& child : node.Children())
        if (name == "*" || child->Name() == name)
            if (engine::Button* button = Usable(*child, rest)) return button;
    return nullptr;
}

void LastShown(engine::Node& node, PanelKeys*& top) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
    // Each later find replaces the earlier one. Parents are visited before their children and
    // siblings in order, so a panel nested in another wins over it.
    if (auto* panel = node.GetComponent<PanelKeys>(); panel && panel->Enabled()) top = panel;
    for (auto& child : node.Children()) LastShown(*child, top);
}

}  // namespace

void PanelKeys::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    engine::SettingsReader read(settings, context, GetNode(), "PanelKeys");
    ReadPaths(read, "escape", escape);
    ReadPaths(read, "enter", enter);
}

engine::Button* PanelKeys::Target(const std::vector<std::string>& paths) const {
    for (const std::string& path : paths)
        if (engine::Button* button = Usable(GetNode(), path)) return button;
    return nullptr;
}

PanelKeys* PanelKeys::TopPanel(engine::Node& screen) {
    PanelKeys* top = nullptr;
    LastShown(screen, top);
    return top;
}
