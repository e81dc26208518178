#include "sdk/Config.h"

#include "sdk/VoreloSettings.h"

namespace VoreloSDK {

const std::string& Config::Key() { return VoreloSettings::AndAdjustToken(); }

const std::string& Config::serverUrl() { return VoreloSettings::Instance().正式服地址; }

}  // namespace VoreloSDK
