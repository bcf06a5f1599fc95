// What a performer asks of its skinned figure, seen through recording figure services.
#include <fstream>

#include <gtest/gtest.h>

#include "drill/PerformerTestSupport.h"
#include "ensemble/CEEquipmentTexture.h"
#include "ensemble/PerformerListSingleton.h"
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

// A guard read from its record leaves the musician's figure it was made with: that instance goes
// back (the roster's later musicians move down one place) and the guard takes a guard's figure,
// although the performer being read is in no roster and has no id yet.
TEST(PerformerFigures, AGuardReadFromItsRecordGivesBackTheMusiciansFigureItWasMadeWith)
{
    zeq::test::ResetSetList({8, 8, 8});
    PerformerListSingleton::DestroyInstance();
    zeq::test::FakeFigureServices figures;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    auto before = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
    auto read = std::make_shared<Performer>();
    auto after = roster->CreatePerformer(1.0f, 0.0f, wxS("James"));
    ASSERT_EQ(read->GetModelInstance(), 1);
    ASSERT_EQ(after->GetModelInstance(), 2);

    zeq::test::LogCapture log;
    std::ifstream file(zeq::test::FixturePath("drill/performer/performer-v2.txt"), std::ios::binary);
    auto ar = zeq::archive::OpenForReading(file);
    *ar >> *read;
    EXPECT_FALSE(log.Contains("PLS::")) << log.Text();
    EXPECT_EQ(read->GetModelName(), wxS("Sally"));
    EXPECT_EQ(read->GetModelInstance(), 0);
    EXPECT_EQ(figures.released, (std::vector<std::pair<wxString, int>> {{wxS("James"), 1}}));
    EXPECT_EQ(before->GetModelInstance(), 0);
    EXPECT_EQ(after->GetModelInstance(), 1);
    PerformerListSingleton::DestroyInstance();
}
