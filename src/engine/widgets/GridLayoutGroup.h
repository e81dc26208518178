#pragma once
// Children in a grid of equal cells.
//
// Template settings: LayoutGroup's, plus "cellSize" [w, h], "spacing" [x, y], "startCorner"
// ("UpperLeft", "UpperRight", "LowerLeft", "LowerRight"), "startAxis" ("Horizontal",
// "Vertical"), "constraint" ("Flexible", "FixedColumnCount", "FixedRowCount"), "constraintCount".

#include "engine/widgets/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculatePreferred() override;
    void Arrange() override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

private:
    void Grid(int count, float width, int& columns, int& rows) const;
};

}  // namespace engine
