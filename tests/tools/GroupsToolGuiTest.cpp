// The groups tool and its panel on the real main window: name lookups, the set list, creating,
// renaming, recolouring, deleting and splitting groups, and the undo history of each.
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/slider.h>

#include "drill/Groups.h"
#include "drill/Subset.h"
#include "forms/FormLine.h"
#include "widgets/ZeqTextCtrl.h"
#include "platform/ScriptedPromptService.h"
#include "tools/ToolFixture.h"
#include "widgets/myPropertiesButton.h"
#include "tools/performers/ToolGRPanel.h"
#include "tools/performers/ToolGroups.h"

namespace groupstool_test
{
// Drives the groups tool and its panel, partly with control input and partly with direct calls,
// and reads the outcome back from two group lists: the roster's, reached through the performer
// list singleton, and the one of the current set's subset. The helpers seed those lists, the
// selection and the set's forms straight in the model. A test that does so after the tool is open
// therefore refreshes the panel before reading its controls. Performers are named by index into
// the fixture's performerIds throughout, and Members and Ids turn groups and indices into name
// lists that compare in order.
class GroupsTool : public zeq::test::ToolFixture
{
protected:
    ToolGroups* Tool() { return ToolAs<ToolGroups>(); }
    ToolGRPanel* Panel() { return PanelAs<ToolGRPanel>(); }
    static Groups& Named() { return PerformerListSingleton::Instance()->GetPerformerGroups(); }
    // Looked up afresh at each call, so it follows the current set. A reference kept across
    // SetCurrentSetAndCount would still mean the list of the set that was left.
    static Groups& SubsetGroups() { return CurrentSet()->GetSubset(-1)->GetPerformerGroups(); }
    std::shared_ptr<Performer> PerformerAt(int i)
    {
        // The index is not checked, so it has to lie within performerIds.
        return PerformerListSingleton::Instance()->GetPerformerByName(performerIds[static_cast<size_t>(i)]);
    }
    void Select(std::initializer_list<int> indices)
    {
        // The old selection goes first, then the performers are added in the order given. That
        // order matters: a group created from the selection is expected to list its members in it.
        PerformerListSingleton::Instance()->ClearSelection();
        for (int i : indices)
            PerformerListSingleton::Instance()->AddToSelection(performerIds[static_cast<size_t>(i)], false);
    }
    // A group of the given performers in the list.
    void MakeGroup(Groups& list, const std::string& name, std::initializer_list<int> indices)
    {
        // No group is made explicitly; adding a performer under a name is enough for the tests to
        // find the group by that name. An empty index list makes no call at all.
        for (int i : indices)
            list.AddPerformerToGroup(PerformerAt(i), name);
    }
    // A line of count dots holding the performers from firstPerformer on; an empty name keeps the
    // name the set gives it. Returns the form's name.
    std::string AddForm(const std::string& name, int firstPerformer, int count)
    {
        // The line runs one unit along x from firstPerformer, so AddForm("F2", 4, 2) goes from (4,
        // 0) to (5, 0) and has two dots.
        auto line = std::make_shared<FormLine>();
        line->SetPoint(VECTOR2(static_cast<float>(firstPerformer), 0.0f), 0);
        line->SetPoint(VECTOR2(static_cast<float>(firstPerformer) + 1.0f, 0.0f), 1);
        line->SetEndPointPlaced(true);
        line->SetNumDotsAndInterval(count, 2.0f);
        CurrentSet()->AddForm(line, false);
        // The form is already in the set here, so the set has had its chance to name it and
        // SetName replaces that name. Performers are placed only on the line that keeps the set's
        // name; F1 and F2 stand with empty dots, which is enough for a list of names.
        if (!name.empty())
            line->SetName(name);
        else
            PlacePerformers(*line, firstPerformer, count);
        return line->GetName();
    }
    static void Type(ZeqTextCtrl* field, const wxString& text)
    {
        // SetValue sends a text event in wxWidgets, where ChangeValue sends none. The Create
        // button's state depends on the typed name, so the event has to run before the caller
        // looks at the button.
        field->SetValue(text);
        zeq::test::RunPending();
    }
    static std::vector<std::string> Members(const Group* group)
    {
        // A null group gives an empty list. A null slot gives "?" and keeps its place, so a
        // comparison shows the position at which a member is gone.
        std::vector<std::string> out;
        for (int i = 0; group && i < group->GetSize(); ++i)
            out.push_back(group->GetPerformerAt(i) ? group->GetPerformerAt(i)->GetName() : "?");
        return out;
    }
    std::vector<std::string> Ids(std::initializer_list<int> indices)
    {
        std::vector<std::string> out;
        for (int i : indices)
            out.push_back(performerIds[static_cast<size_t>(i)]);
        return out;
    }
    static void SendButton(int id)
    {
        // The command goes straight to the panel's handler without touching a control, so the
        // button's enabled state plays no part. A test must itself select the row or item that the
        // command is to act on.
        wxCommandEvent event(wxEVT_BUTTON, id);
        PanelAs<ToolGRPanel>()->GetEventHandler()->ProcessEvent(event);
        zeq::test::RunPending();
    }
};

// Both lookups get a deliberate name clash. "snare" is the instrument of performers 0 to 2 and
// also a user group holding 5; the form's name is also a subset group holding 0, while the form
// itself holds 8 and 9. The member lists tell which side won.
TEST_F(GroupsTool, InstrumentGroupsWinOverUserGroupsAndFormsOverSubsetGroups)
{
    for (int i = 0; i < 3; ++i)
        PerformerAt(i)->SetInstrument("snare");
    MakeGroup(Named(), "snare", {5});
    MakeGroup(Named(), "Pit", {6, 7});
    // The name the set gave the form is reused for the subset group, so the clash holds however
    // the set names its forms.
    const std::string arc = AddForm("", 8, 2);
    MakeGroup(SubsetGroups(), arc, {0});
    ASSERT_TRUE(OpenTool(802));

    Tool()->SetCurrentGroup("snare", true);
    EXPECT_TRUE(Tool()->IsCurrentGroupOwned());
    EXPECT_EQ(Members(Tool()->GetCurrentGroup()), Ids({0, 1, 2}));
    EXPECT_FALSE(Panel()->GetNameField()->IsEnabled()) << "a copy cannot be edited";

    Tool()->SetCurrentGroup("Pit", true);
    EXPECT_FALSE(Tool()->IsCurrentGroupOwned());
    // Comparing pointers shows that the tool works on the live group in the roster's list, which
    // is why this one may be edited, and not on a copy with equal members.
    EXPECT_EQ(Tool()->GetCurrentGroup(), Named().GetGroupByName("Pit"));
    EXPECT_TRUE(Panel()->GetNameField()->IsEnabled());
    EXPECT_EQ(Panel()->GetMembersList()->GetCount(), 2u);

    // With false the name is looked up in the set instead of the roster. Members 8 and 9 come from
    // the form; the subset group of the same name would have given 0.
    Tool()->SetCurrentGroup(arc, false);
    EXPECT_TRUE(Tool()->IsCurrentGroupOwned());
    EXPECT_EQ(Members(Tool()->GetCurrentGroup()), Ids({8, 9}));

    // A name that is not found yields an empty, nameless group and not null, and the unique_ptr
    // takes charge of deleting it. SetGroupCopy gets only the raw pointer, so ownership stays
    // here, and an empty group counts as having no current group.
    std::unique_ptr<PerformerGroup> nothing(Tool()->GetGroupByName("nowhere", true));
    EXPECT_TRUE(nothing->IsEmpty());
    EXPECT_EQ(nothing->GetName(), "");
    Tool()->SetGroupCopy(nothing.get());
    EXPECT_FALSE(Tool()->HasCurrentGroup());
}

// Groups come in the order they were made, forms with the latest first. The deletions below
// address rows by index, so row 2 has to be the form F2 and row 0 the group G1.
TEST_F(GroupsTool, TheSetListReadsSubsetGroupsThenFormsReversed)
{
    MakeGroup(SubsetGroups(), "G1", {0});
    MakeGroup(SubsetGroups(), "G2", {1});
    AddForm("F1", 2, 2);
    AddForm("F2", 4, 2);
    ASSERT_TRUE(OpenTool(802));
    wxListBox* list = Panel()->GetSetList();
    ASSERT_EQ(list->GetCount(), 4u);
    EXPECT_EQ(list->GetString(0), "G1");
    EXPECT_EQ(list->GetString(1), "G2");
    EXPECT_EQ(list->GetString(2), "F2");
    EXPECT_EQ(list->GetString(3), "F1");

    // Deleting a form's entry records nothing and deletes nothing.
    list->SetSelection(2);
    // This baseline serves both deletions. The form's adds nothing to it, so the group's two steps
    // still end at steps + 2.
    const int steps = Undo().GetUndoCount();
    SendButton(ToolGRPanel::kDelete);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_EQ(FormCount(), 2);

    // A subset group: the subset copy first, then the deletion; one undo brings it back.
    Panel()->GetSetList()->SetSelection(0);
    SendButton(ToolGRPanel::kDelete);
    EXPECT_EQ(SubsetGroups().GetGroupByName("G1"), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 2);
    // Takes back only the newer of the two steps, the deletion, and that alone has to return the
    // group.
    Undo().Undo();
    EXPECT_NE(SubsetGroups().GetGroupByName("G1"), nullptr);
}

TEST_F(GroupsTool, CreatingAGroupIsOneStepWithAColourBelowOne)
{
    ASSERT_TRUE(OpenTool(802));
    MakeGroup(SubsetGroups(), "Taken", {0});
    // The group was added behind the open panel's back, so the panel is refreshed before the name
    // is tried.
    Panel()->UpdateToolDisplay();
    // Deliberately out of ascending order: the new group has to keep the order of selection, 3, 1,
    // 2.
    Select({3, 1, 2});
    Type(Panel()->GetNewNameField(), "Taken");
    EXPECT_FALSE(Panel()->GetCreateButton()->IsEnabled());
    Type(Panel()->GetNewNameField(), "Horns");
    EXPECT_TRUE(Panel()->GetCreateButton()->IsEnabled());
    const int steps = Undo().GetUndoCount();
    ClickOn(Panel()->GetCreateButton());

    Group* horns = Named().GetGroupByName("Horns");
    ASSERT_NE(horns, nullptr);
    EXPECT_EQ(Members(horns), Ids({3, 1, 2}));
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    // Each colour channel may reach 254/255, about 0.996, but not a full 1. Alpha is not checked.
    const VECTOR4 colour = horns->GetColour();
    for (float c : {colour.v[0], colour.v[1], colour.v[2]})
    {
        EXPECT_GE(c, 0.0f);
        EXPECT_LE(c, 254.0f / 255.0f);
    }
    EXPECT_EQ(Tool()->GetCurrentGroup(), horns);
    EXPECT_TRUE(Panel()->GetNewNameField()->GetValue().empty());

    // Undoing the creation drops the live group from the tool; a refresh passes.
    Undo().Undo();
    EXPECT_EQ(Named().GetGroupByName("Horns"), nullptr);
    EXPECT_FALSE(Tool()->HasCurrentGroup());
    Panel()->UpdateToolDisplay();
    EXPECT_EQ(Panel()->GetMembersList()->GetCount(), 0u);
}

TEST_F(GroupsTool, RenameDeleteAndTwoUndosRestoreTheName)
{
    MakeGroup(Named(), "Brass", {0, 1});
    MakeGroup(SubsetGroups(), "Front", {2});
    ASSERT_TRUE(OpenTool(802));
    Tool()->SetCurrentGroup("Brass", true);

    // Another group's name, in either list, is refused.
    {
        // One reply is queued for each of the two refused names. The scope ends before the
        // accepted rename, which therefore has to pass without a scripted answer.
        ScriptedPromptService prompts;
        prompts.ReplyToMessage(wxOK);
        prompts.ReplyToMessage(wxOK);
        for (const char* taken : {"Front", "Brass2"})
        {
            // Made only in the second pass, so that "Front" tests the clash with the subset's list
            // and "Brass2" the one with the roster's list.
            if (std::string(taken) == "Brass2")
                MakeGroup(Named(), "Brass2", {4});
            Panel()->GetNameField()->ChangeValue(taken);
            const int steps = Undo().GetUndoCount();
            SendButton(ToolGRPanel::kChangeName);
            EXPECT_EQ(Undo().GetUndoCount(), steps) << taken;
            EXPECT_NE(Named().GetGroupByName("Brass"), nullptr) << taken;
        }
    }

    Panel()->GetNameField()->ChangeValue("Winds");
    SendButton(ToolGRPanel::kChangeName);
    ASSERT_NE(Named().GetGroupByName("Winds"), nullptr);
    EXPECT_EQ(Tool()->GetCurrentGroup(), Named().GetGroupByName("Winds"));

    // Delete it from the tree's user branch.
    wxTreeCtrl* tree = Panel()->GetTree();
    wxTreeItemId winds;
    // Walks the tree depth first and keeps the last item whose text matches. It is a std::function
    // because a lambda cannot name itself to recurse, and each level has its own cookie so that an
    // inner walk leaves the outer one's place alone.
    std::function<void(wxTreeItemId)> find = [&](wxTreeItemId item) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        {
            if (tree->GetItemText(child) == "Winds")
                winds = child;
            find(child);
        }
    };
    find(tree->GetRootItem());
    ASSERT_TRUE(winds.IsOk());
    // The delete command carries no group name, so the item must be selected, and the selection's
    // events handled, before the command is sent.
    tree->SelectItem(winds);
    zeq::test::RunPending();
    SendButton(ToolGRPanel::kDelete);
    EXPECT_EQ(Named().GetGroupByName("Winds"), nullptr);
    EXPECT_FALSE(Tool()->HasCurrentGroup());

