// A bull-pen row dragged out in a later set, and one emptied in set 1: the other rows stay where
// they stand in every set, and undo gives the rows and their places back. Undo moves back only
// those the step took out: rows and performers added, deleted or turned since stay so.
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
        Build({8, 8});
    }

    void Build(const std::vector<int>& counts)
    {
        document.NewDrill();
        Form::SetSnapFunction([](const VECTOR3& p) { return p; });
        zeq::test::ResetSetList(counts);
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
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back(PerformerListSingleton::GetPerformers()[static_cast<size_t>(i)]->GroupableObject::GetName());
        Drag(set, names);
    }

    // Drags the performers named up by 2 at the set's first count.
    static void Drag(int set, const std::vector<std::string>& names)
    {
        DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(set, 0, 0);
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearSelection();
        for (const std::string& name : names)
            roster->AddToSelection(name, false);
        roster->RecordSelectionForUndo();
        roster->MoveSelection(VECTOR3(0.0f, -2.0f, 0.0f));
    }

    // Deletes the performers named (no undo step).
    static void Delete(const std::vector<std::string>& names)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearSelection();
        for (const std::string& name : names)
            roster->AddToSelection(name, false);
        roster->DeleteSelectedPerformers();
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

// What the bull pen got or lost since a drag out of it stays through the drag's undo and redo:
// the dragged performers alone go back to their dots (a deleted one to none).
TEST_F(BullPenDrag, ADragsUndoAndRedoKeepTheBullPensEditsSince)
{
    struct Case
    {
        const char* since;
        int dragged;
        // The performers deleted since, by their places in the roster (none: a row of one
        // performer is added since instead).
        std::vector<int> deleted;
    };
    const Case cases[] = {
        {"a row added since", 6, {}},
        {"a row added since a part of a row left", 3, {}},
        {"a dragged performer deleted since", 6, {0}},
        {"a performer left on the row deleted since", 3, {3}},
        {"the performers left on the row deleted since", 3, {3, 4, 5}},
        {"the last dragged performers deleted since", 6, {3, 4, 5}},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.since);
        Build({8, 8});
        const editing_property::DrillPrint before = editing_property::Print(document);
        DragRow(2, each.dragged);
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        std::map<std::string, std::string> expected = before.bullPen;
        if (each.deleted.empty())
        {
            PerformerGroup section("section");
            section.AddMember(roster->CreatePerformer(0.0f, 0.0f, wxS("James")));
            DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
        }
        else
        {
            roster->ClearSelection();
            for (int i : each.deleted)
            {
                const std::string name =
                    PerformerListSingleton::GetPerformers()[static_cast<size_t>(i)]->GroupableObject::GetName();
                roster->AddToSelection(name, false);
                expected.erase(name);
            }
            roster->DeleteSelectedPerformers();
        }
        const editing_property::DrillPrint since = editing_property::Print(document);
        for (const auto& [name, seat] : since.bullPen)
            if (before.bullPen.count(name) == 0)
                expected[name] = seat;

        UndoSingleton::Instance()->Undo();
        const editing_property::DrillPrint undone = editing_property::Print(document);
        EXPECT_EQ(undone.bullPen, expected);
        // The others stand and are labelled in set 2 as before the drag (a row that comes back
        // shorter turns nobody's label).
        for (const auto& [name, print] : undone.sets[1].performers)
            if (before.sets[1].performers.count(name) > 0)
                EXPECT_EQ(print, before.sets[1].performers.at(name)) << name;
        // Every dot holds a performer there is, whose records name the row, or none; a row ends at
        // its last performer, as deleting them leaves it.
        for (const auto& row : DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->GetRows())
        {
            EXPECT_FALSE(row->GetDot(row->GetDotCount() - 1)->GetPerformerName().empty()) << row->GetName();
            for (int d = 0; d < row->GetDotCount(); ++d)
                if (const std::string name = row->GetDot(d)->GetPerformerName(); !name.empty())
                {
                    std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
                    std::string named;
                    ASSERT_TRUE(performer) << name << " is gone but holds dot " << d << " of " << row->GetName();
                    EXPECT_TRUE(performer->IsInBullPen(named) && named == row->GetName()) << name;
                }
        }
        UndoSingleton::Instance()->Redo();
        EXPECT_EQ(editing_property::Print(document).bullPen, since.bullPen);
    }
}

