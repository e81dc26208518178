/*
 * Keeps one scene component as the SDK's host: SdkState holds the pointer, Update feeds frame time
 * to the clock, and destruction clears the pointer.
 */
#include "sdk/VorSDK.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "sdk/SdkState.h"
#include "sdk/VoreloApp.h"

namespace VoreloSDK {
VorSDK& VorSDK::Create(engine::Scene& scene) {
    VorSDK*& host = SdkState::Current().host;
    if (host && host->node() && host->node()->ActiveInHierarchy()) return *host;
    host = scene.CreateNode(NodeName)->AddComponent<VorSDK>();
    return *host;
}

VorSDK* VorSDK::Instance() { return SdkState::Current().host; }

void VorSDK::Tick(float deltaTime) { clock.Tick(deltaTime, VoreloApp::cursertime()); }

void VorSDK::Update() { Tick(engine::Time::DeltaTime()); }

void VorSDK::OnDestroy() {
    // A host that Create has already replaced must not clear its successor's pointer.
    if (VorSDK*& host = SdkState::Current().host; host == this) host = nullptr;
}

}  // namespace VoreloSDK
