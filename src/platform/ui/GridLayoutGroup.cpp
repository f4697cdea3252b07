/*
 * Places children in equal cells, filling each row before the next. The constraint decides the
 * column count, rows follow from it, and the size of the occupied block gives the starting offset
 * for the alignment. Each child is then placed by its index.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(GridLayoutGroup) {
    type.field<Padding>("padding", &GridLayoutGroup::padding)
        .field<Alignment>("childAlignment", &GridLayoutGroup::childAlignment)
        .field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("constraint", &GridLayoutGroup::constraint)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

void FieldCodec<GridLayoutGroup::Constraint>::read(const nlohmann::json& j, GridLayoutGroup::Constraint& v,
                                                   BuildContext& ctx) {
    static const char* const names[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
    ui::readNamedEnum(j, v, names, ctx);
}

void GridLayoutGroup::arrange() {
    const auto children = layoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    // A count of zero or less is taken as 1, which also keeps the division below valid.
    const int fixed = std::max(1, constraintCount);
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need 3 columns. The row count is a ceiling, since 4
        // children give 2 columns and fill only 2 rows.
        columns = (n + fixed - 1) / fixed;
    } else {
        const float width = object().rectSize().x - padding.left - padding.right;
        // The last column needs no spacing after it, so one spacing is added to the width before
        // dividing. Width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns. A step of
        // zero or less cannot be divided by and puts all children in one row.
        const float step = cellSize.x + spacing.x;
        // The small slack keeps an exact fit from losing a column to rounding.
        columns = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : n;
        columns = std::max(1, columns);
    }
    // Alignment uses only occupied columns: 2 children with room for 5 are centred as a block of
    // 2.
    const int usedColumns = std::clamp(columns, 1, n);
    const int rows = (n + columns - 1) / columns;
    const float usedW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    const float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float x0 = startOffset(0, usedW), y0 = startOffset(1, usedH);
    for (int i = 0; i < n; ++i) {
        const int col = i % columns, row = i / columns;
        place(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
              cellSize);
    }
}

}  // namespace eg
