#include "data/Save.h"
#include "engine/Queue.h"
#include "nlohmann/json.hpp"
