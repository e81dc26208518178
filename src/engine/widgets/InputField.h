#pragma once
// A single-line input field: a placeholder while empty, keyboard text input while
// selected (a press selects it), a blinking caret, a selection made by dragging,
// shift+arrows or ctrl+A, and cut, copy and paste. Long text scrolls to keep the caret
// in view.
//
// Template settings: Selectable's, plus "textComponent", "placeholder" (node paths),
// "text", "characterLimit" (0: none), "contentType" ("Standard", "IntegerNumber",
// "DecimalNumber", "Alphanumeric", "EmailAddress", "Password"), "readOnly",
// "caretColor", "selectionColor", "caretBlinkRate", "caretWidth".

#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/WidgetEvent.h"

namespace engine {

class CustomMesh;
class Mesh;
class Graphic;
class Text;

class InputField : public Selectable, public DragHandler, public TextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Password };

    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    Color caretColor{0.2f, 0.2f, 0.25f, 1};
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 2;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);  // filtered and limited; notifies on change
    void SetTextWithoutNotify(std::string_view text);
    WidgetEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    WidgetEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    Text* TextComponent() const { return text_component_.Get(); }
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();    // selects it, as a press does
    void DeactivateInputField();  // ends editing

    // Caret and selection in characters (code points); anchor == caret means no selection.
    int CaretPosition() const { return caret_; }
    int SelectionAnchor() const { return anchor_; }
    void SetSelection(int anchor, int caret);
    std::string SelectedText() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnTextInput(const char* utf8) override;
    bool OnKeyDown(int key, int modifiers) override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    bool SelectOnPress() const override { return true; }
    void Update() override;
    void OnDisable() override;

private:
    void Insert(std::string_view utf8);
    void DeleteSelection();
    bool Accepts(uint32_t codepoint, int at) const;
    int Length() const;
    void Changed();
    void Refresh();
    void EnsureCaret();
    int CaretAt(Vec2 screen) const;
    void BuildCaret(Mesh& mesh, Rect rect);

    std::string text_;
    Ref<Text> text_component_;
    Ref<Graphic> placeholder_;
    Ref<CustomMesh> caretGraphic_;
    int caret_ = 0, anchor_ = 0;
    bool focused_ = false;
    float blink_ = 0;
    float scroll_ = 0, textBaseX_ = 0;
    bool baseKnown_ = false;
    WidgetEvent<const std::string&> onValueChanged_, onEndEdit_;
};

}  // namespace engine
