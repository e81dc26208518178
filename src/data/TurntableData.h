#pragma once
// The last lucky-wheel prize, carried from the wheel to its prize pop-ups. Not saved.

#include <string>

struct TurntableData {
    static inline std::string GetPropType = "Coin";  // "Coin" or a prop name; also its icon name
    static inline int GetPropCount = 0;
};
