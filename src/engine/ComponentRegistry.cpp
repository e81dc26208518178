/*
 * Keeps two tables filled by Register: class name to factory, used to create components, and C++
 * type to class name, used to name an existing one. AddTo creates through the first and hands
 * ownership to the node.
 */
#include "engine/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::unordered_map<std::type_index, std::string> names;
};

// Built on first use, so it exists however early the first registration comes.
Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
    auto& r = State();
    // Copies the name before the next line moves it away. A type registered under two names can be
    // created by either, but NameOf gives the later one.
    r.names[type] = name;
    r.factories[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::IsRegistered(std::string_view name) {
    auto& r = State();
    return r.factories.find(name) != r.factories.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& r = State();
    auto it = r.factories.find(name);
    if (it == r.factories.end()) {
        Log::Error("ComponentRegistry: unknown component class \"{}\"", name);
        return nullptr;
    }
    return it->second();
}

Component* ComponentRegistry::AddTo(Node& node, std::string_view name) {
    auto component = Create(name);
    if (!component) return nullptr;
    return node.AttachComponent(std::move(component));
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
    auto& r = State();
    // typeid on a polymorphic reference gives the most derived type, so an unregistered subclass
    // yields an empty name, not its base's.
    auto it = r.names.find(typeid(component));
    return it == r.names.end() ? std::string_view{} : std::string_view(it->second);
}

}  // namespace engine
