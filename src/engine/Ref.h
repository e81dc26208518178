#pragma once
// Weak references to nodes and components. The engine owns every node and component;
// everyone else holds a Ref, which turns empty the moment its object is destroyed
// (destroyed, not merely scheduled for destruction at the end of the frame).

#include <memory>

namespace engine {

// Shared between an object and its references; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object, std::shared_ptr<const LifeToken> token) : object_(object), token_(std::move(token)) {}

    T* Get() const { return token_ && token_->alive ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True for a reference that once pointed at an object that is gone now.
    bool IsDestroyed() const { return token_ && !token_->alive; }
    void Reset() { object_ = nullptr; token_.reset(); }

    template <class U>
    Ref<U> Cast() const { return Ref<U>(dynamic_cast<U*>(Get()), token_); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

class Node;
using NodeRef = Ref<Node>;

}  // namespace engine
