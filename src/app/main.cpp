#include "engine/Log.h"

int main() {
    engine::Log::Info("morvanta: nothing to run yet");
    return 0;
}
