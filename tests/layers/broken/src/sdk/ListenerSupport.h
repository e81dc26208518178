#pragma once
#include "ui/EventManager.h"
