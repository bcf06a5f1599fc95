// The field's values the model reads without a view: size, grid spacing and the bull pen.
#include <gtest/gtest.h>

#include "drill/BullPen.h"
#include "drill/FieldGeometry.h"

TEST(FieldGeometry, MinorSpacingIsTheMajorDistanceOverItsDivisions)
{
    FieldGeometry field;
    field.SetMajorGridDistance(FieldGeometry::kWidth, 7.5f);
    field.SetMinorGridDivisions(FieldGeometry::kWidth, 4);
    field.SetMajorGridDistance(FieldGeometry::kDepth, 10.0f);
    EXPECT_FLOAT_EQ(field.GetMinorGridSpacing(FieldGeometry::kWidth), 1.875f);
    EXPECT_FLOAT_EQ(field.GetMinorGridSpacing(FieldGeometry::kDepth), 10.0f) << "no divisions";
    EXPECT_FLOAT_EQ(field.GetMinorGridSpacing(2), 0.0f);
    field.SetMinorGridDivisions(7, 3);
    EXPECT_EQ(field.GetMinorGridDivisions(FieldGeometry::kDepth), 0);

    EXPECT_EQ(field.GetBullPen(), nullptr);
    auto pen = std::make_shared<BullPen>();
    field.SetBullPen(pen);
    EXPECT_EQ(field.GetBullPen(), pen);
    field.SetFieldSize(VECTOR2(9.0f, 4.0f));
    EXPECT_EQ(field.GetFieldSize(), VECTOR2(9.0f, 4.0f));
}
