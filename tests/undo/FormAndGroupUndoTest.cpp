#include "platform/Archive.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "drill/Groups.h"
#include "drill/Subset.h"
#include "drill/ObjectGroup.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "foundation/Bezier.h"
#include "foundation/BezierNode.h"
#include "support/TestSupport.h"
#include "undo/UABezierSegmentType.h"
#include "undo/UAChangeForm.h"
#include "undo/UAChangeGroup.h"
#include "undo/UAChangePath.h"
#include "undo/UACreateGroup.h"
#include "undo/UANewBezierNode.h"
#include "undo/UASmoothPaths.h"
#include "undo/UndoTestSupport.h"

namespace form_group_undo_test
{
using undo_test::UndoDrill;

TEST_F(UndoDrill, ChangeFormUndoesAndRedoesTheShape)
{
    auto line = AddLine(1, 0, 0, 0.0f, 5.0f, 3);
    history->AddUndo(new UAChangeForm(line));
    line->SetPoint(VECTOR2(0.0f, 9.0f), 0);
    line->SetPoint(VECTOR2(0.75f, 9.0f), 1);
    line->FindDots();
    history->Undo();
    EXPECT_FLOAT_EQ(line->GetPoint(0).v[1], 5.0f);
    history->Redo();
    EXPECT_FLOAT_EQ(line->GetPoint(0).v[1], 9.0f);

    // A form that no longer exists leaves the action doing nothing.
    UAChangeForm gone(line);
    dls->GetSubset(1, 0)->GetForms().clear();
    gone.HandleUndo();
    EXPECT_FLOAT_EQ(line->GetPoint(0).v[1], 9.0f);
}

// The form lays its performers' labels out again when it changes; undo gives them back the labels
// they had, redo the form's.
TEST_F(UndoDrill, ChangeFormGivesBackTheLabelsOfThePerformersOnIt)
{
    auto line = AddLine(1, 0, 0, 0.0f, 5.0f, 3);
    auto performers = AddPerformers(1);
    ASSERT_TRUE(line->PlacePerformerOnDot(performers[0]->GetName(), 1));
    performers[0]->SetLabel(VECTOR2(1.0f, 0.0f), 7.0f, 1, 0);
    history->AddUndo(new UAChangeForm(line));
    line->SetPoint(VECTOR2(0.0f, 9.0f), 0);
    line->FindDots();
    line->AdjustPerformerLabels(true);
    const VECTOR2 laidOut = performers[0]->GetLabelDirection(1, 0);
    const float laidOutLength = performers[0]->GetLabelLength(1, 0);
    ASSERT_NE(laidOutLength, 7.0f);
    history->Undo();
    EXPECT_EQ(performers[0]->GetLabelDirection(1, 0).v[0], 1.0f);
    EXPECT_EQ(performers[0]->GetLabelLength(1, 0), 7.0f);
    history->Redo();
    EXPECT_EQ(performers[0]->GetLabelDirection(1, 0).v[0], laidOut.v[0]);
    EXPECT_EQ(performers[0]->GetLabelLength(1, 0), laidOutLength);
}

TEST_F(UndoDrill, ChangePathSwapsPathsAndSkipsDeletedPerformers)
{
    auto performers = AddPerformers(2);
    auto group = GroupOf(performers);
    const VECTOR3 before = At(performers[0], 2);
    UAChangePath action(2, 0, group.get());
    performers[0]->SetPositionFromVector(VECTOR3(5, 5, 0), 2, 0);
    pls->DeletePerformerByName(wxString(performers[1]->GetName()));
    zeq::test::LogCapture log;
    action.HandleUndo();
    EXPECT_EQ(At(performers[0], 2), before);
    EXPECT_EQ(log.Count(wxLOG_Warning) + log.Count(wxLOG_Error), 0) << log.Text();
    action.HandleUndo();
    EXPECT_EQ(At(performers[0], 2), VECTOR3(5, 5, 0));

    // A range whose end is its start holds nothing.
    UASmoothPaths none(DrillLocation(2, 0, 0), DrillLocation(2, 0, 0), group.get());
    EXPECT_EQ(none.GetCount(), 0);
    UASmoothPaths two(DrillLocation(1, 0, 0), DrillLocation(3, 0, 0), group.get());
    EXPECT_EQ(two.GetCount(), 2);
    UASmoothPaths pastTheEnd(DrillLocation(3, 0, 0), DrillLocation(9, 0, 0), group.get());
    EXPECT_EQ(pastTheEnd.GetCount(), 1);
}

TEST_F(UndoDrill, DeletedGroupComesBackWithItsColourAndFlags)
{
    auto performers = AddPerformers(2);
    Groups& groups = pls->GetPerformerGroups();
    auto members = GroupOf(performers);
    ASSERT_TRUE(groups.CopyGroup(members.get(), "Trumpets"));
    Group* live = groups.GetGroupByName("Trumpets");
    ASSERT_NE(live, nullptr);
    live->SetColour(VECTOR4(0.25f, 0.5f, 0.75f, 1.0f));
    live->SetLabel("T");
    live->SetTransient(true);

    auto* action = new UACreateGroup(&groups, live, false);
    groups.DeleteGroup("Trumpets", false);
    history->AddUndo(action);
    ASSERT_EQ(groups.GetGroupByName("Trumpets"), nullptr);

    history->Undo();
    Group* back = groups.GetGroupByName("Trumpets");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetColour(), VECTOR4(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(back->GetLabel(), "T");
    EXPECT_TRUE(back->GetTransient());
    EXPECT_EQ(back->GetSize(), 2);
    history->Redo();
    EXPECT_EQ(groups.GetGroupByName("Trumpets"), nullptr);

    // A group created by the tool: undo deletes it, redo makes it again from the copy.
    ASSERT_TRUE(groups.CopyGroup(members.get(), "Horns"));
    history->AddUndo(new UACreateGroup(&groups, groups.GetGroupByName("Horns"), true));
    history->Undo();
    EXPECT_EQ(groups.GetGroupByName("Horns"), nullptr);
    history->Redo();
    EXPECT_NE(groups.GetGroupByName("Horns"), nullptr);
}

TEST_F(UndoDrill, DeletedGroupComesBackToItsPlaceInTheList)
{
    auto performers = AddPerformers(2);
    Groups& groups = pls->GetPerformerGroups();
    auto members = GroupOf(performers);
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(groups.CopyGroup(members.get(), name));
    const std::vector<std::string> names = performers[0]->GetGroupNames();
    ASSERT_LT(std::find(names.begin(), names.end(), "A"), std::find(names.begin(), names.end(), "B"));
    auto* action = new UACreateGroup(&groups, groups.GetGroupByName("A"), false);
    groups.DeleteGroup("A", false);
    history->AddUndo(action);
    history->Undo();
    ASSERT_EQ(groups.GetNumberOfGroups(), 3);
    EXPECT_EQ(groups.GetGroupAt(0)->GetName(), "A");
    EXPECT_EQ(groups.GetGroupAt(1)->GetName(), "B");
    // The members carry the name where they carried it, before the groups made after it.
    for (const auto& performer : performers)
        EXPECT_EQ(performer->GetGroupNames(), names);

    // A created group that undo took away and redo makes again: at its place too.
    history->AddUndo(new UACreateGroup(&groups, groups.GetGroupByName("B"), true));
    history->Undo();
    EXPECT_EQ(groups.GetGroupByName("B"), nullptr);
    history->Redo();
    ASSERT_EQ(groups.GetNumberOfGroups(), 3);
    EXPECT_EQ(groups.GetGroupAt(1)->GetName(), "B");
    EXPECT_EQ(performers[1]->GetGroupNames(), names);
}

TEST_F(UndoDrill, ChangeGroupSwapsColourAndMembers)
{
    auto performers = AddPerformers(3);
    Groups& groups = pls->GetPerformerGroups();
    auto members = GroupOf({performers[0], performers[1]});
    ASSERT_TRUE(groups.CopyGroup(members.get(), "Flutes"));
    Group* live = groups.GetGroupByName("Flutes");
    live->SetColour(VECTOR4(1, 0, 0, 1));
    UAChangeGroup action(&groups, live);
    live->SetColour(VECTOR4(0, 1, 0, 1));
    live->AddMember(performers[2]);
    action.HandleUndo();
    EXPECT_EQ(live->GetColour(), VECTOR4(1, 0, 0, 1));
    EXPECT_EQ(live->GetSize(), 2);
    action.HandleUndo();
    EXPECT_EQ(live->GetColour(), VECTOR4(0, 1, 0, 1));
    EXPECT_EQ(live->GetSize(), 3);
}

// A performer deleted since a group step is no member of the group its undo or redo gives back:
// a deleted group made again, a created one made again by redo, and a colour change undone.
TEST_F(UndoDrill, GroupsGivenBackByUndoNameNoPerformerDeletedSince)
{
    auto performers = AddPerformers(3);
    Groups& groups = pls->GetPerformerGroups();
    auto members = GroupOf(performers);
    const auto deleteMember = [this](const std::shared_ptr<Performer>& performer)
    {
        pls->ClearSelection();
        ASSERT_TRUE(pls->AddToSelection(performer->GetName(), false));
        pls->DeleteSelectedPerformers();
    };
    const auto names = [](const Group* group)
    {
        std::vector<std::string> listed;
        for (int i = 0; group && i < group->GetSize(); ++i)
            listed.push_back(group->GetMemberAt(i)->GetName());
        return listed;
    };

    ASSERT_TRUE(groups.CopyGroup(members.get(), "Deleted"));
    auto* deletion = new UACreateGroup(&groups, groups.GetGroupByName("Deleted"), false);
    groups.DeleteGroup("Deleted", false);
    history->AddUndo(deletion);
    ASSERT_TRUE(groups.CopyGroup(members.get(), "Created"));
    history->AddUndo(new UACreateGroup(&groups, groups.GetGroupByName("Created"), true));
    ASSERT_TRUE(groups.CopyGroup(members.get(), "Coloured"));
    history->AddUndo(new UAChangeGroup(&groups, groups.GetGroupByName("Coloured")));
    groups.GetGroupByName("Coloured")->SetColour(VECTOR4(0, 1, 0, 1));

    deleteMember(performers[1]);
    const std::vector<std::string> left = {performers[0]->GetName(), performers[2]->GetName()};
    history->Undo();
    EXPECT_EQ(names(groups.GetGroupByName("Coloured")), left);
    EXPECT_NE(groups.GetGroupByName("Coloured")->GetColour(), VECTOR4(0, 1, 0, 1));
    history->Undo();
    history->Undo();
    EXPECT_EQ(names(groups.GetGroupByName("Deleted")), left);
    history->Redo();
    history->Redo();
    EXPECT_EQ(names(groups.GetGroupByName("Created")), left);
}

// The members carry the names of the groups they are in: a colour change, a rename and their undo
// and redo keep those names in place, and letting the actions go takes none away.
TEST_F(UndoDrill, GroupChangesKeepTheMembersGroupNames)
{
    auto performers = AddPerformers(2);
    Groups& groups = pls->GetPerformerGroups();
    auto members = GroupOf(performers);
    ASSERT_TRUE(groups.CopyGroup(members.get(), "Horns"));
    ASSERT_TRUE(groups.CopyGroup(members.get(), "Front"));
    const std::vector<std::string> before = performers[0]->GetGroupNames();
    std::vector<std::string> renamed = before;
    std::replace(renamed.begin(), renamed.end(), std::string("Horns"), std::string("Brass"));
    ASSERT_NE(renamed, before);

    history->AddUndo(new UAChangeGroup(&groups, groups.GetGroupByName("Horns")));
    groups.GetGroupByName("Horns")->SetColour(VECTOR4(0, 1, 0, 1));
    history->AddUndo(new UAChangeGroup(&groups, groups.GetGroupByName("Horns"), "Brass"));
    groups.GetGroupByName("Horns")->Rename("Brass");
    EXPECT_EQ(performers[0]->GetGroupNames(), renamed);
    history->Undo();
    history->Undo();
    EXPECT_EQ(performers[0]->GetGroupNames(), before);
    EXPECT_EQ(performers[1]->GetGroupNames(), before);
    history->Redo();
    EXPECT_EQ(performers[0]->GetGroupNames(), before);
    history->ClearAll();
    EXPECT_EQ(performers[0]->GetGroupNames(), before);
    EXPECT_EQ(performers[1]->GetGroupNames(), before);
}

// A named group and a subset's group may share a name (the groups tool looks for a taken name in the
// current subset only). Renaming or deleting either leaves the name on the members the other holds,
// and takes it from the others; the copies the history keeps of a group hold no name. Undo and redo
// give the names back as they were, in their places.
TEST_F(UndoDrill, AGroupRenamedOrDeletedLeavesTheNameAGroupOfTheSameNameGives)
{
    auto performers = AddPerformers(3);
    Groups& named = pls->GetPerformerGroups();
    Groups& subsetGroups = dls->GetSubset(1, 0)->GetPerformerGroups();
    ASSERT_TRUE(named.CopyGroup(GroupOf({performers[0], performers[1]}).get(), "Front"));
    ASSERT_TRUE(named.CopyGroup(GroupOf({performers[1]}).get(), "Horns"));
    ASSERT_TRUE(subsetGroups.CopyGroup(GroupOf({performers[1], performers[2]}).get(), "Front"));
    using Names = std::vector<std::string>;
    const auto namesOf = [&performers]
    {
        std::vector<Names> all;
        for (const auto& performer : performers)
            all.push_back(performer->GetGroupNames());
        return all;
    };
    const std::vector<Names> before = {{"Front"}, {"Front", "Horns"}, {"Front"}};
    ASSERT_EQ(namesOf(), before);

    history->AddUndo(new UAChangeGroup(&subsetGroups, subsetGroups.GetGroupByName("Front"), "Back"));
    subsetGroups.GetGroupByName("Front")->Rename("Back");
    const std::vector<Names> renamed = {{"Front"}, {"Front", "Horns", "Back"}, {"Back"}};
    EXPECT_EQ(namesOf(), renamed);
    history->Undo();
    EXPECT_EQ(namesOf(), before);
    history->Redo();
    EXPECT_EQ(namesOf(), renamed);
    history->Undo();

    // A colour's action keeps a copy of the subset's group, holding its members under its name.
    history->AddUndo(new UAChangeGroup(&subsetGroups, subsetGroups.GetGroupByName("Front")));
    subsetGroups.GetGroupByName("Front")->SetColour(VECTOR4(0, 1, 0, 1));
    auto* deletion = new UACreateGroup(&subsetGroups, subsetGroups.GetGroupByName("Front"), false);
    subsetGroups.DeleteGroup("Front", false);
    history->AddUndo(deletion);
    EXPECT_EQ(namesOf(), (std::vector<Names> {{"Front"}, {"Front", "Horns"}, {}}));
    history->Undo();
    EXPECT_EQ(namesOf(), before);

    deletion = new UACreateGroup(&named, named.GetGroupByName("Front"), false);
    named.DeleteGroup("Front", false);
    history->AddUndo(deletion);
    EXPECT_EQ(namesOf(), (std::vector<Names> {{}, {"Front", "Horns"}, {"Front"}}));
    history->Undo();
    EXPECT_EQ(namesOf(), before);
}

TEST_F(UndoDrill, GroupActionsFindTheirGroupByListAndName)
{
    auto performers = AddPerformers(2);
    Groups& groups = pls->GetPerformerGroups();
    auto members = GroupOf(performers);

    // Created, renamed, deleted; two undos bring it back under its first name.
    ASSERT_TRUE(groups.CopyGroup(members.get(), "Drums"));
    history->AddUndo(new UACreateGroup(&groups, groups.GetGroupByName("Drums"), true));
    history->AddUndo(new UAChangeGroup(&groups, groups.GetGroupByName("Drums"), "Snares"));
    groups.GetGroupByName("Drums")->SetName("Snares");
    history->AddUndo(new UACreateGroup(&groups, groups.GetGroupByName("Snares"), false));
    groups.DeleteGroup("Snares", false);
    history->Undo();
    ASSERT_NE(groups.GetGroupByName("Snares"), nullptr);
    history->Undo();
    EXPECT_EQ(groups.GetGroupByName("Snares"), nullptr);
    ASSERT_NE(groups.GetGroupByName("Drums"), nullptr);
    EXPECT_EQ(groups.GetGroupByName("Drums")->GetSize(), 2);
    history->Undo();
    EXPECT_EQ(groups.GetGroupByName("Drums"), nullptr);

    // A group that left its list behind the actions' back is not touched.
    ASSERT_TRUE(groups.CopyGroup(members.get(), "Bells"));
    auto* change = new UAChangeGroup(&groups, groups.GetGroupByName("Bells"));
    auto* created = new UACreateGroup(&groups, groups.GetGroupByName("Bells"), true);
    groups.DeleteGroup("Bells", false);
    change->HandleUndo();
    created->HandleUndo();
    EXPECT_EQ(groups.GetGroupByName("Bells"), nullptr);
    delete change;
    delete created;

    // A subset's list is found again by its set and subset.
    Groups& subsetGroups = dls->GetSubset(1, 0)->GetPerformerGroups();
    ASSERT_TRUE(subsetGroups.CopyGroup(members.get(), "Front"));
    subsetGroups.GetGroupByName("Front")->SetColour(VECTOR4(1, 0, 0, 1));
    history->AddUndo(new UAChangeGroup(&subsetGroups, subsetGroups.GetGroupByName("Front")));
    subsetGroups.GetGroupByName("Front")->SetColour(VECTOR4(0, 0, 1, 1));
    history->Undo();
    EXPECT_EQ(subsetGroups.GetGroupByName("Front")->GetColour(), VECTOR4(1, 0, 0, 1));
}

TEST_F(UndoDrill, BezierNodeAndSegmentTypeUndo)
{
    std::vector<VECTOR3*> points {new VECTOR3(0, 0, 0), new VECTOR3(1, 0, 0), new VECTOR3(2, 1, 0)};
    Bezier path(3, points);
    path.AddNode(VECTOR3(3, 0, 0));
    ASSERT_EQ(path.GetNodeCount(), 4);
    UANewBezierNode added(&path, true, -1);
    added.HandleUndo();
    EXPECT_EQ(path.GetNodeCount(), 3);
    added.HandleUndo();
    ASSERT_EQ(path.GetNodeCount(), 4);
    EXPECT_EQ(path.GetNode(3)->position, VECTOR3(3, 0, 0));

    const int before = path.GetSegmentType(0);
    UABezierSegmentType type(&path, 0);
    path.SetSegmentTypeAfter(before == 3 ? 2 : 3, 0);
    type.HandleUndo();
    EXPECT_EQ(path.GetSegmentType(0), before);
    type.HandleUndo();
    EXPECT_NE(path.GetSegmentType(0), before);
}
} // namespace form_group_undo_test

#include "forms/FormPod.h"
#include "undo/UAPasteForms.h"

namespace form_group_undo_test
{
// Needs the set's own form adding and removing (DrillSet::AddForm, DrillSet::RemoveFormByName),
// which come with the forms-across-sets work; enable it once they are in.
TEST_F(UndoDrill, PasteOfThreeFormsComesBackWithTheOldNames)
{
    FormPod pasted;
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
    {
        auto line = AddLine(2, 0, i, 0.0f, static_cast<float>(i), 2);
        names.push_back(line->GetName());
        pasted.AddForm(line);
    }
    history->AddUndo(new UAPasteForms(2, 0, &pasted, true));
    history->Undo();
    EXPECT_TRUE(dls->GetSubset(2, 0)->GetForms().empty());
    history->Redo();
    for (const std::string& name : names)
        EXPECT_NE(dls->GetSubset(2, 0)->GetFormByName(name), nullptr) << name;
}
} // namespace form_group_undo_test
