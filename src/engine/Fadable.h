#pragma once
// What Tween::Fade animates: a graphic's colour alpha or a group's opacity. The
// presentation's graphics and canvas groups implement it.

namespace engine {

class Fadable {
public:
    virtual ~Fadable() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
