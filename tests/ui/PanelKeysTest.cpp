// The keys' targets a template declares: paths with "*", a list tried in order past buttons
// hidden or not taking clicks, the top-most panel shown, and a malformed declaration logged.

#include "ScreenFixture.h"
#include "engine/widgets/Button.h"
#include "ui/PanelKeys.h"

namespace screentest {
namespace {

using Keys = ScreenFixture;

// Two panels declare keys here: the root, and Panel, which starts inactive. In the root's "enter"
// list, "*" stands for any child of Items, and the close button comes last as the fallback.
// Panel's "btnBack" is looked up from Panel itself, and its "enter" is a number on purpose, to be
// a malformed target.
constexpr const char* kPopup = R"({"name": "TestScreen", "components": [{"type": "TestScreen"},
    {"type": "PanelKeys", "escape": "BG/btnClose", "enter": ["Items/*/btnGet", "BG/btnClose"]}],
  "children": [
    {"name": "BG", "children": [{"name": "btnClose", "components": [{"type": "Button"}]}]},
    {"name": "Items", "children": [
      {"name": "Item0", "children": [{"name": "btnGet", "components": [{"type": "Button"}]}]},
      {"name": "Item1", "children": [{"name": "btnGet", "components": [{"type": "Button"}]}]}]},
    {"name": "Panel", "active": false, "components": [{"type": "PanelKeys", "escape": "btnBack", "enter": 7}],
     "children": [{"name": "btnBack", "components": [{"type": "Button"}]}]}]})";

TEST_F(Keys, TargetsAreTheFirstUsableButtonOfTheListAndTheLastPanelShownTakesTheKeys) {
    WriteTemplate("TestScreen", kPopup);
    auto* screen = Manager().GetUIComponent<TestScreen>("TestScreen");
    ASSERT_NE(screen, nullptr);
    engine::Node& root = screen->GetNode();
    auto button = [&](const char* path) { return root.Find(path)->GetComponent<engine::Button>(); };
    PanelKeys* own = root.GetComponent<PanelKeys>();
    // The inactive Panel is passed over although it comes later in the tree.
    ASSERT_EQ(PanelKeys::TopPanel(root), own);
    EXPECT_EQ(own->EscapeTarget(), button("BG/btnClose"));
    EXPECT_EQ(own->EnterTarget(), button("Items/Item0/btnGet"));
    // A button that takes no clicks is skipped, and the search moves on to the next match of the
    // same "*" path.
    button("Items/Item0/btnGet")->SetInteractable(false);
    EXPECT_EQ(own->EnterTarget(), button("Items/Item1/btnGet"));
    // Hides the parent, not the button, so a target must be active all the way up.
    root.Find("Items/Item1")->SetActive(false);
    EXPECT_EQ(own->EnterTarget(), button("BG/btnClose")) << "nothing to claim: the list's last";

    engine::Node* panel = root.Find("Panel");
    panel->SetActive(true);
    ASSERT_EQ(PanelKeys::TopPanel(root), panel->GetComponent<PanelKeys>());
    EXPECT_EQ(panel->GetComponent<PanelKeys>()->EscapeTarget(), button("Panel/btnBack"));
    EXPECT_EQ(panel->GetComponent<PanelKeys>()->EnterTarget(), nullptr) << "a malformed target is none";
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "\"enter\" is 7"), 1);
    // Hiding the panel hands the keys back to the root at once, without an engine step.
    panel->SetActive(false);
    EXPECT_EQ(PanelKeys::TopPanel(root), own);
}

}  // namespace
}  // namespace screentest