    // The first undo takes back the deletion and the second the rename. Selecting the tree item in
    // between must not have added a step, or Brass would not be back after two.
    Undo().Undo();
    ASSERT_NE(Named().GetGroupByName("Winds"), nullptr);
    Undo().Undo();
    EXPECT_EQ(Named().GetGroupByName("Winds"), nullptr);
    ASSERT_NE(Named().GetGroupByName("Brass"), nullptr);
    EXPECT_EQ(Named().GetGroupByName("Brass")->GetSize(), 2);
}

// The panel refuses a name that the roster's groups or the current subset's hold, not one that
// only another set's subset holds: a set-specific group and a permanent group made in another set
// share a name. Deleting the set's group from the set list leaves its members the name that the
// permanent group gives them.
TEST_F(GroupsTool, GroupsOfOneNameInTwoListsAndTheDeleteOfOneOfThem)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->AddNewSet(8, -1, false, true);
    // The set list has grown already, so GetNumberOfSets counts the new set and the performers get
    // their data at its number.
    PerformerListSingleton::Instance()->InsertSetForAll(8, sets->GetNumberOfSets());
    ASSERT_TRUE(OpenTool(802));
    // The set changes first and the panel is refreshed, so the name is judged against that set's
    // groups. Typing the name comes last, just before the button's state is read.
    const auto create = [&](int set, std::initializer_list<int> members, bool permanent)
    {
        sets->SetCurrentSetAndCount(set, 0);
        Panel()->UpdateToolDisplay();
        Select(members);
        Panel()->GetPermanentChoice()->SetValue(permanent);
        Type(Panel()->GetNewNameField(), "A");
        EXPECT_TRUE(Panel()->GetCreateButton()->IsEnabled()) << "set " << set;
        ClickOn(Panel()->GetCreateButton());
    };
    // Set 2 has to come first. Once the roster holds a permanent "A", the panel refuses that name
    // in every set; from set 1, the group in set 2 does not stand in the way.
    create(2, {0, 1}, false);
    ASSERT_NE(SubsetGroups().GetGroupByName("A"), nullptr);
    create(1, {1, 2}, true);
    ASSERT_NE(Named().GetGroupByName("A"), nullptr);

    // Going back to set 2 also makes SubsetGroups() mean that set's list again.
    sets->SetCurrentSetAndCount(2, 0);
    Panel()->UpdateToolDisplay();
    ASSERT_TRUE(Panel()->GetSetList()->SetStringSelection("A"));
    SendButton(ToolGRPanel::kDelete);
    EXPECT_EQ(SubsetGroups().GetGroupByName("A"), nullptr);
    ASSERT_NE(Named().GetGroupByName("A"), nullptr);
    EXPECT_EQ(Named().GetGroupByName("A")->GetSize(), 2);
    // Performer 0 was only in the set's group and loses the name. Performer 1 was in both and
    // performer 2 only in the permanent one, so both keep it.
    EXPECT_FALSE(PerformerAt(0)->HasGroupName("A", nullptr));
    EXPECT_TRUE(PerformerAt(1)->HasGroupName("A", nullptr)) << "the permanent group holds it";
    EXPECT_TRUE(PerformerAt(2)->HasGroupName("A", nullptr));
}

