#include "engine/Queue.h"
#include "Queue.h"
#include <net/if.h>
#include <engine/Queue.h>
