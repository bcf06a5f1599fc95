// What a performer asks of its skinned figure, seen through recording figure services.
#include <gtest/gtest.h>

#include "drill/PerformerTestSupport.h"
#include "ensemble/CEEquipmentTexture.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

TEST(PerformerFigures, InstancesUniformsAndTheDefaultEquipmentComeFromTheFigures)
{
    zeq::test::ResetSetList({8, 8});
    {
        zeq::test::LogCapture log;
        auto without = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0)});
        EXPECT_EQ(without->GetModelInstance(), -1) << "no figures loaded";
        without->SetDefaultEventValue(CountEvent::kEquipmentTexture);
        EXPECT_TRUE(log.Contains("Performer::SetDefaultEventValue: DefaultDrumSetProfile doesn't exist"));
    }

    zeq::test::FakeFigureServices figures;
    figures.defaultDrumSet = wxS("Marching Snare");
    auto first = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0)}, "1");
    auto second = zeq::test::MakePerformer({VECTOR3(0, 1, 0), VECTOR3(1, 1, 0)}, "2");
    EXPECT_EQ(first->GetModelInstance(), 0);
    EXPECT_EQ(second->GetModelInstance(), 1);

    first->SetDefaultEventValue(CountEvent::kEquipmentTexture);
    const CEEquipmentTexture* texture = first->GetSetData(1)->GetStartState().GetEquipmentTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetName(), wxS("Marching Snare"));
    EXPECT_EQ(texture->GetEqType(), CEEquipmentTexture::kDrumSet);

    first->SetBaseUniform(wxS("Gold"));
    ASSERT_FALSE(figures.uniformsDressed.empty());
    EXPECT_EQ(figures.uniformsDressed.back(), wxS("Gold"));
}
