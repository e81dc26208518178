#include "data/SkinArt.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/DataPath.h"

namespace SkinArt {

int DrawnSkin(const PlayerData& player) {
    const int skin = player.isTryOutSkin ? player.tryOutSkinId : player.skinID;
    return skin >= 0 && skin < SkinCount ? skin : 0;
}

std::string Picture(std::string_view picture) {
    return fmt::format("{}{}/{}", DataPath::SkinPath, DrawnSkin(DataManager::Instance().playerData), picture);
}

}  // namespace SkinArt
