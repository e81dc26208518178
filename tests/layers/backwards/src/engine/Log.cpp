#include "ui/Bus.h"
