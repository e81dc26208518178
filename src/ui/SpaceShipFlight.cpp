/*
 * Alternates between waiting and crossing. While waiting, Update counts wait_ down and calls
 * CrossNow at zero; while crossing, it watches the tween and calls EndCrossing once that is no
 * longer active. EndCrossing sets the next wait and parks the ship, whose place and scale come
 * from what Awake recorded.
 */
#include "ui/SpaceShipFlight.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SettingsReader.h"
#include "engine/Time.h"
#include "ui/Besizer.h"

void SpaceShipFlight::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    engine::SettingsReader read(settings, context, GetNode(), "SpaceShipFlight");
    read.Read("firstSeconds", firstSeconds);
    read.Read("everySeconds", everySeconds);
    read.Read("crossingSeconds", crossingSeconds);
    const nlohmann::json* points = read.Find("path");
    if (!points) return;
    std::vector<engine::Vec3> parsed;
    // The points are collected aside and taken over only if all of them are good, so one bad point
    // keeps the earlier path. An empty list counts as bad.
    bool good = points->is_array() && !points->empty();
    for (const auto& point : good ? *points : nlohmann::json::array()) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            good = false;
            break;
        }
        parsed.push_back({point[0].get<float>(), point[1].get<float>(), 0});
    }
    if (good) path = std::move(parsed);
    else read.Bad("path", "a list of [x, y] points");
}

void SpaceShipFlight::Awake() {
    // Position and scale must be recorded before Park sets the scale to zero, or CrossNow would
    // have no size to restore.
    start_ = GetNode().LocalPosition();
    scale_ = GetNode().LocalScale();
    wait_ = firstSeconds;
    if (!move) move = AlongPath;
    Park();
}

// Waiting, the ship is folded away at its start: off the stage, but a window wider than the
// stage would show it there.
void SpaceShipFlight::Park() {
    GetNode().SetLocalPosition(start_);
    GetNode().SetLocalScale({0, 0, 0});
}

engine::Tween SpaceShipFlight::AlongPath(engine::Node& ship, const std::vector<engine::Vec3>& path, float seconds) {
    return engine::Tween::LocalPath(&ship, path, seconds).SetEase(engine::Ease::Linear);
}

engine::Tween SpaceShipFlight::Arc(engine::Node& ship, const std::vector<engine::Vec3>& path, float seconds) {
    const engine::Node* parent = ship.Parent();
    // Path points are local to the parent, so the last one is converted by the parent's transform;
    // without a parent it is used as it is. The path must not be empty, which CrossNow checks
    // before calling `move`.
    const engine::Vec3 end = parent ? parent->TransformPoint(path.back()) : path.back();
    const bool side = engine::Random::Shared().Range(0, 2) == 1;
    return Besizer().DoBezierMov(&ship, end, seconds, side).SetEase(engine::Ease::Linear);
}

void SpaceShipFlight::Update() {
    if (crossing_) {
        if (!tween_.IsActive()) EndCrossing();  // arrived, or its tweens were stopped by a tap
        return;
    }
    // Leaving before the subtraction freezes the wait where it is, so it goes on from there later.
    if (mayCross && !mayCross()) return;
    wait_ -= static_cast<float>(engine::Time::DeltaTime());
    // The wake-up time is the wait divided by the time scale: 10 seconds left at scale 2 ask for
    // 5. The floor of 0.01 prevents a division by zero when time stands still.
    if (wait_ <= 0) CrossNow();
    else engine::Engine::WakeWithin(wait_ / std::max(engine::Time::TimeScale(), 0.01f));  // a resting loop leaves on time
}

void SpaceShipFlight::CrossNow() {
    if (crossing_) return;
    if (path.empty()) {
        engine::Log::Warning("SpaceShipFlight on \"{}\": no path; the ship stays where it is", GetNode().Name());
        // Starting a full wait keeps the warning from being logged again on the next frame.
        wait_ = everySeconds;
        return;
    }
    GetNode().SetLocalPosition(start_);
    GetNode().SetLocalScale(scale_);
    crossing_ = true;
    tween_ = move(GetNode(), path, crossingSeconds);
}

void SpaceShipFlight::EndCrossing() {
    // OnDisable can come here in mid-flight, and a tween left running would move the ship away
    // from where Park puts it.
    tween_.Kill();
    crossing_ = false;
    wait_ = everySeconds;
    Park();
}

void SpaceShipFlight::OnDisable() {
    // A screen that goes away takes its ship back to the start, to wait a whole round.
    if (crossing_) EndCrossing();
}
