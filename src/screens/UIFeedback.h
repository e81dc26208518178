#pragma once
// The feedback dialog: a free-text comment sent as the analytics event "Feedback".

#include "ui/UIBase.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class UIFeedback : public UIBase {
public:
    void OnSubmit();
    void OnClose();

    static constexpr const char* FeedbackEvent = "Feedback";

protected:
    void OnCreateUI() override;
    void OnOpenUI() override;
    void OnCloseUI() override {}
    void Start() override;

private:
    engine::Text* txtTitle = nullptr;
    engine::Button* btnClose = nullptr;
    engine::InputField* inputComment = nullptr;
    engine::Button* btnSubmit = nullptr;
    engine::Text* txtSubmit = nullptr;
};

