#include "sdk/VorSDK.h"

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

void VorSDK::Tick(float deltaTime) { clock.Tick(deltaTime, VoreloApp::cursertime); }

void VorSDK::Update() { Tick(engine::Time::DeltaTime()); }

void VorSDK::OnDestroy() {
    if (host == this) host = nullptr;
}

}  // namespace VoreloSDK