TEST_F(GroupsTool, ARecolourUndoesInOneStep)
{
    MakeGroup(Named(), "Colour", {0});
    Named().GetGroupByName("Colour")->SetColour(VECTOR4(1, 0, 0, 1));
    ASSERT_TRUE(OpenTool(802));
    Tool()->SetCurrentGroup("Colour", true);
    // The event is built by hand, so no colour dialog opens. Green 255 becomes exactly 1.0 and the
    // zeros stay 0, which lets the colours be compared for equality.
    wxColourPickerEvent picked(Panel()->GetColourPicker(), Panel()->GetColourPicker()->GetId(), wxColour(0, 255, 0));
    Panel()->GetColourPicker()->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(Named().GetGroupByName("Colour")->GetColour(), VECTOR4(0, 1, 0, 1));
    Undo().Undo();
    EXPECT_EQ(Named().GetGroupByName("Colour")->GetColour(), VECTOR4(1, 0, 0, 1));

    // Without a current group nothing changes and nothing is recorded.
    Tool()->SetCurrentGroup("", true);
    const int steps = Undo().GetUndoCount();
    Panel()->GetColourPicker()->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(GroupsTool, SplittingCutsTheGroupIntoNumberedParts)
{
    // Each point is the index of the last member of a part, and n points make n + 1 parts. With
    // five members, {1, 3} cuts after 1 and after 3, leaving {4} as the rest; the repeated point
    // in {1, 1} leaves the middle part empty.
    struct Case
    {
        std::vector<unsigned> points;
        std::vector<std::vector<int>> parts;
    } cases[] = {
        {{1, 3}, {{0, 1}, {2, 3}, {4}}},
        {{1, 1}, {{0, 1}, {}, {2, 3, 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolGroups::SplitParts(5, c.points), c.parts);

    for (const Case& c : cases)
    {
        // Clears the numbered groups of the previous case, which could otherwise pass for results
        // of this one.
        Named().DeleteAllGroups(false);
        MakeGroup(Named(), "N", {0, 1, 2, 3, 4});
        ASSERT_TRUE(OpenTool(802));
        Tool()->SetCurrentGroup("N", true);
        // The same button starts and finishes the split: this click enters split mode, and the one
        // after the points are added makes the parts.
        ClickOn(wxWindow::FindWindowById(ToolGRPanel::kSplit, Panel()));
        ASSERT_TRUE(Panel()->IsSplitMode());
        EXPECT_EQ(Harness().GetToolMode(), 1104);
        for (unsigned point : c.points)
            Tool()->AddSplitPoint(1, &point);
        const bool wasChanged = !Undo().IsSaved();
        ClickOn(wxWindow::FindWindowById(ToolGRPanel::kSplit, Panel()));
        EXPECT_FALSE(Panel()->IsSplitMode());
        EXPECT_TRUE(!Undo().IsSaved() || wasChanged);
        EXPECT_EQ(Named().GetGroupByName("N"), nullptr);
        for (size_t part = 0; part < c.parts.size(); ++part)
        {
            // Numbers start at 1 and an empty part uses up its number without making a group: {1,
            // 1} gives N-1 and N-3 but no N-2.
            Group* made = Named().GetGroupByName("N-" + std::to_string(part + 1));
            if (c.parts[part].empty())
            {
                EXPECT_EQ(made, nullptr);
                continue;
            }
            ASSERT_NE(made, nullptr);
            std::vector<std::string> expected;
            for (int i : c.parts[part])
                expected.push_back(performerIds[static_cast<size_t>(i)]);
            EXPECT_EQ(Members(made), expected);
        }
        EXPECT_FALSE(Tool()->HasCurrentGroup());
    }
}

TEST_F(GroupsTool, ReachedFromTheMainWindowsCommand)
{
    // Goes through the frame's command instead of OpenTool and checks that the same tool and panel
    // come up.
    FrameCommand(802);
    EXPECT_NE(ToolAs<ToolGroups>(), nullptr);
    EXPECT_NE(Panel(), nullptr);
}
} // namespace groupstool_test
