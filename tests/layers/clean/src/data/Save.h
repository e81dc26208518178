#pragma once
#include "engine/Queue.h"
#include "net/Wire.h"
