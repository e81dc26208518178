#include "sdk/VorSDK.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "sdk/VoreloApp.h"

namespace VoreloSDK {
namespace {
VorSDK* host = nullptr;
}

VorSDK& VorSDK::Create(engine::Scene& scene) {
    if (host && host->node() && host->node()->ActiveInHierarchy()) return *host;
    host = scene.CreateNode(NodeName)->AddComponent<VorSDK>();
    return *host;
}

VorSDK* VorSDK::Instance() { return host; }

void VorSDK::Tick(float deltaTime) {
    lastdelta += deltaTime;
    if (lastdelta >= 1.0f) {
        lastdelta -= 1.0f;
        ++VoreloApp::cursertime;
    }
    // The server clock moves one second a frame at most, so a window waiting for work wakes
    // for each second rather than bringing several at once.
    engine::Engine::WakeWithin(1.0f - lastdelta);
}

void VorSDK::Update() {
    Tick(engine::Time::DeltaTime());
    // Seconds left over from a window's wait for work are counted in the frames after it.
    if (lastdelta >= 1.0f) engine::Engine::WakeWithin(0);
}

void VorSDK::OnDestroy() {
    if (host == this) host = nullptr;
}

}  // namespace VoreloSDK
