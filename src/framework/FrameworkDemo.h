#pragma once
// The developer scene of `morvanta --demo-framework`: a button per game-server flow
// ("Buttons/btnRegister", "Buttons/btnLogin_Server"...), each writing what it asked and,
// when the answer comes, a summary to "Last" ("< Login ok=true code=1") after its details.
// The account is FrameworkLaunch's --fw-player, else one per device.

namespace engine {
class Scene;
}
namespace VoreloSDK {
class DesktopSdkDemo;
}

namespace VoreloFW {

struct FrameworkDemo {
    static VoreloSDK::DesktopSdkDemo& Build(engine::Scene& scene);
};

}  // namespace VoreloFW
