#pragma once
// One link of a rich text: where its shown text lies among the counted characters, its
// target, and the boxes (one per line) that its characters cover in the widget's space.

#include <string>
#include <vector>

#include "engine/Math.h"

struct LinkInfo {
    int StartIndex = 0;
    int EndIndex = 0;
    std::string Name;
    std::vector<engine::Rect> BoxList;
    // The shown text as characters of the text without tags, [first, last): what the boxes cover.
    int firstChar = 0, lastChar = 0;
};
