/*
 * Edits one line of UTF-8 text through keyboard, pointer and clipboard, and shows it in a Text
 * component with a caret or selection drawn behind it. caret_ and anchor_ count code points, not
 * bytes, and the text between them is the selection. Edits change text_, raise onValueChanged_ if
 * it differs, then call Refresh, which updates the shown text, the scroll and the caret mesh.
 * Focus begins in OnSelect and ends in OnDeselect, which raises onEndEdit_; typing, keys and drags
 * are ignored without it.
 */
#include "engine/widgets/InputField.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/CustomMesh.h"
#include "engine/widgets/RectMask2D.h"
#include "engine/SettingsReader.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetSystem.h"

namespace engine {
namespace {

// Byte offset of the code point with the given index.
size_t ByteOffset(std::string_view s, int index) {
    // Walks from the start, as code points differ in length: in "éa" index 1 is byte 2. An index
    // past the end gives the end of the string.
    size_t i = 0;
    for (int n = 0; n < index && i < s.size(); ++n) NextCodepoint(s, i);
    return i;
}

int CodepointCount(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++n) NextCodepoint(s, i);
    return n;
}

// The lead byte carries the length and the top bits, each later byte six more bits: U+00E9 becomes
// C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool IsAsciiAlnum(uint32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

int InputField::Length() const { return CodepointCount(text_); }

void InputField::SetTextComponent(Text* text) {
    text_component_ = text ? text->SelfRef<Text>() : Ref<Text>();
    // Makes the next Refresh take the new text's own position as the unscrolled one.
    baseKnown_ = false;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder ? placeholder->SelfRef<Graphic>() : Ref<Graphic>();
    Refresh();
}

// Judges one character against the text already in text_, where `at` is the code point index it
// would take. Number types allow a minus only at index 0 and once, and DecimalNumber a single
// point, so callers must add accepted characters to text_ before asking about the next.
bool InputField::Accepts(uint32_t c, int at) const {
    // Control characters, including tab and line breaks, are refused for every content type.
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: return true;
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && at == 0 && text_.find('-') == std::string::npos);
        case ContentType::DecimalNumber:
            if (c == '.') return text_.find('.') == std::string::npos;
            return (c >= '0' && c <= '9') || (c == '-' && at == 0 && text_.find('-') == std::string::npos);
        case ContentType::Alphanumeric: return IsAsciiAlnum(c);
        case ContentType::EmailAddress:
            return IsAsciiAlnum(c) || std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(char(c)) != std::string_view::npos;
    }
    return true;
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    std::string filtered;
    int count = 0;
    std::string saved = std::move(text_);
    // Emptied first because Accepts looks into text_: the new text must be checked against its own
    // beginning, not the old content.
    text_.clear();
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        if (characterLimit > 0 && count >= characterLimit) break;
        // Refused characters are dropped without counting towards the limit: "1-2a3" as an
        // IntegerNumber becomes "123".
        if (!Accepts(cp, count)) continue;
        AppendUtf8(text_, cp);
        ++count;
    }
    // The caret keeps its index where the new text is long enough, and any selection is dropped.
    caret_ = anchor_ = std::min(caret_, count);
    Refresh();
}

void InputField::SetText(std::string_view text) {
    std::string before = text_;
    SetTextWithoutNotify(text);
    // Compared after filtering, so input that leaves the same text raises no event.
    if (text_ != before) onValueChanged_.Invoke(text_);
}

// The anchor is the end that stays put and the caret the end that moves, so either may be the
// larger. Both are clamped to the text.
void InputField::SetSelection(int anchor, int caret) {
    int n = Length();
    anchor_ = std::clamp(anchor, 0, n);
    caret_ = std::clamp(caret, 0, n);
    // Restarting the blink shows the caret at once after each move.
    blink_ = 0;
    Refresh();
}

std::string InputField::SelectedText() const {
    int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    size_t from = ByteOffset(text_, a), to = ByteOffset(text_, b);
    return text_.substr(from, to - from);
}

// Neither notifies nor refreshes: callers do both once their whole edit is done, so replacing a
// selection raises one event instead of two.
void InputField::DeleteSelection() {
    int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    if (a == b) return;
    size_t from = ByteOffset(text_, a), to = ByteOffset(text_, b);
    text_.erase(from, to - from);
    caret_ = anchor_ = a;
}

