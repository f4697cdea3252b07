// Lays the active children of a rectangle out in a column, top to bottom.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace eg {

/// Children keep their sizes; spacing goes between neighbours; childAlignment places the column and
/// each child across it.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    void arrange() override;
};

}  // namespace eg
