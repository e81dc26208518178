#include "net/Wire.h"
#include "data/Save.h"
