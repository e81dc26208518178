#pragma once
// One tile skin, kept in the skin file.

struct SkinInfo {
    int id = 0;
    // 0 locked; 1 locked and next to unlock; 2 unlocked by level, can be bought; 3 owned; 4 in use
    int state = 0;
    int coin = 0;
    int level = 0;

    friend bool operator==(const SkinInfo&, const SkinInfo&) = default;
};
