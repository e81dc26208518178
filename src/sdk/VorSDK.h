#pragma once
// The SDK bridge's persistent host in the scene: it keeps the server clock
// (VoreloApp::cursertime()) ticking once per second of game time, and the HTTP client
// runs its request routines on it. Created once, when the first scene has loaded.

#include "engine/Component.h"
#include "sdk/ServerClock.h"

namespace engine {
class Scene;
}

namespace VoreloSDK {

class VorSDK : public engine::Component {
public:
    static constexpr const char* NodeName = "VorSDK";

    // The host, creating the node "VorSDK" at the top of the scene when there is none or
    // the one there is no longer active.
    static VorSDK& Create(engine::Scene& scene);
    static VorSDK* Instance();  // null until created, and after it is destroyed

    // The frame's duration on the clock (see ServerClock) of cursertime.
    void Tick(float deltaTime);

    ServerClock clock;

protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace VoreloSDK
