#pragma once
// A headless engine for one test, with a quiet console and the log lines written meanwhile.

#include <gtest/gtest.h>

#include "../LogCapture.h"
#include "engine/Engine.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    testsupport::LogCapture log;
    engine::Engine engine{engine::EngineOptions{.headless = true, .frameStep = 0.02, .fixedStep = 0.02}};
    engine::Scene& scene = engine.GetScene();
};

}  // namespace enginetest
