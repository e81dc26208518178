#pragma once
// The developer scene of `morvanta --demo-sdk`: one button per bridge operation and a
// log of what was asked and what the SDK answered, so that every call can be tried by
// hand and by the automation script. Buttons are "Buttons/btn" + the operation
// ("Buttons/btnShowRewardVideoAd"); "Last" shows the latest line, "Rewards" the rewards paid.
// It drains the main-thread callbacks itself, as the screen manager does in the game.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace VoreloSDK {

class DesktopSdkDemo : public engine::Component {
public:
    static constexpr const char* NodeName = "DemoSdk";

    // The scene: a canvas with the buttons and the log. The SDK must be installed first.
    static DesktopSdkDemo& Build(engine::Scene& scene);

    DesktopSdkDemo();
    const std::vector<std::string>& Lines() const { return lines_; }
    int Rewards() const { return rewards_; }
    int Coins() const { return coins_; }

protected:
    void Update() override;

private:
    void BuildButtons(engine::Node& canvas);
    void Write(std::string line);
    void Reward(double revenue);

    std::vector<std::string> lines_;
    int rewards_ = 0;
    int coins_ = 0;
    engine::Text* log_ = nullptr;
    engine::Text* last_ = nullptr;
    engine::Text* rewardsText_ = nullptr;
};

}  // namespace VoreloSDK