// A row added since at the place of a row the drags emptied moves to a free place when the undo
// brings that row back, and back to its own place when the redo takes it away again: each gives
// back the drill it left, added row and all, and a label turned on the added row in a later set
// in between stays where it was turned.
TEST_F(BullPenDrag, ARowAddedAtAnEmptiedRowsPlaceGoesBackThereOnRedo)
{
    // The row leaves its place in both sets, so that nobody stands there any more.
    DragRow(2, 6);
    DragRow(1, 6);
    PerformerGroup section("section");
    section.AddMember(PerformerListSingleton::Instance()->CreatePerformer(0.0f, 0.0f, wxS("James")));
    const std::shared_ptr<BullPen> pen = DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
    pen->InsertGroup(&section);
    ASSERT_EQ(pen->GetRows().back()->GetName(), "BullPen 0 Set 1 Subset 0") << "the added row takes the emptied place";
    const std::shared_ptr<Performer> added = PerformerListSingleton::GetPerformers().back();
    const std::string name = added->GroupableObject::GetName();
    const editing_property::DrillPrint since = editing_property::Print(document);

    UndoSingleton::Instance()->Undo();
    UndoSingleton::Instance()->Undo();
    const editing_property::DrillPrint undone = editing_property::Print(document);
    EXPECT_NE(undone.bullPen.at(name), since.bullPen.at(name)) << "the row that came back holds its place";
    EXPECT_TRUE(Apart(1));
    EXPECT_TRUE(Apart(2));
    UndoSingleton::Instance()->Redo();
    UndoSingleton::Instance()->Redo();
    EXPECT_TRUE(document_test::SameDrill(since.json, editing_property::Fingerprint(document)));
    EXPECT_EQ(editing_property::Print(document).bullPen, since.bullPen);

    // Once more each way, with a label turned in set 2 while the row stands at the other place.
    UndoSingleton::Instance()->Undo();
    UndoSingleton::Instance()->Undo();
    EXPECT_EQ(editing_property::Print(document).bullPen, undone.bullPen);
    const VECTOR2 turned(-1.0f, 0.0f);
    ASSERT_TRUE(added->SetLabel(turned, 42.0f, 2, 0));
    UndoSingleton::Instance()->Redo();
    UndoSingleton::Instance()->Redo();
    EXPECT_EQ(editing_property::Print(document).bullPen, since.bullPen);
    EXPECT_EQ(added->GetPositionAtSubset(1, 0).v[1], added->GetPositionAtSubset(2, 0).v[1]);
    EXPECT_EQ(added->GetLabelLength(2, 0), 42.0f);
    EXPECT_EQ(added->GetLabelDirection(2, 0).v[0], -1.0f);
    EXPECT_NE(added->GetLabelLength(1, 0), 42.0f) << "set 1 keeps its own label";
}

