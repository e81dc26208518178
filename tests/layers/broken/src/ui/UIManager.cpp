#include "sdk/ListenerSupport.h"
#include "game/Board.h"
