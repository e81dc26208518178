#pragma once
// A drop-down: shows the chosen option (text and picture) and, when clicked, a list of
// all options above everything else; choosing one sets the value and raises
// onValueChanged. A press outside the list closes it.
//
// Template settings: Selectable's, plus "captionText", "captionImage" (node paths),
// "options": [{"text": "...", "image": "Image/..."}], "value", "itemHeight",
// "listColor", "itemColor", "selectedItemColor", "itemTextColor", "listSprite".

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/WidgetEvent.h"

namespace engine {

class Image;
class Sprite;
class Text;

class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    float itemHeight = 56;
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 0};
    Color selectedItemColor{0.86f, 0.93f, 1.0f, 1};
    Color itemTextColor{0.2f, 0.2f, 0.25f, 1};
    std::shared_ptr<Sprite> listSprite;

    const std::vector<OptionData>& Options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int Value() const { return value_; }
    void SetValue(int value);  // clamped; notifies on change
    void SetValueWithoutNotify(int value);
    WidgetEvent<int>& onValueChanged() { return onValueChanged_; }
    void SetCaptionText(Text* text);
    void SetCaptionImage(Image* image);

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    Node* ListNode() const { return list_.Get(); }  // while shown

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);
    void RefreshShownValue();
    Node* BuildItem(Node& content, int index, const Text* caption);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> caption_;
    Ref<Image> captionImage_;
    NodeRef list_;
    WidgetEvent<int> onValueChanged_;
};

}  // namespace engine
