#pragma once
// Places children in equal cells, row by row (startAxis Horizontal) or column by column, from a start
// corner; the number of columns comes from the width (Flexible) or from constraintCount.
#include "engine/core/EnumNames.h"
#include "engine/ui/LayoutGroup.h"

namespace lt {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
LT_ENUM_NAMES(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)
enum class GridAxis { Horizontal, Vertical };
LT_ENUM_NAMES(GridAxis, Horizontal, Vertical)
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
LT_ENUM_NAMES(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    static void describe(TypeBuilder<GridLayoutGroup>& t);
    void arrange(RectTransform& self, const Rect& rect) override;
    Vec2 preferredSize(const RectTransform& self) const override;

private:
    /// Columns and rows for `n` children in a rectangle `width` x `height` wide.
    void grid(int n, float width, float height, int& cols, int& rows) const;
};

} // namespace lt
