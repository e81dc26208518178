/*
 * Finds the wheel's data in the current state and brings the log up early.
 */
#include "data/DataState.h"

#include "engine/Log.h"

TurntableData& TurntableData::Instance() { return DataState::Current().turntable; }

DataState::LogFirst::LogFirst() {
    // The listener does nothing; adding and removing it is only a way to touch the log.
    engine::Log::RemoveListener(engine::Log::AddListener([](const engine::LogMessage&) {}));
}
