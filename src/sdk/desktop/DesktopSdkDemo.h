#pragma once
// The developer scenes of `morvanta --demo-sdk` and `--demo-server`: one button per bridge
// operation (or per SDK server operation) and a log of what was asked and what the SDK
// or the server answered, so that every call can be tried by hand and by the automation
// script. Buttons are "Buttons/btn" + the operation
// ("Buttons/btnShowRewardVideoAd"); "Last" shows the latest line, "Rewards" the rewards paid.
// It drains the main-thread callbacks itself, as the screen manager does in the game.

#include <functional>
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

    enum class Kind { Sdk, Server };

    struct Operation {
        const char* name;
        std::function<void()> run;
    };

    // The scene: a canvas with the buttons and the log. The SDK must be installed first.
    static DesktopSdkDemo& Build(engine::Scene& scene, Kind kind = Kind::Sdk);
    // The same scene with other operations (the game-server client's); `operations` is
    // called once the scene exists, so that its buttons can write to it.
    static DesktopSdkDemo& Build(engine::Scene& scene, const std::string& title,
                                 const std::function<std::vector<Operation>(DesktopSdkDemo&)>& operations);

    DesktopSdkDemo();
    const std::vector<std::string>& Lines() const { return lines_; }
    int Rewards() const { return rewards_; }
    int Coins() const { return coins_; }
    // A line of the log; "Last" shows the latest.
    void Write(std::string line);

protected:
    void Update() override;

private:
    std::vector<Operation> SdkOperations();
    std::vector<Operation> ServerOperations();
    void BuildButtons(engine::Node& canvas, std::vector<Operation> operations);
    void Reward(double revenue);

    std::vector<std::string> lines_;
    int rewards_ = 0;
    int coins_ = 0;
    int uploads_ = 0;
    engine::Text* log_ = nullptr;
    engine::Text* last_ = nullptr;
    engine::Text* rewardsText_ = nullptr;
};

}  // namespace VoreloSDK
