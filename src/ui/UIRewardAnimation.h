#pragma once
// The reward flight: a reward icon shrinks while it flies from the middle of the screen
// to the coin counter, the cash counter or one of the three prop buttons; a sound marks
// the arrival of coins and cash, and the screen hides itself.
//
// Icon ids: 1 coin, 2 cash, 3 shuffle, 4 hint, 5 undo (a prop's id + 2); others fly a coin.

#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class UIRewardAnimation : public engine::Component {
public:
    engine::Image* imgRewardIcon = nullptr;
    engine::Node* trsCoinPoint = nullptr;
    engine::Node* trsPaypalPoint = nullptr;
    engine::Node* trsReturnPoint = nullptr;
    engine::Node* trsPromptPoint = nullptr;
    engine::Node* trsRefreshPoint = nullptr;
    engine::Vec3 iconStartPosition;

    void SetIconId(int id);

    static constexpr float FlightSeconds = 1.0f;
    struct Flight {
        std::string_view icon;   // under "Image/RewardIcon/"
        int destination;         // 0 coin, 1 cash, 2 undo, 3 hint, 4 shuffle
        std::string_view sound;  // empty: none
    };
    static Flight FlightOf(int id);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Node* Destination(int which) const;
};