// A label the user turned on the added row since, in set 1 (the set the undo and redo leave
// current) or a later set, stays when an undo moves the row to a free place and the redo moves it
// back: the row moves, not its performers' labels.
TEST_F(BullPenDrag, ARowMovedByAnUndoKeepsTheLabelsTurnedOnIt)
{
    // The set-1 drag last undone and first redone: the set the undo and redo leave current.
    DragRow(1, 6);
    DragRow(2, 6);
    PerformerGroup section("section");
    section.AddMember(PerformerListSingleton::Instance()->CreatePerformer(0.0f, 0.0f, wxS("James")));
    DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
    const std::shared_ptr<Performer> added = PerformerListSingleton::GetPerformers().back();
    const std::string name = added->GroupableObject::GetName();
    const std::string home = editing_property::Print(document).bullPen.at(name);
    ASSERT_EQ(home, "BullPen 0 Set 1 Subset 0 dot 0");
    const VECTOR2 turned(-1.0f, 0.0f);
    ASSERT_TRUE(added->SetLabel(turned, 42.0f, 1, 0));
    ASSERT_TRUE(added->SetLabel(turned, 27.0f, 2, 0));
    for (const bool undo : {true, false})
    {
        SCOPED_TRACE(undo ? "undo" : "redo");
        if (undo)
        {
            UndoSingleton::Instance()->Undo();
            UndoSingleton::Instance()->Undo();
        }
        else
            UndoSingleton::Instance()->Redo();
        ASSERT_EQ(DrillSetListSingleton::Instance()->GetCurrentSet(), 1);
        EXPECT_EQ(editing_property::Print(document).bullPen.at(name) == home, !undo);
        EXPECT_EQ(added->GetLabelLength(1, 0), 42.0f);
        EXPECT_TRUE(added->GetLabelDirection(1, 0) == turned);
        EXPECT_EQ(added->GetLabelLength(2, 0), 27.0f);
        EXPECT_TRUE(added->GetLabelDirection(2, 0) == turned);
    }
}

// Once the history goes on without the drags, the added row stays where their undo left it: no
// other step's undo or redo moves it back to the place they empty again, nor a performer of it
// that a switch put elsewhere in a later set.
TEST_F(BullPenDrag, ARowMovedByAnUndoStaysOnceTheHistoryGoesOnWithoutIt)
{
    // The step undone and redone once the first row's place is empty again: the second drag that
    // empties it, or a move of another row's performer in set 1 after it.
    for (const bool moveAfter : {false, true})
    {
        SCOPED_TRACE(moveAfter ? "a move of another row's performer" : "the drag");
        Build({8, 8});
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        const std::shared_ptr<Performer> onField = roster->CreatePerformer(4.0f, 4.0f, wxS("James"));
        UndoSingleton::Instance()->ClearAll();
        DragRow(2, 6);
        DragRow(1, 6);
        PerformerGroup section("section");
        section.AddMember(roster->CreatePerformer(0.0f, 0.0f, wxS("James")));
        DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
        const std::shared_ptr<Performer> added = PerformerListSingleton::GetPerformers().back();
        const std::string name = added->GroupableObject::GetName();
        UndoSingleton::Instance()->Undo();
        UndoSingleton::Instance()->Undo();
        const std::string away = editing_property::Print(document).bullPen.at(name);
        ASSERT_NE(away, "BullPen 0 Set 1 Subset 0 dot 0") << "the row that came back holds the added row's place";

        // A switch over set 2 alone puts the added performer where the field performer stands there.
        DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(2, 0, 0);
        roster->ClearSelection();
        roster->AddToSelection(name, false);
        roster->AddToSelection(onField->GroupableObject::GetName(), false);
        auto* switched =
            new UASwitchPerformers(DrillLocation(2, 0, 0), DrillLocation(2, 0, 0), roster->GetSelection(false), 1);
        UndoSingleton::Instance()->AddUndo(switched);
        roster->SwitchPerformers(roster->GetSelection(false), 1, 2, 0);
        switched->StepDone();
        ASSERT_EQ(editing_property::Point(added->GetPositionAtSubset(2, 0)), "(4.0000,4.0000)");

        DragRow(2, 6);
        DragRow(1, 6);
        if (moveAfter)
        {
            DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(1, 0, 0);
            roster->ClearSelection();
            roster->AddToSelection(PerformerListSingleton::GetPerformers()[6]->GroupableObject::GetName(), false);
            roster->RecordSelectionForUndo();
            roster->MoveSelection(VECTOR3(0.0f, -2.0f, 0.0f));
        }
        const std::string left = editing_property::Fingerprint(document);
        for (const bool undo : {true, false})
        {
            SCOPED_TRACE(undo ? "undo" : "redo");
            if (undo)
                UndoSingleton::Instance()->Undo();
            else
                UndoSingleton::Instance()->Redo();
            EXPECT_EQ(editing_property::Print(document).bullPen.at(name), away);
            EXPECT_EQ(editing_property::Point(added->GetPositionAtSubset(2, 0)), "(4.0000,4.0000)");
        }
        EXPECT_TRUE(document_test::SameDrill(left, editing_property::Fingerprint(document)));
    }
}