void InputField::Insert(std::string_view utf8) {
    if (readOnly) return;
    std::string before = text_;
    DeleteSelection();
    // Counted after the selection is gone, so replaced characters free room under the limit. With
    // limit 5, pasting "abcd" over "ell" in "hello" gives "habco".
    int count = Length();
    // One character at a time, so each is judged against the text it joins (one '.', one '-').
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodepoint(utf8, i);
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Accepts(cp, caret_)) continue;
        std::string one;
        AppendUtf8(one, cp);
        text_.insert(ByteOffset(text_, caret_), one);
        ++caret_;
        ++count;
    }
    anchor_ = caret_;
    blink_ = 0;
    // One event for the whole insertion, however many characters it had; none if the text ends up
    // the same.
    if (text_ != before) Changed();
    Refresh();
}

void InputField::Changed() { onValueChanged_.Invoke(text_); }

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (EventSystem* es = EventSystem::Current()) es->SetSelected(&GetNode());
    else {
        // Without an event system the field focuses itself by calling the handler directly.
        BaseEventData e;
        OnSelect(e);
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    EventSystem* es = EventSystem::Current();
    // Clears the selection only if this node holds it; otherwise another node's selection is left
    // alone and just this field's editing ends.
    if (es && es->CurrentSelected() == &GetNode()) {
        es->SetSelected(nullptr);
    } else {
        BaseEventData e;
        OnDeselect(e);
    }
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    // A repeated select must not move the caret or start text input twice.
    if (focused_) return;
    focused_ = true;
    caret_ = anchor_ = Length();
    blink_ = 0;
    // SDL is called only when its video part is running, so the field also works without a window.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    Refresh();
}

void InputField::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    if (!focused_) return;
    // Cleared before the event below, so a listener that deactivates the field again returns early
    // and onEndEdit_ is raised once per edit.
    focused_ = false;
    anchor_ = caret_;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    Refresh();
    onEndEdit_.Invoke(text_);
}

void InputField::OnDisable() {
    // Ends editing before the base class is disabled, so a field switched off while focused still
    // stops text input and reports its end.
    DeactivateInputField();
    Selectable::OnDisable();
}

// Finds the caret index nearest to a screen point. With positions 0, 10, 20 and a local x of 14
// the answer is 1; on a tie the lower index wins. If the point can't be converted, the end of the
// text is used.
int InputField::CaretAt(Vec2 screen) const {
    Text* text = text_component_.Get();
    WidgetSystem* widgets = WidgetSystem::Current();
    Vec2 local;
    if (!text || !widgets || !widgets->ScreenPointToLocal(text->GetNode(), screen, local)) return Length();
    const auto& xs = text->Layout().caretX;
    // caretX has one entry more than the characters it covers, the last being the end of the line.
    int n = std::min(Length(), int(xs.size()) - 1);
    int best = 0;
    for (int i = 1; i <= n; ++i)
        if (std::abs(xs[size_t(i)] - local.x) < std::abs(xs[size_t(best)] - local.x)) best = i;
    return best;
}

void InputField::OnPointerDown(PointerEventData& e) {
    // Taken before the calls below, which may focus the field.
    bool wasFocused = focused_;
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    if (!focused_) ActivateInputField();
    // The layout must match the current text before CaretAt reads its caret positions.
    if (Text* text = text_component_.Get()) text->LayoutNow();
    int at = CaretAt(e.position);
    // The first press selects the field with the caret at the end; later ones place it.
    if (wasFocused) SetSelection(at, at);
}

void InputField::OnDrag(PointerEventData& e) {
    if (!focused_ || e.button != PointerButton::Left) return;
    // The anchor stays where the press put it, so dragging stretches the selection from there.
    SetSelection(anchor_, CaretAt(e.position));
}

void InputField::OnTextInput(const char* utf8) {
    if (focused_ && utf8) Insert(utf8);
}

