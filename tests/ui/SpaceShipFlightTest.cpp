// The bonus ship's crossings: the first wait, the path, the way back to the start, the wait
// held while its screen is covered, a crossing ended by a tap, and the template settings.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "ui/SpaceShipFlight.h"

namespace screentest {
namespace {

class ShipFlight : public ScreenFixture {
protected:
    // Builds a ship that waits 2 seconds, then 5 between rounds, and crosses in 1 second from
    // (-500, 200) through (0, 250) to (500, 200). The callback reads covered_ through the fixture
    // each time it is asked, so a test can cover or uncover the screen later by setting the flag.
    SpaceShipFlight& Ship(bool covered = false) {
        WriteTemplate("TestShip", R"({"name": "TestShip", "anchoredPosition": [-500, 200], "components": [
            {"type": "SpaceShipFlight", "firstSeconds": 2, "everySeconds": 5, "crossingSeconds": 1,
             "path": [[0, 250], [500, 200]]}]})");
        auto tmpl = engine::Template::Load("Prefabs/UI/TestShip");
        engine::Node* node = tmpl ? tmpl->Instantiate(&Manager().GetNode()) : nullptr;
        EXPECT_NE(node, nullptr);
        auto* flight = node->GetComponent<SpaceShipFlight>();
        covered_ = covered;
        flight->mayCross = [this] { return !covered_; };
        return *flight;
    }
    static float X(SpaceShipFlight& ship) { return ship.GetNode().LocalPosition().x; }
    bool covered_ = false;
};

TEST_F(ShipFlight, WaitsThenCrossesAlongItsPathAndIsBackAtTheStartForTheNextRound) {
    SpaceShipFlight& ship = Ship();
    EXPECT_EQ(ship.StartPosition(), (engine::Vec3{-500, 200, 0}));
    // Just short of the 2 second first wait; the next 0.2 seconds carry the ship about 0.1 into
    // its crossing.
    Seconds(1.9);
    EXPECT_FALSE(ship.Crossing());
    EXPECT_FLOAT_EQ(X(ship), -500);
    EXPECT_EQ(ship.GetNode().LocalScale(), (engine::Vec3{0, 0, 0})) << "folded away while it waits";
    Seconds(0.2);
    EXPECT_TRUE(ship.Crossing());
    EXPECT_EQ(ship.GetNode().LocalScale(), (engine::Vec3{1, 1, 1}));
    Seconds(0.5);
    // About 0.6 of the way through, an even pace would put x near 100; the wide bounds leave room
    // for easing and frame rounding.
    EXPECT_GT(X(ship), -200) << "on its way";
    EXPECT_LT(X(ship), 300);
    Seconds(0.6);
    EXPECT_FALSE(ship.Crossing());
    EXPECT_EQ(ship.GetNode().LocalPosition(), ship.StartPosition());
    EXPECT_EQ(ship.GetNode().LocalScale(), (engine::Vec3{0, 0, 0})) << "and folded away again";
    // The crossing ended near 3.0 seconds and the time is now 3.2, so about 4.8 of the new wait is
    // left, hence the wide tolerance.
    EXPECT_NEAR(ship.SecondsToNext(), 5, 0.25);
    // This reaches 7.9 seconds, just before the next start at about 8.0, and the last step goes to
    // 8.2.
    Seconds(4.7);
    EXPECT_FALSE(ship.Crossing());
    Seconds(0.3);
    EXPECT_TRUE(ship.Crossing()) << "every five seconds after that";
}

TEST_F(ShipFlight, TheWaitHoldsWhileItsScreenIsCoveredAndATapEndsTheCrossing) {
    SpaceShipFlight& ship = Ship(true);
    Seconds(5);
    EXPECT_FALSE(ship.Crossing());
    // Five covered seconds are longer than the whole first wait, yet all 2 seconds remain: the
    // countdown stands still, and does not merely delay the start.
    EXPECT_NEAR(ship.SecondsToNext(), 2, 0.01);
    covered_ = false;
    Seconds(2.1);
    ASSERT_TRUE(ship.Crossing());
    engine::Tween::Kill(&ship.GetNode());  // what the ship's tap does
    // The ship gets one frame to find its tween gone, return to the start and begin the full 5
    // second wait.
    Frames(1);
    EXPECT_FALSE(ship.Crossing());
    EXPECT_EQ(ship.GetNode().LocalPosition(), ship.StartPosition());
    EXPECT_NEAR(ship.SecondsToNext(), 5, 0.05);
    ship.GetNode().SetActive(false);
    ship.GetNode().SetActive(true);
    // Starts a crossing at once, with nearly the whole wait still to run.
    ship.CrossNow();
    ship.GetNode().SetActive(false);
    // No frame is stepped after the node is switched off, so the return has to happen within the
    // deactivation itself.
    EXPECT_FALSE(ship.Crossing()) << "a hidden screen takes its ship back";
    EXPECT_EQ(ship.GetNode().LocalPosition(), ship.StartPosition());
}

// The arc reaches the path's last point, and on its way leaves the straight line to it (the
// bend turns about an axis in the screen's plane, so part of it is depth).
TEST_F(ShipFlight, AnArcEndsAtThePathsLastPointAfterBendingAwayFromTheStraightLine) {
    SpaceShipFlight& ship = Ship();
    // Set on the live component after the template is loaded, so it must come before CrossNow
    // starts the movement.
    ship.move = SpaceShipFlight::Arc;
    ship.CrossNow();
    float furthest = 0;
    // Nine samples cover the first 0.9 of the 1 second crossing, so the ship is still under way
    // after the loop and the further 0.2 takes it past the end.
    for (int i = 0; i < 9; ++i) {
        Seconds(0.1);
        const engine::Vec3 at = ship.GetNode().LocalPosition();
        const float straightY = 200;  // from (-500, 200) to (500, 200)
        // The straight line keeps y at 200 and z at 0, so the distance from it needs only those
        // two parts; x is progress along the line.
        furthest = std::max(furthest, std::hypot(at.y - straightY, at.z));
    }
    EXPECT_GT(furthest, 5.0f) << "bends";
    EXPECT_TRUE(ship.Crossing());
    Seconds(0.2);
    EXPECT_FALSE(ship.Crossing()) << "arrived";
    EXPECT_EQ(ship.GetNode().LocalPosition(), ship.StartPosition()) << "and back at the start to wait";
}

TEST_F(ShipFlight, AMalformedPathIsLoggedAndTheShipStaysPut) {
    // The second point has one number instead of two. The good first point is not kept either: the
    // whole path ends up empty, and the error is logged by the time the node is instantiated.
    WriteTemplate("TestShip", R"({"name": "TestShip", "components": [
        {"type": "SpaceShipFlight", "firstSeconds": 0.1, "path": [[0, 250], [500]]}]})");
    auto tmpl = engine::Template::Load("Prefabs/UI/TestShip");
    engine::Node* node = tmpl->Instantiate(&Manager().GetNode());
    auto* ship = node->GetComponent<SpaceShipFlight>();
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "\"path\""), 1);
    EXPECT_TRUE(ship->path.empty());
    // Well past the 0.1 second wait, so the ship has come due to cross; with no path it warns once
    // and stays where it is.
    Seconds(0.5);
    EXPECT_FALSE(ship->Crossing());
    EXPECT_EQ(CountLogs(engine::LogLevel::Warning, "no path"), 1);
}

}  // namespace
}  // namespace screentest