// A row added since that an undo moved off its place, for the row it brought back there, goes back
// to its place once that row's performers are all deleted (gone from every drill of the history):
// at once, in every set, and the redo and undo of the steps before leave it there. While one of
// them is left, their row holds the place and the added row stays where it was moved.
TEST_F(BullPenDrag, ARowMovedForARowWhosePerformersAreDeletedGoesBackToItsPlace)
{
    for (const int deleted : {6, 5})
    {
        SCOPED_TRACE(std::to_string(deleted) + " of the row's 6 performers deleted");
        Build({8, 8});
        DragRow(2, 6);
        DragRow(1, 6);
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        PerformerGroup section("section");
        section.AddMember(roster->CreatePerformer(0.0f, 0.0f, wxS("James")));
        DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
        const std::shared_ptr<Performer> added = PerformerListSingleton::GetPerformers().back();
        const std::string name = added->GroupableObject::GetName();
        const std::string home = "BullPen 0 Set 1 Subset 0 dot 0";
        ASSERT_EQ(editing_property::Print(document).bullPen.at(name), home);
        UndoSingleton::Instance()->Undo();
        UndoSingleton::Instance()->Undo();
        const std::string away = editing_property::Print(document).bullPen.at(name);
        ASSERT_NE(away, home) << "the row that came back holds the added row's place";

        roster->ClearSelection();
        for (int i = 0; i < deleted; ++i)
            roster->AddToSelection(PerformerListSingleton::GetPerformers()[static_cast<size_t>(i)]->GroupableObject::GetName(),
                                   false);
        roster->DeleteSelectedPerformers();
        EXPECT_EQ(editing_property::Print(document).bullPen.at(name), deleted == 6 ? home : away);
        EXPECT_EQ(editing_property::Point(added->GetPositionAtSubset(2, 0)),
                  editing_property::Point(added->GetPositionAtSubset(1, 0)));
        EXPECT_TRUE(Apart(1));
        EXPECT_TRUE(Apart(2));
        const std::string left = editing_property::Fingerprint(document);
        UndoSingleton::Instance()->Redo();
        UndoSingleton::Instance()->Redo();
        EXPECT_EQ(editing_property::Print(document).bullPen.at(name), home);
        UndoSingleton::Instance()->Undo();
        UndoSingleton::Instance()->Undo();
        EXPECT_TRUE(document_test::SameDrill(left, editing_property::Fingerprint(document)));
    }
}

