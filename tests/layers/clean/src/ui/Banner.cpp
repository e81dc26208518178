#include "sdk/Bridge.h"
#include "data/Save.h"
#include "../sdk/Bridge.h"
