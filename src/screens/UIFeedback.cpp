/*
 * Takes a typed comment and sends it as an event. OnCreateUI finds the widgets, Start binds the
 * two buttons, and both buttons end in DoCloseUI; only submitting sends anything.
 */
#include "screens/UIFeedback.h"

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "sdk/VoreloApp.h"
#include "ui/GameSound.h"
#include "ui/FindWidget.h"

void UIFeedback::OnCreateUI() {
    engine::Node& self = GetNode();
    txtTitle = FindWidget<engine::Text>(self, "BG/bgTitle/txtTitle");
    btnClose = FindWidget<engine::Button>(self, "BG/btnClose");
    inputComment = FindWidget<engine::InputField>(self, "BG/inputComment");
    btnSubmit = FindWidget<engine::Button>(self, "BG/btnSubmit");
    txtSubmit = FindWidget<engine::Text>(self, "BG/btnSubmit/txtSubmit");
}

void UIFeedback::Start() {
    if (btnClose) btnClose->onClick().AddListener([this] { OnClose(); });
    if (btnSubmit) btnSubmit->onClick().AddListener([this] { OnSubmit(); });
}

void UIFeedback::OnOpenUI() {
    // Neither way of closing clears the field, so the last comment is removed when the dialog
    // opens again.
    if (inputComment) inputComment->SetText("");
}

void UIFeedback::OnClose() {
    GameSound::PlayButtonSound();
    DoCloseUI();
}

void UIFeedback::OnSubmit() {
    GameSound::PlayButtonSound();
    // An empty comment is sent like any other, and a missing input field sends an empty string.
    VoreloSDK::VoreloApp::CustomEvent(FeedbackEvent, inputComment ? inputComment->GetText() : std::string());
    DoCloseUI();
}