// A row added since that an undo moved off its place, for the row it brought back there, keeps its
// way back through a drag of its performer out of the bull pen and that drag's undo (which makes the
// row again): once the place is empty again, by the undo of the step before that seated the other
// row's performer there or by deleting that performer, the added row stands there again.
TEST_F(BullPenDrag, ARowMovedByAnUndoGoesBackToItsPlaceAfterLeavingTheBullPenAndComingBack)
{
    for (const bool byUndo : {true, false})
    {
        SCOPED_TRACE(byUndo ? "the place emptied by an undo" : "the place emptied by a deletion");
        Build({8, 8});
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        const std::string onField = roster->CreatePerformer(4.0f, 4.0f, wxS("James"))->GroupableObject::GetName();
        UndoSingleton::Instance()->ClearAll();
        // A switch through both sets seats the field performer on the first row in place of its
        // first performer; the others of the first row are deleted, and the switched one with them.
        std::vector<std::string> firstRow;
        for (size_t i = 0; i < 6; ++i)
            firstRow.push_back(PerformerListSingleton::GetPerformers()[i]->GroupableObject::GetName());
        DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(1, 0, 0);
        roster->ClearSelection();
        roster->AddToSelection(firstRow.front(), false);
        roster->AddToSelection(onField, false);
        auto* switched =
            new UASwitchPerformers(DrillLocation(1, 0, 0), DrillLocation(2, 0, 0), roster->GetSelection(false), 1);
        UndoSingleton::Instance()->AddUndo(switched);
        roster->SwitchPerformers(roster->GetSelection(false), 1, 2, 0);
        switched->StepDone();
        const std::string home = "BullPen 0 Set 1 Subset 0 dot 0";
        ASSERT_EQ(editing_property::Print(document).bullPen.at(onField), home);
        Delete(firstRow);
        // Dragged out in both sets, it leaves the place free for the added row.
        Drag(2, {onField});
        Drag(1, {onField});
        PerformerGroup section("section");
        section.AddMember(roster->CreatePerformer(0.0f, 0.0f, wxS("James")));
        DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
        const std::shared_ptr<Performer> added = PerformerListSingleton::GetPerformers().back();
        const std::string name = added->GroupableObject::GetName();
        ASSERT_EQ(editing_property::Print(document).bullPen.at(name), home);
        UndoSingleton::Instance()->Undo();
        UndoSingleton::Instance()->Undo();
        const std::string away = editing_property::Print(document).bullPen.at(name);
        ASSERT_NE(away, home) << "the row that came back holds the added row's place";

        Drag(1, {name});
        ASSERT_EQ(editing_property::Print(document).bullPen.count(name), 0u) << "the drag left the added row on the bull pen";
        UndoSingleton::Instance()->Undo();
        ASSERT_EQ(editing_property::Print(document).bullPen.at(name), away);

        if (byUndo)
            UndoSingleton::Instance()->Undo();
        else
            Delete({onField});
        ASSERT_EQ(editing_property::Print(document).bullPen.count(onField), 0u);
        EXPECT_EQ(editing_property::Print(document).bullPen.at(name), home);
        EXPECT_EQ(editing_property::Point(added->GetPositionAtSubset(2, 0)),
                  editing_property::Point(added->GetPositionAtSubset(1, 0)));
        EXPECT_TRUE(Apart(1));
        EXPECT_TRUE(Apart(2));
    }
}

// A set that an undo makes again puts a performer whose row the bull pen moved since the set went
// away where the row stands now, as the row's move put it in every set there was: the row moved
// back to its place at a redo, or once the performers of the row that had taken it were deleted.
TEST_F(BullPenDrag, ASetMadeAgainPutsAPerformerWhereItsRowWasMovedSince)
{
    for (const bool byDeletion : {false, true})
    {
        SCOPED_TRACE(byDeletion ? "moved back by the deletion" : "moved back by the redo");
        Build({8, 8, 8});
        // Set 2 goes: its undo makes it again.
        DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(2, 0, 0);
        ASSERT_TRUE(SetCommands::DeleteSet());
        DragRow(2, 6);
        DragRow(1, 6);
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        PerformerGroup section("section");
        section.AddMember(roster->CreatePerformer(0.0f, 0.0f, wxS("James")));
        DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
        const std::shared_ptr<Performer> added = PerformerListSingleton::GetPerformers().back();
        const std::string name = added->GroupableObject::GetName();
        const std::string home = "BullPen 0 Set 1 Subset 0 dot 0";
        ASSERT_EQ(editing_property::Print(document).bullPen.at(name), home);
        // The drags' undo moves the added row away; the deletion's undo and redo, there, leave it there.
        for (int i = 0; i < 3; ++i)
            UndoSingleton::Instance()->Undo();
        ASSERT_EQ(DrillSetListSingleton::Instance()->GetNumberOfSets(), 3);
        ASSERT_NE(editing_property::Print(document).bullPen.at(name), home);
        UndoSingleton::Instance()->Redo();
        if (!byDeletion)
        {
            UndoSingleton::Instance()->Redo();
            UndoSingleton::Instance()->Redo();
        }
        // The row the drags emptied goes, so that their undo brings nothing back.
        roster->ClearSelection();
        for (int i = 0; i < 6; ++i)
            roster->AddToSelection(PerformerListSingleton::GetPerformers()[static_cast<size_t>(i)]->GroupableObject::GetName(),
                                   false);
        roster->DeleteSelectedPerformers();
        ASSERT_EQ(editing_property::Print(document).bullPen.at(name), home);
        while (UndoSingleton::Instance()->CanUndo())
            UndoSingleton::Instance()->Undo();
        ASSERT_EQ(DrillSetListSingleton::Instance()->GetNumberOfSets(), 3);
        EXPECT_EQ(editing_property::Print(document).bullPen.at(name), home);
        // It stands on its row's spot through every set.
        const std::string spot = editing_property::Point(added->GetPositionAtSubset(1, 0));
        for (int set : {1, 2, 3})
            for (int count : {0, 7})
                EXPECT_EQ(editing_property::Point(added->GetPositionAtCount(set, count)), spot)
                    << "set " << set << " count " << count;
        EXPECT_TRUE(Apart(1));
        EXPECT_TRUE(Apart(2));
        EXPECT_TRUE(Apart(3));
    }
}

