#pragma once
// A mask: clips its children to its rectangle like RectMask2D; its own graphic is hidden
// unless showMaskGraphic is set.

#include "engine/widgets/RectMask2D.h"

namespace engine {

class Mask : public RectMask2D {};

}  // namespace engine
