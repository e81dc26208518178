#include "data/DataState.h"

#include "engine/Log.h"

DataState::LogFirst::LogFirst() {
    engine::Log::RemoveListener(engine::Log::AddListener([](const engine::LogMessage&) {}));
}
