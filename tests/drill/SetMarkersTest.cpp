// The current set's group markers: a triangle in the group's colour at every member of the current
// subset's groups, in normal drawing only.
#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/GlRecorder.h"
#include "support/FakeServices.h"

namespace set_markers_test
{
class SetMarkers : public ::testing::Test
{
protected:
    // Both singletons outlive a test, so performers and sets left in them would reach the next
    // one. Clearing them here also covers a body that an ASSERT ends early.
    void TearDown() override
    {
        PerformerListSingleton::Instance()->ClearAll();
        DrillSetListSingleton::Instance()->ClearSetList();
    }
    zeq::test::FakeWindowServices windows;
};

TEST_F(SetMarkers, EachMemberOfTheCurrentSubsetsGroupsGetsATriangle)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->ClearSetList();
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->ClearAll();
    Subset* subset = sets->GetDrillSetAt(1)->GetSubset(-1);
    ASSERT_NE(subset, nullptr);
    // Two members join Flutes and one joins Drums, so the normal draw below must give 2 + 1 = 3
    // triangles.
    for (int i = 0; i < 3; ++i)
        subset->GetPerformerGroups().AddPerformerToGroup(roster->CreatePerformer(1.0f + i, 2.0f, "James"),
                                                         i < 2 ? "Flutes" : "Drums");
    subset->GetPerformerGroups().GetGroupByName("Flutes")->SetColour(VECTOR4(1.0f, 0.0f, 0.0f, 0.5f));

    GlRecorder recorder;
    sets->DrawCurrentSetMarkers(GlCalls::kSelectMode);
    EXPECT_EQ(windows.Calls("DrawTriangleMarker"), 0);
    sets->DrawCurrentSetMarkers(GlCalls::kRenderMode);
    EXPECT_EQ(windows.Calls("DrawTriangleMarker"), 3);
    // Depth 0 after the draw means that each matrix push was matched by a pop.
    EXPECT_EQ(recorder.GetMatrixDepth(), 0);
    const auto& calls = recorder.GetCalls();
    // The group's colour has alpha 0.5 but the call carries 1: the marker takes red, green and
    // blue from the group and is drawn opaque.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Color4f(1, 0, 0, 1)"), calls.end());

    sets->ClearSetList();
    sets->DrawCurrentSetMarkers(GlCalls::kRenderMode);
    // The count runs on through the test, so a total still at 3 shows that drawing a cleared list
    // adds no marker.
    EXPECT_EQ(windows.Calls("DrawTriangleMarker"), 3);
}
} // namespace set_markers_test
