// Input field editing: typing at the caret, selections, keys, content types, limits,
// the placeholder and the events.

#include <SDL.h>

#include "PresentationFixture.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"

namespace engine::test {
namespace {

// Drives an input field the way a player does, through simulated taps, text input and key presses,
// and checks the resulting text, caret, selection and events. SetUp builds one field with a text
// child that shows the value and a placeholder child, and hooks listeners that append to changes
// and ended. Type and Key send input to the event system, not to the field, so a field that is not
// focused receives nothing. Tests must therefore tap the field or call ActivateInputField before
// typing.
class InputFieldTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        Node* canvas = MakeCanvas();
        node = Child(canvas, "field", {0, 0}, {300, 60});
        node->AddComponent<Image>();
        Node* hint = node->AddChild("Placeholder");
        hint->rect.sizeDelta = {280, 60};
        placeholder = hint->AddComponent<Text>();
        placeholder->SetText("Your e-mail");
        Node* value = node->AddChild("Text");
        value->rect.sizeDelta = {280, 60};
        text = value->AddComponent<Text>();
        field = node->AddComponent<InputField>();
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        field->onValueChanged().AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit().AddListener([this](const std::string& v) { ended.push_back(v); });
        Step();
    }
    void Type(const char* utf8) { Events().TextInput(utf8); }
    void Key(int key, int mods = 0) { Events().KeyDown(key, mods); }

    Node* node = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    InputField* field = nullptr;
    // Values passed to onValueChanged and onEndEdit, in order of arrival. Comparing ended with a
    // one-element list also proves that the event fired just once.
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, ATapFocusesItAndTypingGoesInAtTheCaret) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->GetText(), "");
    Events().Tap(Screen({0, 0}));
    ASSERT_TRUE(field->IsFocused());
    Type("helo");
    // Moves the caret from 4 to 3, so the next letter goes between "hel" and "o" and leaves the
    // caret at 4.
    Key(SDLK_LEFT);
    Type("l");
    EXPECT_EQ(field->GetText(), "hello");
    EXPECT_EQ(field->CaretPosition(), 4);
    EXPECT_EQ(text->GetText(), "hello");
    EXPECT_FALSE(placeholder->GetNode().ActiveSelf());
    EXPECT_EQ(changes.back(), "hello");
    // Home and Delete remove the first letter, giving "ello"; End and Backspace then remove the
    // last, giving "ell".
    Key(SDLK_HOME);
    Key(SDLK_DELETE);
    Key(SDLK_END);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->GetText(), "ell");
    Key(SDLK_RETURN);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ell"}));
}

TEST_F(InputFieldTest, SelectionsAreReplacedDeletedAndCopied) {
    field->ActivateInputField();
    Type("player@morvanta.io");
    Key(SDLK_a, KMOD_CTRL);
    EXPECT_EQ(field->SelectedText(), "player@morvanta.io");
    Key(SDLK_LEFT);  // collapses to the start
    EXPECT_EQ(field->CaretPosition(), 0);
    // Shift keeps the selection's start at 0 while the caret moves right, so six presses select
    // "player". Typing then replaces the whole selection.
    for (int i = 0; i < 6; ++i) Key(SDLK_RIGHT, KMOD_SHIFT);
    EXPECT_EQ(field->SelectedText(), "player");
    Type("me");
    EXPECT_EQ(field->GetText(), "me@morvanta.io");
    // The end index is exclusive: 3 is the "m" after the @ and 12 is the "i" of "io", which stays.
    field->SetSelection(3, 12);  // "morvanta."
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->GetText(), "me@io");
    field->SetSelection(0, 2);
    Key(SDLK_c, KMOD_CTRL);
    // An empty selection is just a caret. At 5, the end of "me@io", the paste inserts without
    // replacing anything.
    field->SetSelection(5, 5);
    Key(SDLK_v, KMOD_CTRL);
    EXPECT_EQ(field->GetText(), "me@iome");
}

TEST_F(InputFieldTest, ContentTypesAndTheLimitFilterWhatComesIn) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // A minus counts only at the front of an integer, and a decimal keeps its first point only.
    // Standard text keeps multi-byte characters but drops the control character.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a-3.5", "-1235"},
        {InputField::ContentType::DecimalNumber, "1.2.3x", "1.23"},
        {InputField::ContentType::Alphanumeric, "ab c_9!", "abc9"},
        {InputField::ContentType::EmailAddress, "a b@c.d<>", "ab@c.d"},
        {InputField::ContentType::Standard, "中文 ok\x01", "中文 ok"},
    };
    for (const Case& c : cases) {
        field->contentType = c.type;
        // Empties the field between cases, as typing would otherwise add to the text kept from the
        // previous one.
        field->SetTextWithoutNotify("");
        field->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.kept) << c.typed;
    }
    field->contentType = InputField::ContentType::Standard;
    field->characterLimit = 3;
    // The limit also cuts text set from code; the field is still focused from the last case, so
    // the typed "x" reaches it and is refused because it is full.
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
    Type("x");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, PasswordsShowStarsAndNeverCopy) {
    field->contentType = InputField::ContentType::Password;
    field->ActivateInputField();
    Type("secret");
    EXPECT_EQ(text->GetText(), "******");
    // A known clipboard value makes a refused copy visible: it must still be there after
    // select-all and copy.
    SDL_SetClipboardText("before");
    Key(SDLK_a, KMOD_CTRL);
    Key(SDLK_c, KMOD_CTRL);
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "before");
    // SDL allocates the returned string, and the caller must release it with SDL_free.
    SDL_free(clip);
}

TEST_F(InputFieldTest, ATapOnAnotherWidgetEndsTheEdit) {
    field->ActivateInputField();
    Type("x");
    Events().Tap(Screen({0, 400}));  // nothing there: the selection clears
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace engine::test
