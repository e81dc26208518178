#pragma once
// The SDK bridge's persistent host in the scene: it keeps the server clock
// (VoreloApp::cursertime) ticking once per second of game time, and the HTTP client
// runs its request routines on it. Created once, when the first scene has loaded.

#include "engine/Component.h"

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

    // Adds the frame's duration; each whole second reached adds one to cursertime, at
    // most one per frame (a long frame leaves the rest for the frames that follow).
    void Tick(float deltaTime);

    float lastdelta = 0;

protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace VoreloSDK
