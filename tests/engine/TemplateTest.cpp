/*
 * Checks that JSON templates become node trees whose components are configured before they awake.
 * Parse or Load yields a template, Instantiate builds its nodes, and each component reads its
 * settings through a SettingsReader that resolves node paths and logs bad values. Copying a live
 * node goes back to the part of the template it was made from, so its settings are read again for
 * the new nodes. Broken templates yield nothing, whereas a bad setting or an unknown class costs
 * only that item.
 */
#include "../TempFolder.h"
#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scene.h"
#include "engine/SettingsReader.h"
#include "engine/Template.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Kept outside the component because Awake runs inside Instantiate, before a test can get hold of
// the panel. The fixture empties it for each test.
std::vector<std::string> awakeSaw;

class Panel : public Component {
public:
    float aniTime = 0;
    Node* content = nullptr;
    Color color;
    // Sets a default before reading, so a missing or unusable AniTime leaves 0.3 rather than the 0
    // of a new panel. FindNode gives null when the path leads nowhere, and a bad color leaves the
    // field as it was.
    void Configure(const nlohmann::json& s, const TemplateContext& c) override {
        SettingsReader read(s, c, GetNode(), "Panel");
        aniTime = 0.3f;
        read.Read("AniTime", aniTime);
        content = read.FindNode("Content");
        read.Read("color", color);
    }

protected:
    // Records which node Configure had found by now; "none" would mean that Awake came too early
    // or that the path was wrong.
    void Awake() override { awakeSaw.push_back(content ? content->Name() : "none"); }
};

// The Content path starts below the template's root, so it is "BG/Content" without "UIPanel". That
// node is inactive on purpose: the lookup has to find it all the same.
constexpr const char* kPanel = R"({
  "name": "UIPanel", "sizeDelta": [300, 200], "anchoredPosition": [5, 6], "scale": [2, 2, 1],
  "components": [ { "type": "Panel", "AniTime": 0.5, "Content": "BG/Content", "color": [1, 0, 0, 0.5] } ],
  "children": [ { "name": "BG", "children": [ { "name": "Content", "active": false } ] } ]
})";

class Templates : public EngineTest {
protected:
    Templates() {
        ComponentRegistry::Register<Panel>("Panel");
        awakeSaw.clear();
    }
};

}  // namespace

TEST_F(Templates, BuildsConfiguresThenActivates) {
    auto t = Template::Parse(kPanel, "test/UIPanel");
    ASSERT_TRUE(t);
    Node* parent = scene.CreateNode("Canvas");
    Node* n = t->Instantiate(parent);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Name(), "UIPanel");
    EXPECT_EQ(n->Parent(), parent);
    EXPECT_EQ(n->rect.sizeDelta, (Vec2{300, 200}));
    EXPECT_EQ(n->LocalScale(), (Vec3{2, 2, 1}));
    auto* panel = n->GetComponent<Panel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ClassName(), "Panel");
    // Lookup by registered name and lookup by C++ type must lead to the same component.
    EXPECT_EQ(n->GetComponent("Panel"), panel);
    EXPECT_FLOAT_EQ(panel->aniTime, 0.5f);
    EXPECT_EQ(panel->content, n->Find("BG/Content"));
    EXPECT_FALSE(panel->content->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->color.a, 0.5f);
    EXPECT_EQ(awakeSaw, (std::vector<std::string>{"Content"}));  // Awake came after Configure
}

TEST_F(Templates, CopiesOfATemplateNodeAreIndependent) {
    auto t = Template::Parse(kPanel, "test/UIPanel");
    // Placed away from the position in the template, so the comparison below shows that a copy
    // takes the place of its source node, not the one written in the JSON.
    Node* a = t->Instantiate(nullptr, {100, 50, 0}, 30);
    Node* b = Instantiate(*a, nullptr);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->Name(), "UIPanel");
    EXPECT_EQ(b->Position(), a->Position());
    EXPECT_FLOAT_EQ(a->Rotation(), 30);
    EXPECT_NE(b->GetComponent<Panel>(), a->GetComponent<Panel>());
}

