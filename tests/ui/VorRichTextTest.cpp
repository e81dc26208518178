// Rich text links: where each link lies among the drawn characters, the boxes its
// characters cover after layout, and clicks that open only web addresses.

#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "../engine/presentation/PresentationFixture.h"
#include "engine/Application.h"
#include "ui/VorRichText.h"

using namespace engine;

namespace {

struct Expected {
    int start, end;
    std::string name;
};

std::vector<Expected> Parse(std::string_view text) {
    std::vector<LinkInfo> links;
    size_t n = VorRichText::ParseLinks(text, links);
    std::vector<Expected> out;
    for (size_t i = 0; i < n; ++i) out.push_back({links[i].StartIndex, links[i].EndIndex, links[i].Name});
    return out;
}

bool operator==(const Expected& a, const Expected& b) {
    return a.start == b.start && a.end == b.end && a.name == b.name;
}

void PrintTo(const Expected& e, std::ostream* os) { *os << "{" << e.start << ", " << e.end << ", " << e.name << "}"; }

}  // namespace

TEST(VorRichTextLinks, LinksAreCountedInDrawnCharacters) {
    struct Case {
        const char* text;
        std::vector<Expected> links;
    };
    const Case cases[] = {
        {"word abc <a href=T>hello</a> and more", {{7, 12, "T"}}},
        // A colour inside the link: only its inner word counts.
        {"ab <a href=U><color=#ff0000>word</color></a>!", {{2, 6, "U"}}},
        // The second link counts the first one's shown text without its spaces.
        {"<a href=A>x y</a> then <a href=B>z</a>", {{0, 3, "A"}, {6, 7, "B"}}},
        {"line one\nline <a href=https://x.example>two</a>", {{11, 14, "https://x.example"}}},
        // Markup before a link draws nothing, so it is not counted.
        {"<b>Hi</b> <color=#00ff00>you</color> <a href=T>x</a>", {{5, 6, "T"}}},
        {"no links here", {}},
        {"<a href=a b>x</a> <a href=>y</a>", {}},  // a target with a space, an empty target
        {"<a href=T>never closed", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.links) << c.text;
}

namespace engine::test {

class RichText : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        Application::SetHeadless(true);  // logs instead of starting a browser
        canvas = MakeCanvas();
    }
    VorRichText* Make(std::string_view text, Vec2 size) {
        Node* node = Child(canvas, "Rich", {0, 0}, size);
        auto* rich = node->AddComponent<VorRichText>();
        rich->showTestBound = false;
        rich->MutableSettings().fontSize = 28;
        rich->SetText(text);
        Step();
        return rich;
    }
    Node* canvas = nullptr;
    testsupport::LogCapture log;
};

TEST_F(RichText, AWrappedLinkHasABoxPerLineAndEitherOpensIt) {
    VorRichText* rich = Make("Read the <a href=https://kelvra.example/rules>full rules of the game</a> today", {220, 300});
    ASSERT_EQ(rich->Links().size(), 1u);
    const LinkInfo& link = rich->Links()[0];
    ASSERT_GE(link.BoxList.size(), 2u);
    EXPECT_GT(link.BoxList[0].y, link.BoxList[1].y);  // the second line lies below
    for (const Rect& box : link.BoxList) {
        log.Messages();
        EXPECT_TRUE(rich->ClickLocal({box.x + box.width / 2, box.y + box.height / 2}));
    }
    int opened = 0;
    for (auto& m : log.Messages()) opened += m.text.find("would open \"https://kelvra.example/rules\"") != std::string::npos;
    EXPECT_EQ(opened, int(link.BoxList.size()));
    EXPECT_FALSE(rich->ClickLocal({-109, -149}));  // a corner far from the link
}

TEST_F(RichText, OnlyWebAddressesOpenAndCutOffLinksHaveNoBox) {
    VorRichText* rich = Make("<a href=javascript:alert(1)>run</a> <a href=file:///etc/passwd>file</a>", {600, 100});
    ASSERT_EQ(rich->Links().size(), 2u);
    for (const LinkInfo& link : rich->Links()) {
        ASSERT_EQ(link.BoxList.size(), 1u);
        const Rect& box = link.BoxList[0];
        rich->ClickLocal({box.x + box.width / 2, box.y + box.height / 2});
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused to open \"javascript:alert(1)\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused to open \"file:///etc/passwd\""));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "would open"));

    // One line fits; the link on the third is cut off by the widget's height.
    VorRichText* cut = Make("first\nsecond\n<a href=https://x.example>third</a>", {400, 40});
    ASSERT_EQ(cut->Links().size(), 1u);
    EXPECT_TRUE(cut->Links()[0].BoxList.empty());
}

TEST_F(RichText, AClickOnTheScreenReachesTheLinkUnderIt) {
    VorRichText* rich = Make("<a href=https://kelvra.example/help>Help</a>", {300, 60});
    ASSERT_EQ(rich->Links().size(), 1u);
    const Rect box = rich->Links()[0].BoxList.at(0);
    presentation_->Tap(rich->GetNode());  // at the node's centre: no link there
    Step(2);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "would open"));
    PointerEventData e;
    e.position = Screen({box.x + box.width / 2, box.y + box.height / 2});
    rich->OnPointerClick(e);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "would open \"https://kelvra.example/help\""));
}

TEST_F(RichText, TestBoundsAreDrawnOverTheLinksWhenAsked) {
    Node* node = Child(canvas, "Rich", {0, 0}, {400, 60});
    auto* rich = node->AddComponent<VorRichText>();
    rich->SetText("See <a href=https://x.example>this</a> and <a href=https://y.example>that</a>");
    rich->LayoutNow();
    Step();
    std::vector<std::string> names;
    for (auto& child : node->Children()) names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"GOBoundBox[https://x.example]", "GOBoundBox[https://y.example]"}));
}

}  // namespace engine::test
