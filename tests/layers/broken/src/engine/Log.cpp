#include <vector>
#include "data/Save.h"
#include "engine/../game/Tile.h"
