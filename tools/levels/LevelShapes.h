#pragma once
// The shape library of the layout generator: pictures drawn on the tile grid ('#' a tile),
// and the ways an upper layer is stacked on the one below it.

#include <string>
#include <vector>

namespace levels {

struct ShapeMask {
    std::string name;
    std::string family;  // geometric, ring, letter, animal, object
    std::vector<std::string> rows;
};

// How one layer sits on the layer below. The offset is in half tiles; a cell of the new
// layer is kept when at least `support` of the tiles under it are there, so a full
// support on a half offset makes a pyramid and a low one widens the layer.
struct LayerStep {
    int dx = 1, dy = 1;  // 0 or 1: half-tile offset from the layer below
    int support = 4;
    int lift = 0;        // extra pixels upward, so that an exact stack shows its edges
};

struct StackRecipe {
    std::string name;
    std::vector<LayerStep> steps;  // one per layer above the first
};

const std::vector<ShapeMask>& ShapeMasks();
const std::vector<StackRecipe>& StackRecipes();

}  // namespace levels