// A list entry kept inside a screen's template: its copies are made from that part of the
// template, and a setting naming a node inside the entry finds the copy's own node.
TEST_F(Templates, CopiesOfANodeInsideATemplateComeFromItsPart) {
    // Both Content paths are written from the root of the whole template, although the components
    // sit two levels down.
    auto t = Template::Parse(R"({"name": "UIList", "children": [{"name": "List", "children": [
        {"name": "Item", "components": [{"type": "Panel", "Content": "List/Item/Label"}],
         "children": [{"name": "Label"}]},
        {"name": "Stray", "components": [{"type": "Panel", "Content": "List/Item"}]}]}]})",
                             "test/UIList");
    Node* screen = t->Instantiate(nullptr);
    Node* list = screen->Find("List");
    // The copy goes into the same list as the original, so following "List/Item/Label" from the
    // screen's root could find the original's Label. The part of the path that leads to the copied
    // node has to be taken off first, leaving "Label".
    Node* copy = Instantiate(*list->Find("Item"), list);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Parent(), list);
    EXPECT_EQ(copy->GetComponent<Panel>()->content, copy->Find("Label"));
    // The first copy must itself remember which template part it came from, or its own copy would
    // have no settings to read.
    Node* again = Instantiate(*copy, list);  // a copy of a copy
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetComponent<Panel>()->content, again->Find("Label"));
    // Checked before the stray entry is copied, since that copy logs an error on purpose.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A part's setting naming a node outside the part finds nothing, and says so.
    Node* stray = Instantiate(*list->Find("Stray"), list);
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->GetComponent<Panel>()->content, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Content\""));
}

TEST_F(Templates, BadInputLogsOneErrorAndYieldsNothing) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"name": "X", "children": {}})", "children: expected an array"},
        {R"({"name": "X", "components": [ {"AniTime": 1} ]})", "\"type\""},
        {R"({"name": 5})", "name: expected a text"},
    };
    int errors = 0;
    for (auto& c : cases) {
        EXPECT_FALSE(Template::Parse(c.text, "Prefabs/Bad")) << c.text;
        // The log is not cleared between cases, so the running count proves exactly one error for
        // each bad text.
        EXPECT_EQ(log.Count(LogLevel::Error), ++errors) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault)) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Prefabs/Bad\"")) << c.text;
    }
}

TEST_F(Templates, UnknownClassAndBadSettingAreLoggedButTheTreeIsBuilt) {
    auto t = Template::Parse(R"({"name": "X", "components": [ {"type": "NoSuchThing"}, {"type": "Panel", "AniTime": "slow"} ]})",
                             "Prefabs/X");
    // The unknown class is skipped and the Panel after it is still added, with its default of 0.3
    // because "slow" is not a number.
    Node* n = t->Instantiate(nullptr);
    ASSERT_TRUE(n);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown component class \"NoSuchThing\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"AniTime\""));
    EXPECT_FLOAT_EQ(n->GetComponent<Panel>()->aniTime, 0.3f);
}

TEST_F(Templates, EachBadSettingLogsTheTemplateTheNodeAndTheKey) {
    auto t = Template::Parse(R"({"name": "Y", "children": [ {"name": "BG", "components": [
        {"type": "Panel", "AniTime": "slow", "Content": "BG/Nothing", "color": "red"} ]} ]})",
                             "Prefabs/Y");
    Node* n = t->Instantiate(nullptr);
    ASSERT_TRUE(n);
    // One error for each setting: a failed read does not stop the reads after it.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // The message names the template, the component class, the node's path from the template's
    // root, then the key with the refused value.
    for (const char* key : {"\"AniTime\" is \"slow\"", "\"Content\" is \"BG/Nothing\"", "\"color\" is \"red\""})
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Template: \"Prefabs/Y\" Panel on \"Y/BG\": ") + key)) << key;
    auto* panel = n->Find("BG")->GetComponent<Panel>();
    EXPECT_FLOAT_EQ(panel->aniTime, 0.3f);  // the fields keep their values
    EXPECT_EQ(panel->content, nullptr);
}

TEST_F(Templates, LoadsFromResourcesByPathAndReportsMissingOnes) {
    testsupport::TempFolder folder("morvanta-tpl");
    // Load is given only "Prefabs/UI/UIPanel"; the Resources folder and the .json ending are added
    // to it under the assets path.
    folder.Write("Resources/Prefabs/UI/UIPanel.json", kPanel);
    auto saved = Application::AssetsPath();
    Application::SetAssetsPath(folder.Path());
    // Templates are cached by path in static state, so one loaded earlier from another folder
    // could otherwise answer here.
    Template::ClearCache();
    auto t = Template::Load("Prefabs/UI/UIPanel");
    EXPECT_TRUE(t);
    EXPECT_EQ(Template::Load("Prefabs/UI/UIPanel"), t);  // cached
    EXPECT_FALSE(Template::Load("Prefabs/UI/UINothing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Prefabs/UI/UINothing\""));
    Application::SetAssetsPath(saved);
    // Cleared again once the path is restored, so later tests do not get a template from the
    // deleted folder.
    Template::ClearCache();
}
