// Lays the active children of a rectangle out in a row, left to right.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace eg {

/// Children keep their sizes; spacing goes between neighbours; childAlignment places the row and
/// each child across it.
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    void arrange() override;
};

}  // namespace eg
