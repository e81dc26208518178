/*
 * Places children in equal cells, row by row or column by column from a chosen corner. Both the
 * preferred size and the arrangement get their column and row counts from Grid, so the two passes
 * agree on the constraint. Arrange then trims the counts to what the children fill, aligns that
 * block inside the padding and turns each child's index into a cell.
 */
#include "engine/widgets/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/SettingsReader.h"

namespace engine {

namespace {

// 0, 0.5 or 1 for the alignment's column and row (row 0 is the top).
float AlignX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
// Three anchors share a row: value 5 gives row 1, so 0.5, while AlignX gives column 2, so 1.
float AlignY(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace

// A fixed count sets one dimension and the other is the child count divided by it, rounded up: 7
// children in 3 columns need (7 + 2) / 3 = 3 rows. Counts below 1 are treated as 1.
void GridLayoutGroup::Grid(int count, float width, int& columns, int& rows) const {
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (count + rows - 1) / rows;
    } else {
        float inner = width - padding.left - padding.right;
        // Adding one spacing to the width pays for the gap the last column lacks. Cells of 100
        // with spacing 10 in 320 give 330 / 110 = 3 columns; the small 0.001 stops rounding from
        // losing an exact fit.
        columns = std::max(1, int(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (count + columns - 1) / columns;
    }
    columns = std::max(columns, 1);
    rows = std::max(rows, 0);
}

void GridLayoutGroup::CalculatePreferred() {
    int count = int(LayoutChildren().size()), columns = 1, rows = 0;
    Grid(count, GetNode().Size().x, columns, rows);
    // A flexible grid asks only for the columns it fills, so 2 children in a width for 5 request
    // two cells.
    if (constraint == Constraint::Flexible) columns = std::min(columns, std::max(count, 1));
    preferred_ = {padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
                  padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange() {
    const auto& children = LayoutChildren();
    int count = int(children.size()), columns = 1, rows = 0;
    if (count == 0) return;
    Vec2 size = GetNode().Size();
    Grid(count, size.x, columns, rows);
    int usedColumns = std::min(columns, count), usedRows = rows;
    // Filling down columns, the row count leads and the columns follow: 4 children in a flexible 3
    // by 2 grid use 2 rows and so 2 columns.
    if (startAxis == Axis::Vertical && constraint != Constraint::FixedColumnCount) {
        usedRows = std::min(rows, count);
        usedColumns = (count + usedRows - 1) / std::max(usedRows, 1);
    }
    float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    // The free space is split by the alignment. It may be negative: a block of 320 in 200,
    // centred, starts at -60 and overflows both sides equally.
    float startX = padding.left + (size.x - padding.left - padding.right - blockW) * AlignX(childAlignment);
    float startY = padding.top + (size.y - padding.top - padding.bottom - blockH) * AlignY(childAlignment);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int col = startAxis == Axis::Horizontal ? i % usedColumns : i / std::max(usedRows, 1);
        int row = startAxis == Axis::Horizontal ? i / usedColumns : i % std::max(usedRows, 1);
        // Mirroring the index within the used cells makes filling begin at the opposite edge
        // without moving the block.
        if (fromRight) col = usedColumns - 1 - col;
        if (fromBottom) row = usedRows - 1 - row;
        Place(*children[size_t(i)], startX + col * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y),
              cellSize);
    }
}

void GridLayoutGroup::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    LayoutGroup::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "GridLayoutGroup");
    read.Read("cellSize", cellSize);
    read.Read("spacing", spacing);
    read.ReadEnum("startCorner", startCorner,
                  {{"UpperLeft", Corner::UpperLeft}, {"UpperRight", Corner::UpperRight},
                   {"LowerLeft", Corner::LowerLeft}, {"LowerRight", Corner::LowerRight}});
    read.ReadEnum("startAxis", startAxis, {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
    read.ReadEnum("constraint", constraint,
                  {{"Flexible", Constraint::Flexible}, {"FixedColumnCount", Constraint::FixedColumnCount},
                   {"FixedRowCount", Constraint::FixedRowCount}});
    read.Read("constraintCount", constraintCount);
}

}  // namespace engine