// Returns true for a key it handled. Plain letters return false, as their text arrives through
// OnTextInput.
bool InputField::OnKeyDown(int key, int modifiers) {
    if (!focused_) return false;
    bool shift = (modifiers & KMOD_SHIFT) != 0;
    bool ctrl = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    int n = Length();
    // With shift the anchor stays and the selection grows or shrinks; without it both ends go to
    // the target.
    auto move = [&](int to) { SetSelection(shift ? anchor_ : std::clamp(to, 0, n), std::clamp(to, 0, n)); };
    bool hasSelection = anchor_ != caret_;
    switch (key) {
        case SDLK_LEFT:
            // An arrow without shift leaves a selection by its near edge and takes no further
            // step: from 2 to 5, left goes to 2 and right to 5.
            if (hasSelection && !shift) move(std::min(anchor_, caret_));
            else move(caret_ - 1);
            return true;
        case SDLK_RIGHT:
            if (hasSelection && !shift) move(std::max(anchor_, caret_));
            else move(caret_ + 1);
            return true;
        case SDLK_HOME: move(0); return true;
        case SDLK_END: move(n); return true;
        case SDLK_BACKSPACE:
        case SDLK_DELETE: {
            if (readOnly) return true;
            // With nothing selected, the neighbouring character is selected first, so one deletion
            // path serves both cases. At the end of the text in that direction the selection stays
            // empty and no event is raised.
            if (!hasSelection) {
                if (key == SDLK_BACKSPACE && caret_ > 0) anchor_ = caret_ - 1;
                else if (key == SDLK_DELETE && caret_ < n) anchor_ = caret_ + 1;
            }
            std::string before = text_;
            DeleteSelection();
            if (text_ != before) Changed();
            blink_ = 0;
            Refresh();
            return true;
        }
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        // Enter and Escape end the edit alike: the typed text is kept and reported.
        case SDLK_ESCAPE: DeactivateInputField(); return true;
        default: break;
    }
    if (!ctrl) return false;
    if (key == SDLK_a) {
        SetSelection(0, n);
        return true;
    }
    // Password content is neither copied nor cut.
    if ((key == SDLK_c || key == SDLK_x) && hasSelection && contentType != ContentType::Password) {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(SelectedText().c_str());
        // In a read-only field cutting only copies.
        if (key == SDLK_x && !readOnly) {
            DeleteSelection();
            Changed();
            Refresh();
        }
        return true;
    }
    if (key == SDLK_v) {
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
            char* clip = SDL_GetClipboardText();
            std::string oneLine(clip ? clip : "");
            // SDL hands over an allocated string, which must be released with SDL_free once it is
            // copied.
            SDL_free(clip);
            // Insert would drop line breaks and join the words around them, so they become spaces:
            // "a" and "b" on two lines paste as "a b".
            std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
            Insert(oneLine);
        }
        return true;
    }
    return false;
}

// Makes the caret's node on first need. It has to be a sibling of the text, so that the same mask
// clips both, which is why a text without a parent gets no caret.
void InputField::EnsureCaret() {
    if (caretGraphic_) return;
    Text* text = text_component_.Get();
    if (!text || !text->GetNode().Parent()) return;
    Node& textNode = text->GetNode();
    // Long lines scroll inside the text's area, which clips them.
    if (!textNode.Parent()->GetComponent<RectMask2D>()) textNode.Parent()->AddComponent<RectMask2D>();
    Node* caret = textNode.Parent()->AddChild(GetNode().Name() + " Input Caret");
    caret->SetSiblingIndex(textNode.SiblingIndex());  // behind the text: selections stay readable
    caret->rect = textNode.rect;
    auto* mesh = caret->AddComponent<CustomMesh>();
    mesh->raycastTarget = false;
    // The builder reads the field's state at each rebuild, so marking this mesh dirty is enough to
    // move, blink or hide the caret.
    mesh->SetBuilder([this](Mesh& m, Rect r, Color32) { BuildCaret(m, r); });
    caretGraphic_ = mesh->SelfRef<CustomMesh>();
}

void InputField::BuildCaret(Mesh& mesh, Rect) {
    Text* text = text_component_.Get();
    if (!focused_ || !text) return;
    const TextLayoutResult& layout = text->Layout();
    if (layout.caretX.empty()) return;
    Rect r = text->GetNode().LocalRect();
    float lineHeight = text->Settings().fontSize * 1.25f;
    // The bar is centred a little above the baseline: at font size 20 it is 25 high and spans from
    // 5 below the baseline to 20 above. With no lines yet, the middle of the rect serves instead.
    float centre = layout.lines.empty() ? r.y + r.height / 2 : layout.lines.front().baseline + lineHeight * 0.3f;
    float y0 = centre - lineHeight / 2, y1 = centre + lineHeight / 2;
    // The index is clamped, so a caret beyond the laid-out text is drawn at its last position.
    auto x = [&](int i) { return layout.caretX[size_t(std::clamp(i, 0, int(layout.caretX.size()) - 1))]; };
    // A selection replaces the caret and does not blink.
    if (anchor_ != caret_) {
        float a = x(std::min(anchor_, caret_)), b = x(std::max(anchor_, caret_));
        mesh.AddQuad({a, y0}, {b, y1}, Color32::From(selectionColor), {0, 0}, {1, 1});
        return;
    }
    // Shown for the first half of each period: at rate 2, 0.1 s is phase 0.2 and visible, 0.3 s is
    // phase 0.6 and hidden. A rate of zero or less keeps it steady.
    bool visible = caretBlinkRate <= 0 || std::fmod(blink_ * caretBlinkRate, 1.0f) < 0.5f;
    if (!visible) return;
    float cx = std::round(x(caret_));
    mesh.AddQuad({cx, y0}, {cx + caretWidth, y1}, Color32::From(caretColor), {0, 0}, {1, 1});
}

