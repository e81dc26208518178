#pragma once
// Creates components from their class names, so templates (and the screen manager)
// can name them. Each library registers its classes once at start-up through an
// explicit function (static initialisers in a static library may never be linked in).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;
class Node;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    static void Register(std::string name, std::type_index type, Factory factory);
    static bool IsRegistered(std::string_view name);

    // Logs "ComponentRegistry: unknown component class \"X\"" and yields nothing when unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    // Creates and attaches in one step; nullptr when the class is unknown.
    static Component* AddTo(Node& node, std::string_view name);
    static std::string_view NameOf(const Component& component);
};

}  // namespace engine
