/*
 * Helpers for screens whose templates may lack a widget: they test what they were given and then
 * skip the work or fall back, so callers need no checks of their own.
 */
#include "screens/ScreenWidgets.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/UIManager.h"

namespace ScreenWidgets {
namespace {

float AnimationTime() {
    auto* manager = UIManager::Instance();
    return manager ? manager->animatorTime : 0.3f;
}

}  // namespace

void BindClick(engine::Node& root, std::string_view path, std::function<void()> action) {
    auto* button = FindWidget<engine::Button>(root, path);
    if (!button) return;
    button->onClick().AddListener([action = std::move(action)] {
        GameSound::PlayButtonSound();
        action();
    });
}

engine::Tween CountWholeNumber(engine::Node& owner, engine::Text* text, float target, float seconds) {
    if (!text) return {};
    // Read once, before the tween starts rewriting the label. Text that does not begin with a
    // number gives 0, so an empty label counts from 0.
    const float shown = static_cast<float>(std::atoll(text->GetText().c_str()));
    return engine::Tween::To(
        &owner, [shown] { return shown; },
        [text](float v) { text->SetText(std::to_string(static_cast<long long>(std::floor(v)))); }, target, seconds);
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

void PopIn(engine::Node* box) {
    if (!box) return;
    box->SetLocalScale({0, 0, 1});
    engine::Tween::Scale(box, 1.0f, AnimationTime());
}

void PopOutThenHide(engine::Node& screen, engine::Node* box) {
    if (!box) {
        screen.SetActive(false);
        return;
    }
    // The screen can be destroyed while its box is still shrinking, so the callback holds a Ref
    // and asks for the node again instead of keeping the reference.
    engine::Tween::Scale(box, 0.0f, AnimationTime()).OnComplete([ref = screen.Ref()] {
        if (engine::Node* node = ref.Get()) node->SetActive(false);
    });
}

}  // namespace ScreenWidgets
