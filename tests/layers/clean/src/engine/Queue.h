#pragma once
#include <string>
#include "engine/Log.h"
