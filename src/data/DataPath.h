/*
 * Compile-time text constants, so nothing is allocated or built at start-up. Entries that end in a
 * slash or an open stem, such as `LEVEL_`, take a name or number appended directly, while
 * `Prefabs` has no closing slash. The save-file entries begin with a slash, so join them to the
 * folder as plain text: the `/` operator of `std::filesystem::path` would take them for absolute
 * paths and drop the folder.
 */
#pragma once
// Resource paths and save-file names. The save-file entries follow the data folder.

#include <string_view>

struct DataPath {
    static constexpr std::string_view ImagePath = "Image/";
    static constexpr std::string_view SkinPath = "Image/Skins/";
    static constexpr std::string_view SkinIconPath = "Image/SkinItems/";
    static constexpr std::string_view TryOutSKinIconPath = "Image/TryOutSkin/";
    static constexpr std::string_view PrefabPath = "Prefabs";
    static constexpr std::string_view CubePrefab = "Prefabs/Cube";
    static constexpr std::string_view UIPath = "Prefabs/UI/";
    static constexpr std::string_view FlyCoinPath = "Image/UIMain/";
    static constexpr std::string_view LevelFilePath = "DataFile/LEVEL_";
    static constexpr std::string_view NoviceLevelFilePath = "DataFile/FixedLevel-";
    static constexpr std::string_view LevelABFilePath = "Assets/DataFile/LEVEL_";
    static constexpr std::string_view LevelUseDataFilePath = "/LevelUseData.txt";
    static constexpr std::string_view PlayerDataFilePath = "/PlayerData.txt";
    static constexpr std::string_view TaskDataFilePath = "/TaskData.txt";
    static constexpr std::string_view OnlineRewardDataFilePath = "/OnlineRewardData.txt";
    static constexpr std::string_view WithdrawalRecordDataFilePath = "/WithdrawalRecordData.txt";
    static constexpr std::string_view SkinDataFilePath = "/SkinData.txt";
};
