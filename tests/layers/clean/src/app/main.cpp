#include "screens/Home.h"
#include "game/Board.h"
#include "ui/Banner.h"