// A set that an undo makes again gives a performer added since the label its row gave it in every
// set, also once the row has been laid out again at another place with labels turned on it.
TEST_F(BullPenDrag, ASetMadeAgainLabelsAPerformerAddedSinceAsItsRowDid)
{
    Build({8, 8, 8});
    DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(2, 0, 0);
    ASSERT_TRUE(SetCommands::DeleteSet());
    DragRow(2, 6);
    DragRow(1, 6);
    PerformerGroup section("section");
    section.AddMember(PerformerListSingleton::Instance()->CreatePerformer(0.0f, 0.0f, wxS("James")));
    DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
    const std::shared_ptr<Performer> added = PerformerListSingleton::GetPerformers().back();
    const VECTOR2 seated = added->GetLabelDirection(2, 0);
    const float seatedLength = added->GetLabelLength(2, 0);
    const VECTOR2 turned(-1.0f, 0.0f);
    ASSERT_TRUE(added->SetLabel(turned, 42.0f, 1, 0));
    ASSERT_TRUE(added->SetLabel(turned, 42.0f, 2, 0));
    UndoSingleton::Instance()->Undo();
    UndoSingleton::Instance()->Undo();
    UndoSingleton::Instance()->Undo();
    ASSERT_EQ(DrillSetListSingleton::Instance()->GetNumberOfSets(), 3);
    EXPECT_TRUE(added->GetLabelDirection(2, 0) == seated);
    EXPECT_EQ(added->GetLabelLength(2, 0), seatedLength);
    for (int set : {1, 3})
        EXPECT_EQ(added->GetLabelLength(set, 0), 42.0f) << "set " << set;
}

// Deleting set 1 seats the bull pen by the set that then starts the drill; its undo seats it back
// and leaves a label turned since in a later set.
TEST_F(BullPenDrag, DeletingSetOneUndoesWithoutTakingALabelTurnedSince)
{
    Build({8, 8, 8});
    const editing_property::DrillPrint before = editing_property::Print(document);
    DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(1, 0, 0);
    ASSERT_TRUE(SetCommands::DeleteSet());
    std::shared_ptr<Performer> performer = PerformerListSingleton::GetPerformers().front();
    const VECTOR2 turned(0.6f, 0.8f);
    performer->SetLabelLength(27.0f, 2, 0);
    performer->SetLabelDirection(turned, 2, 0);

    UndoSingleton::Instance()->Undo();
    EXPECT_EQ(editing_property::Print(document).bullPen, before.bullPen);
    EXPECT_EQ(performer->GetLabelLength(3, 0), 27.0f);
    EXPECT_TRUE(performer->GetLabelDirection(3, 0) == turned);
}

} // namespace
