// Lays the active children of a rectangle out in a grid of equal cells, row by row from the top left.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace eg {

/// Every child is sized to cellSize. With a flexible constraint as many columns fit the width as
/// there is room for (at least one); a fixed column or row count sets that count instead.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void arrange() override;
};

template <>
struct FieldCodec<GridLayoutGroup::Constraint> {
    static void read(const nlohmann::json& j, GridLayoutGroup::Constraint& v, BuildContext& ctx);
};

}  // namespace eg
