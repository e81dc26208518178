#pragma once
// A row or a column of children, with spacing, optional control of their sizes and
// forced expansion into the free space.
//
// Template settings: LayoutGroup's, plus "spacing", "childControlWidth",
// "childControlHeight", "childForceExpandWidth", "childForceExpandHeight".

#include "engine/widgets/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    void CalculatePreferred() override;
    void Arrange() override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace engine