void InputField::Refresh() {
    Text* text = text_component_.Get();
    if (!text) return;
    std::string shown;
    // One star per code point, not per byte, so caret indices still match the layout's positions.
    if (contentType == ContentType::Password) shown.assign(size_t(Length()), '*');
    else shown = text_;
    auto& s = text->MutableSettings();
    // Typed tags must appear as plain characters, or the layout's positions would no longer line
    // up with the text's indices.
    s.richText = false;
    s.horizontalOverflow = HorizontalOverflow::Overflow;
    text->SetText(shown);
    if (Graphic* placeholder = placeholder_.Get()) placeholder->GetNode().SetActive(text_.empty());
    // The unscrolled position is read once only, because the code below overwrites it with the
    // scrolled one.
    if (!baseKnown_) {
        textBaseX_ = text->GetNode().rect.anchoredPosition.x;
        baseKnown_ = true;
    }
    // Scroll the line so the caret stays inside the field.
    text->LayoutNow();
    const auto& xs = text->Layout().caretX;
    Rect r = text->GetNode().LocalRect();
    if (!xs.empty()) {
        float caretX = xs[size_t(std::clamp(caret_, 0, int(xs.size()) - 1))];
        // The visible stretch in text coordinates, less the caret's own width on the right. In a
        // rect from 0 to 100 with caret width 2, a caret at 130 passes the edge at 98 and scrolls
        // the line by 32.
        float view0 = r.x + scroll_, view1 = r.x + r.width + scroll_ - caretWidth;
        if (caretX > view1) scroll_ += caretX - view1;
        if (caretX < view0) scroll_ -= view0 - caretX;
        // Pulls the line back after deletions so no gap opens at its end, and to 0 when it fits
        // entirely.
        scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, xs.back() + caretWidth - (r.x + r.width)));
    }
    text->GetNode().rect.anchoredPosition.x = textBaseX_ - scroll_;
    EnsureCaret();
    if (CustomMesh* caret = caretGraphic_.Get()) {
        // The caret node follows the scrolled text, so x positions from the layout hold in both.
        caret->GetNode().rect = text->GetNode().rect;
        caret->SetVerticesDirty();
    }
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    // The mesh is rebuilt only when the blink changes phase, not every frame. Unscaled time keeps
    // the caret blinking while game time stands still.
    bool before = std::fmod(blink_ * caretBlinkRate, 1.0f) < 0.5f;
    blink_ += Time::UnscaledDeltaTime();
    bool after = std::fmod(blink_ * caretBlinkRate, 1.0f) < 0.5f;
    if (before != after)
        if (CustomMesh* caret = caretGraphic_.Get()) caret->SetVerticesDirty();
    // The caret's next change, for a window that waits for work between frames.
    if (caretBlinkRate > 0) {
        float phase = std::fmod(blink_ * caretBlinkRate, 1.0f);
        // Time left to the next half period: at rate 2 and phase 0.3 it is 0.2 / 2 = 0.1 s.
        Engine::WakeWithin(((phase < 0.5f ? 0.5f : 1.0f) - phase) / caretBlinkRate);
    }
}

void InputField::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Selectable::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "InputField");
    read.Read("characterLimit", characterLimit);
    read.ReadEnum("contentType", contentType,
                  {{"Standard", ContentType::Standard}, {"IntegerNumber", ContentType::IntegerNumber},
                   {"DecimalNumber", ContentType::DecimalNumber}, {"Alphanumeric", ContentType::Alphanumeric},
                   {"EmailAddress", ContentType::EmailAddress}, {"Password", ContentType::Password}});
    read.Read("readOnly", readOnly);
    read.Read("caretColor", caretColor);
    read.Read("selectionColor", selectionColor);
    read.Read("caretBlinkRate", caretBlinkRate);
    read.Read("caretWidth", caretWidth);
    if (read.Has("textComponent")) {
        Node* n = read.FindNode("textComponent");
        // A named node without a Text clears the reference.
        text_component_ = n && n->GetComponent<Text>() ? n->GetComponent<Text>()->SelfRef<Text>() : Ref<Text>();
    }
    if (read.Has("placeholder")) {
        Node* n = read.FindNode("placeholder");
        placeholder_ = n && n->GetComponent<Graphic>() ? n->GetComponent<Graphic>()->SelfRef<Graphic>() : Ref<Graphic>();
    }
    std::string initial;
    read.Read("text", initial);
    // Done last, since the content type and limit filter the text and Refresh needs the components
    // found above. The starting text raises no event.
    SetTextWithoutNotify(initial);
}

}  // namespace engine
