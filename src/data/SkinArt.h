#pragma once
// Which skin folder the board, its tiles and the home background draw from: the skin
// being tried while a trial lasts, otherwise the selected one; a number without a folder
// of pictures draws skin 0.

#include <string>
#include <string_view>

struct PlayerData;

namespace SkinArt {

constexpr int SkinCount = 7;  // folders 0 to 6 of DataPath::SkinPath

int DrawnSkin(const PlayerData& player);
// "Image/Skins/<n>/<picture>" for the drawn skin of the current player.
std::string Picture(std::string_view picture);

}  // namespace SkinArt
