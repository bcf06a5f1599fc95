// A bull-pen row dragged out in a later set, and one emptied in set 1: the other rows stay where
// they stand in every set, and undo gives the rows and their places back.
#include "undo/EditingRun.h"

using editing_property::EditingProperty;

namespace
{
// The wizard's drill of 6, 4 and 2 performers in three bull-pen rows, with a second set.
class BullPenDrag : public EditingProperty
{
protected:
    void SetUp() override
    {
        EditingProperty::SetUp();
        document.NewDrill();
        Form::SetSnapFunction([](const VECTOR3& p) { return p; });
        zeq::test::ResetSetList({8, 8});
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearAll();
        for (int size : {6, 4, 2})
        {
            PerformerGroup section("section");
            for (int i = 0; i < size; ++i)
                section.AddMember(roster->CreatePerformer(0.0f, 0.0f, wxS("James")));
            DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
        }
        UndoSingleton::Instance()->ClearAll();
    }

    // Drags the first n performers (a whole row when n is 6) up by 2 at the set's first count.
    static void DragRow(int set, int n)
    {
        DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(set, 0, 0);
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearSelection();
        for (int i = 0; i < n; ++i)
            roster->AddToSelection(PerformerListSingleton::GetPerformers()[static_cast<size_t>(i)]->GroupableObject::GetName(),
                                   false);
        roster->RecordSelectionForUndo();
        roster->MoveSelection(VECTOR3(0.0f, -2.0f, 0.0f));
    }

    // No two performers stand on one spot at the start of the set.
    static ::testing::AssertionResult Apart(int set)
    {
        std::set<std::string> spots;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            if (!spots.insert(editing_property::Point(performer->GetPositionAtSubset(set, 0))).second)
                return ::testing::AssertionFailure() << "two performers on " << editing_property::Point(performer->GetPositionAtSubset(set, 0))
                                                     << " in set " << set;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(BullPenDrag, ASetTwoDragOfARowLeavesSetOneAndTheOtherRowsAlone)
{
    const editing_property::DrillPrint before = editing_property::Print(document);
    DragRow(2, 6);
    const editing_property::DrillPrint after = editing_property::Print(document);

    // Set 1 is as it was; in set 2 only the dragged row moved; the other rows keep their places.
    EXPECT_EQ(after.sets[0].performers, before.sets[0].performers);
    for (size_t i = 6; i < 12; ++i)
    {
        const std::string id = PerformerListSingleton::GetPerformers()[i]->GroupableObject::GetName();
        EXPECT_EQ(after.sets[1].performers.at(id), before.sets[1].performers.at(id)) << id;
        EXPECT_EQ(after.bullPen.at(id), before.bullPen.at(id)) << id;
    }
    EXPECT_EQ(after.bullPen.size(), 6u) << "the dragged row left the bull pen";
    EXPECT_TRUE(Apart(1));
    EXPECT_TRUE(Apart(2));

    // Undo gives back the rows and the membership; redo the drag.
    UndoSingleton::Instance()->Undo();
    EXPECT_TRUE(document_test::SameDrill(before.json, editing_property::Fingerprint(document)));
    EXPECT_EQ(editing_property::Print(document).bullPen, before.bullPen);
    UndoSingleton::Instance()->Redo();
    EXPECT_TRUE(document_test::SameDrill(after.json, editing_property::Fingerprint(document)));
}

TEST_F(BullPenDrag, ASetOneDragThatEmptiesARowUndoesWithTheRow)
{
    const editing_property::DrillPrint before = editing_property::Print(document);
    DragRow(1, 6);
    const editing_property::DrillPrint after = editing_property::Print(document);
    EXPECT_EQ(after.sets[1].performers, before.sets[1].performers) << "set 2 is not the set edited";
    EXPECT_TRUE(Apart(1));
    EXPECT_TRUE(Apart(2));

    UndoSingleton::Instance()->Undo();
    EXPECT_TRUE(document_test::SameDrill(before.json, editing_property::Fingerprint(document)));
    UndoSingleton::Instance()->Redo();
    EXPECT_TRUE(document_test::SameDrill(after.json, editing_property::Fingerprint(document)));

    // A later row takes a place where nobody stands in any set: the dragged row's old place is
    // still taken in set 2.
    PerformerGroup section("section");
    section.AddMember(PerformerListSingleton::Instance()->CreatePerformer(0.0f, 0.0f, wxS("James")));
    DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->GetRows().back()->GetName(),
              "BullPen 3 Set 1 Subset 0");
    EXPECT_TRUE(Apart(1));
    EXPECT_TRUE(Apart(2));
}

} // namespace
