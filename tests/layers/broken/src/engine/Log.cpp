#include <vector>
#include "data/Save.h"
