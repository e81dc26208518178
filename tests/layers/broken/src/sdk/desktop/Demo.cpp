#include "sdk/ListenerSupport.h"
  #  include "../../ui/UIManager.h"
#include "Overlay.h"
