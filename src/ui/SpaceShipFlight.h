#pragma once
// Moves a bonus ship across its screen now and then: it waits off screen at its template
// position, and after `firstSeconds` of being shown, then every `everySeconds`, crosses
// along `path` (local positions in its parent, the last one off the other side) in
// `crossingSeconds`, and is back at its start. The wait holds while `mayCross` says no
// (its screen covered). A tap on the ship is its owner's; whoever stops the ship's tweens
// ends the crossing, and the ship waits again from the start.
//
// While it waits the ship is folded to nothing, so a window wider than the stage never shows
// it parked. The crossing is one tween made by `move`: a Catmull-Rom path through the waypoints by
// default; a curve of another kind can take its place.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

class SpaceShipFlight : public engine::Component {
public:
    using Move = std::function<engine::Tween(engine::Node& ship, const std::vector<engine::Vec3>& path, float seconds)>;

    float firstSeconds = 60;
    float everySeconds = 180;
    float crossingSeconds = 9;
    std::vector<engine::Vec3> path;
    std::function<bool()> mayCross;
    Move move;

    bool Crossing() const { return crossing_; }
    float SecondsToNext() const { return wait_; }
    engine::Vec3 StartPosition() const { return start_; }
    // Starts a crossing now (tests, screenshots); nothing while one is under way.
    void CrossNow();
    // Stops a crossing under way: the ship is back at its start and waits `everySeconds`.
    void EndCrossing();

    static engine::Tween AlongPath(engine::Node& ship, const std::vector<engine::Vec3>& path, float seconds);
    // An arc to the path's last point, bending to a random side as the curved flights do.
    static engine::Tween Arc(engine::Node& ship, const std::vector<engine::Vec3>& path, float seconds);

    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Park();

    engine::Vec3 start_;
    engine::Vec3 scale_{1, 1, 1};
    float wait_ = 0;
    bool crossing_ = false;
    engine::Tween tween_;
};
