#pragma once
// The last lucky-wheel prize, carried from the wheel to its prize pop-ups through the
// data state of the run. Not saved.

#include <string>

struct TurntableData {
    static TurntableData& Instance();  // the installed DataState's

    std::string GetPropType = "Coin";  // "Coin" or a prop name; also its icon name
    int GetPropCount = 0;
};
