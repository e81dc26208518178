#include "engine/Queue.h"
#include "Queue.h"
