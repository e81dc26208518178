#pragma once
#include "ui/EventManager.h"
#include <sys/types.h>
#include <ui/EventManager.h>
