#pragma once
// The codes in the "errorcode" of a failure object handed to the game-server client's
// callers: the same ten values as the SDK server client's.

#include "sdk/Http.h"

namespace VoreloFW {

using ErrorCode = VoreloSDK::ErrorCode;

}  // namespace VoreloFW
