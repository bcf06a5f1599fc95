// The new performers tool, the ordering tool, the performer editor and the performer label tool on
// the real main window, driven through their panels' controls.
#include <set>

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/slider.h>

#include "drill/BullPen.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerMetadataList.h"
#include "forms/FormLine.h"
#include "foundation/VECTOR2.h"
#include "widgets/ZeqTextCtrl.h"
#include "platform/ScriptedPromptService.h"
#include "tools/ToolFixture.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"
#include "tools/performers/EquipmentTextureData.h"
#include "tools/performers/ToolNPPanel.h"
#include "tools/performers/ToolNewPerformer.h"
#include "tools/performers/ToolOPanel.h"
#include "tools/performers/ToolPEPanel.h"
#include "foundation/GlobalSettings.h"
#include "tools/performers/ToolPLPanel.h"
#include "tools/performers/ToolPerformerEditor.h"
#include "tools/performers/ToolPerformerLabel.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace performertools_test
{
// Fixture for the tests below. Performers are addressed by their index in performerIds instead of
// by name, and the helpers translate between those indices and the roster's names. The roster is a
// singleton, so a change made through a panel shows up in the next At() or SelectionOrder() call.
class PerformerTools : public zeq::test::ToolFixture
{
protected:
    static PerformerListSingleton* Roster() { return PerformerListSingleton::Instance(); }
    // Looks the performer up by name on each call, so the result does not depend on where it
    // stands in the roster. The index must lie within performerIds; nothing checks it.
    std::shared_ptr<Performer> At(int i) { return Roster()->GetPerformerByName(performerIds[static_cast<size_t>(i)]); }
    // Replaces the selection and keeps the order of the arguments, which the ordering tests depend
    // on: Select({2, 1}) selects 2 first. The display update at the end lets an open panel see the
    // new selection before a test reads its controls.
    void Select(std::initializer_list<int> indices)
    {
        Roster()->ClearSelection();
        for (int i : indices)
            Roster()->AddToSelection(performerIds[static_cast<size_t>(i)], false);
        Harness().UpdateToolDisplay();
    }
    // The selection as the indices of the fixture's performers.
    std::vector<int> SelectionOrder()
    {
        // Performers that are not in performerIds, such as ones a test has added, are left out, so
        // the result can be shorter than the selection.
        std::vector<int> out;
        PerformerGroup* selection = Roster()->GetSelection(true);
        for (int i = 0; i < selection->GetSize(); ++i)
        {
            const std::string name = selection->GetPerformerAt(i)->GetName();
            for (size_t k = 0; k < performerIds.size(); ++k)
                if (performerIds[k] == name)
                    out.push_back(static_cast<int>(k));
        }
        return out;
    }
    static std::shared_ptr<BullPen> Pen() { return Gui::GetInstance()->GetBullPen(); }
    // Delivers a command event as if the user had operated the control. It is needed where setting
    // a value from code, as with wxListBox::SetSelection, sends no event. The handler runs before
    // ProcessEvent returns, and RunPending then works off what it has queued.
    static void Send(wxWindow* control, wxEventType type)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
        zeq::test::RunPending();
    }
};

// ---- new performers

TEST_F(PerformerTools, ARepeatedPairOfSecondRootAndNameIsOneLeaf)
{
    // Rows 0 and 1 of the table are equal and must share one leaf. That leaves Brass, then High
    // and Low, then trumpet, cornet and tuba: 1 + 2 + 3 = 6 items, with the hidden root not
    // counted.
    EquipmentTexture entries[4];
    const char* table[4][3] = {{"Brass", "High", "trumpet"}, {"Brass", "High", "trumpet"}, {"Brass", "High", "cornet"},
                               {"Brass", "Low", "tuba"}};
    std::vector<EquipmentTexture*> list;
    for (int i = 0; i < 4; ++i)
    {
        entries[i].SetRoot1(table[i][0]);
        entries[i].SetRoot2(table[i][1]);
        entries[i].SetName(table[i][2]);
        // The list holds pointers into the local array, so the entries must stay alive for as long
        // as the tree is used. It also lets the test compare the entry of a leaf by address.
        list.push_back(&entries[i]);
    }
    auto* tree = new wxTreeCtrl(Frame(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HIDE_ROOT);
    // The third argument names the entry whose item is returned, here the only leaf under Low.
    const wxTreeItemId tuba = EquipmentTextureData::PopulateTree(tree, list, "tuba");
    ASSERT_TRUE(tuba.IsOk());
    EXPECT_EQ(EquipmentTextureData::EntryOf(tree, tuba), &entries[3]);
    // Root, one first level, two second levels, three leaves.
    EXPECT_EQ(tree->GetCount(), 6u);
    // Windows are removed with Destroy rather than delete; this one is a child of the main frame,
    // which would otherwise keep it for the tests that follow.
    tree->Destroy();
}

// Three performers already play snare, so adding three more has to continue at S4 and end at S6.
TEST_F(PerformerTools, AddNumbersOnFromThePlayersOfTheInstrumentAndSelectsOnlyTheNewOnes)
{
    for (int i = 0; i < 3; ++i)
        At(i)->SetInstrument("snare");
    ASSERT_TRUE(OpenTool(311));
    auto* panel = PanelAs<ToolNPPanel>();
    ASSERT_NE(panel, nullptr);
    // With no instrument chosen there is nothing to add, so the button starts disabled.
    EXPECT_FALSE(panel->GetControls().addButton->IsEnabled());
    wxTreeCtrl* tree = panel->GetControls().typeTree;
    wxTreeItemId snare;
    // A std::function, because the lambda has to call itself. Each level of the recursion needs
    // its own cookie, since the cookie holds the position among the children of one item.
    std::function<void(wxTreeItemId)> find = [&](wxTreeItemId item) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        {
            // Items that only group others have no entry, hence the null check before the name is
            // read.
            EquipmentTexture* entry = EquipmentTextureData::EntryOf(tree, child);
            if (entry && entry->GetName() == "snare")
                snare = child;
            find(child);
        }
    };
    find(tree->GetRootItem());
    ASSERT_TRUE(snare.IsOk());
    tree->SelectItem(snare);
    // The event is also delivered by hand, so that the panel's handler has certainly run before
    // the button is checked.
    wxTreeEvent changed(wxEVT_TREE_SEL_CHANGED, tree, snare);
    tree->GetEventHandler()->ProcessEvent(changed);
    EXPECT_TRUE(panel->GetControls().addButton->IsEnabled());

    // An existing performer is selected first so that the size of 3 checked below proves it was
    // dropped and not merely joined by the new ones.
    Select({5});
    const size_t rows = Pen()->GetRows().size();
    const int steps = Undo().GetUndoCount();
    TypeInto<mySpinCtrl>(panel->GetControls().amount->GetId(), "3");
    ClickOn(panel->GetControls().addButton);

    ASSERT_EQ(Roster()->GetPerformerCount(), kPerformers + 3);
    PerformerGroup* selection = Roster()->GetSelection(true);
    ASSERT_EQ(selection->GetSize(), 3);
    const char* tags[] = {"S4", "S5", "S6"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(selection->GetPerformerAt(i)->GetTag(), tags[i]);
        EXPECT_EQ(selection->GetPerformerAt(i)->GetInstrument(), "snare");
        EXPECT_EQ(selection->GetPerformerAt(i)->GetModelName(), "James");
    }
    // The three performers share a single new row, whatever the amount.
    EXPECT_EQ(Pen()->GetRows().size(), rows + 1);
    EXPECT_EQ(Undo().GetUndoCount(), steps) << "nothing is recorded";
    EXPECT_FALSE(Undo().IsSaved()) << "the drill is changed all the same";
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetCurrentSet(), 1);
}

// Instruments that share a prefix (two bass drums, the guard's flag and rifle) number on from each
// other's labels, so that no two performers get the same one.
TEST_F(PerformerTools, AddedInstrumentsSharingAPrefixGetLabelsOfTheirOwn)
{
    ASSERT_TRUE(OpenTool(311));
    Gui* gui = Gui::GetInstance();
    std::vector<std::string> tags;
    // Pairs of equipment id and amount. The first two ids share one prefix and the last two
    // another, so numbering by instrument name alone would hand out number 1 twice within a
    // prefix.
    for (const auto& [id, amount] : std::vector<std::pair<int, int>> {{1812, 1}, {1813, 2}, {2005, 2}, {2030, 1}})
    {
        // AddPerformers returns how many it created and leaves exactly those selected, so reading
        // the selection after each call collects the labels in creation order.
        ASSERT_EQ(ToolNPPanel::AddPerformers(gui->GetEquipmentTexture(id), amount), amount) << id;
        PerformerGroup* selection = Roster()->GetSelection(true);
        for (int i = 0; i < selection->GetSize(); ++i)
            tags.push_back(selection->GetPerformerAt(i)->GetTag());
    }
    // The prefixes are looked up rather than written out. Within the first, 1812 takes number 1
    // and 1813 takes 2 and 3; within the second, 2005 takes 1 and 2 and 2030 takes 3.
    const std::string bass = PerformerListSingleton::GetLabelPrefix(1812).ToStdString();
    const std::string guard = PerformerListSingleton::GetLabelPrefix(2005).ToStdString();
    EXPECT_EQ(tags, (std::vector<std::string> {bass + "1", bass + "2", bass + "3", guard + "1", guard + "2",
                                               guard + "3"}));
}

TEST_F(PerformerTools, ARosterMakesOneRowPerSectionMusiciansFirstAndKeepsTheSelection)
{
    // The input order is deliberately unhelpful: the guard comes first and the alto stands between
    // the two trumpets. Creation must turn Gail, Tim, Al, Tom into Al, Tim, Tom, Gail.
    zeq::json::Document doc;
    doc.Parse(R"({"performers": [
        {"type": "guard", "name": "Gail", "tag": "G1", "instrument": "Flag", "marker": "Star"},
        {"type": "musician", "name": "Tim", "tag": "T1", "instrument": "trumpet", "marker": "../../evil"},
        {"type": "musician", "name": "Al", "tag": "A1", "instrument": "alto", "marker": "Circle"},
        {"type": "musician", "name": "Tom", "tag": "T2", "instrument": "trumpet", "marker": "C:\\x\\Square"}
    ]})");
    PerformerMetadataList roster;
    roster.ParseRapid(doc);
    // Selected in descending order, so that a selection rebuilt in roster order would be noticed.
    // Unlike AddPerformers, AddEnsemble must leave the selection as it was.
    Select({2, 1});
    EXPECT_EQ(ToolNPPanel::AddEnsemble(roster), 4);
    EXPECT_EQ(SelectionOrder(), (std::vector<int>{2, 1}));
    // One row a section: alto (1), trumpet (2), Flag (1).
    std::set<std::string> newNames;
    // New performers are appended to the roster, so everything from index kPerformers on was made
    // by this call.
    for (size_t k = kPerformers; k < PerformerListSingleton::GetPerformers().size(); ++k)
        newNames.insert(PerformerListSingleton::GetPerformers()[k]->GetName());
    std::multiset<std::pair<std::string, int>> sections;
    // A row counts as new when its first performer is new. The sections are collected in a
    // multiset, so the order of the rows in the pen does not matter here; the creation order is
    // checked separately below.
    for (const auto& row : Pen()->GetRows())
    {
        // CreatePerformerGroup hands over a new group, which the unique_ptr deletes at the end of
        // each pass. Rows may yield no group or an empty one.
        std::unique_ptr<PerformerGroup> onRow(row->CreatePerformerGroup());
        if (onRow && !onRow->IsEmpty() && newNames.count(onRow->GetPerformerAt(0)->GetName()) > 0)
            sections.insert({onRow->GetPerformerAt(0)->GetInstrument().ToStdString(), onRow->GetSize()});
    }
    const std::multiset<std::pair<std::string, int>> expected{{"alto", 1}, {"trumpet", 2}, {"Flag", 1}};
    EXPECT_EQ(sections, expected);

    // Rows in creation order: alto, trumpet, then the guard.
    const auto& performers = PerformerListSingleton::GetPerformers();
    // Index among the added performers only: added(0) is the first one after the fixture's own.
    auto added = [&](int k) { return performers[static_cast<size_t>(kPerformers + k)]; };
    EXPECT_EQ(added(0)->GetInstrument(), "alto");
    EXPECT_EQ(added(1)->GetTag(), "T1");
    EXPECT_EQ(added(2)->GetTag(), "T2");
    EXPECT_EQ(added(3)->GetModelName(), "Sally");
    EXPECT_EQ(added(0)->GetMarker(), "Circle.png");
    EXPECT_EQ(added(1)->GetMarker(), "X3.png") << "an unknown marker";
    EXPECT_EQ(added(2)->GetMarker(), "Square.png") << "a stored path keeps its base name";

    // A roster without performers creates none.
    PerformerMetadataList empty;
    EXPECT_EQ(ToolNPPanel::AddEnsemble(empty), 0);
}

TEST_F(PerformerTools, ALoadThatFailsCreatesNothing)
{
    ASSERT_TRUE(OpenTool(311));
    zeq::test::TempFolder folder;
    const wxString path = folder.File("broken.json");
    // The text breaks off inside the first performer object, so it is not valid JSON and the load
    // fails after the file has been read.
    zeq::test::WriteFileBytes(path, "{\"performers\": [ {\"type\": \"musician\", ");
    ScriptedPromptService prompts;
    // Both replies must be queued before the click, because the handler asks its questions before
    // it returns: first for the file, then with a message that is answered with OK.
    prompts.ReplyToFileChooser(path);
    prompts.ReplyToMessage(wxOK);
    ClickOn(PanelAs<ToolNPPanel>()->GetControls().loadButton);
    EXPECT_EQ(Roster()->GetPerformerCount(), kPerformers);
}

// ---- ordering

TEST_F(PerformerTools, OrderingInterleavesSlidesAndSortsByForm)
{
    ASSERT_TRUE(OpenTool(809));
    auto* panel = PanelAs<ToolOPanel>();
    ASSERT_NE(panel, nullptr);
    // The selection is set anew before each button, since every click reorders it and the next
    // expectation counts from 0, 1, 2, 3.
    Select({0, 1, 2, 3});
    ClickOn(panel->GetControls().abStraight);
    // The halves 0, 1 and 2, 3 are taken in turn, which gives the pairs 0, 2 and 1, 3. The loop
    // variant below has the same pairs with the second one turned round: 0, 2, 3, 1.
    EXPECT_EQ(SelectionOrder(), (std::vector<int>{0, 2, 1, 3}));
    Select({0, 1, 2, 3});
    ClickOn(panel->GetControls().abLoop);
    EXPECT_EQ(SelectionOrder(), (std::vector<int>{0, 2, 3, 1}));

    Select({0, 1, 2, 3, 4});
    // The slider's range follows the size of the selection.
    EXPECT_EQ(panel->GetControls().slideSlider->GetMax(), 5);
    // A value of 2 moves the first two performers to the end. Going back to 0 restores the first
    // order, so the slider value is an offset from the starting order and does not add up with
    // earlier slides.
    SlideTo(panel->GetControls().slideSlider->GetId(), 2);
    EXPECT_EQ(SelectionOrder(), (std::vector<int>{2, 3, 4, 0, 1}));
    SlideTo(panel->GetControls().slideSlider->GetId(), 0);
    EXPECT_EQ(SelectionOrder(), (std::vector<int>{0, 1, 2, 3, 4}));

    // P1 on dot 2, P2 on dot 1, P3 on no form.
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(0.0f, 0.0f), 0);
    line->SetPoint(VECTOR2(1.0f, 0.0f), 1);
    line->SetEndPointPlaced(true);
    line->SetNumDotsAndInterval(3, 2.0f);
    CurrentSet()->AddForm(line, false);
    // Dot 0 goes to a performer who is not selected. Sorting must pass over that dot and not pull
    // its performer into the selection.
    line->PlacePerformerOnDot(performerIds[7], 0);
    line->PlacePerformerOnDot(performerIds[6], 1);
    line->PlacePerformerOnDot(performerIds[5], 2);
    line->MoveAllPerformers();
    // Performer 5 stands on dot 2 and 6 on dot 1, so sorting swaps them; 8 is on no form and goes
    // last.
    Select({5, 6, 8});
    const int steps = Undo().GetUndoCount();
    ClickOn(panel->GetControls().sortByForm);
    EXPECT_EQ(SelectionOrder(), (std::vector<int>{6, 5, 8}));
    EXPECT_EQ(panel->GetControls().selectionList->GetString(0), wxString(At(6)->GetTag()));
    // Reordering the selection does not change the drill, so it leaves no undo step.
    EXPECT_EQ(Undo().GetUndoCount(), steps);

    // Move Up keeps the moved row selected.
    At(8)->SetTag("only");
    panel->UpdateToolDisplay();
    // Row 2 is performer 8, the last one. Setting it from code sends no event, so the list event
    // follows by hand to let the panel update its buttons.
    panel->GetControls().selectionList->SetSelection(2);
    Send(panel->GetControls().selectionList, wxEVT_LISTBOX);
    EXPECT_FALSE(panel->GetControls().moveDown->IsEnabled()) << "the last row";
    ClickOn(panel->GetControls().moveUp);
    EXPECT_EQ(SelectionOrder(), (std::vector<int>{6, 8, 5}));
    EXPECT_EQ(panel->GetControls().selectionList->GetSelection(), 1) << "the moved row stays selected";
}

// ---- performer editor

TEST_F(PerformerTools, EditorStepsThroughTheSelectionWithWrapAround)
{
    ASSERT_TRUE(OpenTool(825));
    auto* panel = PanelAs<ToolPEPanel>();
    ASSERT_NE(panel, nullptr);
    // With an empty selection no performer is shown, which the panel reports as -1.
    EXPECT_EQ(panel->GetShownIndex(), -1);
    Select({0, 1, 2});
    EXPECT_EQ(panel->GetShownIndex(), 0);
    // Three steps through three performers: the last one goes from index 2 back to 0. The step
    // back afterwards wraps the other way, from 0 to 2.
    for (int expected : {1, 2, 0})
    {
        ClickOn(panel->GetControls().nextButton);
        EXPECT_EQ(panel->GetShownIndex(), expected);
    }
    ClickOn(panel->GetControls().previousButton);
    EXPECT_EQ(panel->GetShownIndex(), 2);
}

TEST_F(PerformerTools, EditorChangesEquipmentAndUniformOfTheShownModelOnly)
{
    Roster()->CreatePerformer(0.0f, 0.0f, "Sally");
    // CreatePerformer appends, so the new guard is the last in the roster. She has no index in the
    // fixture and is addressed by name from here on.
    const std::string guard = PerformerListSingleton::GetPerformers().back()->GetName();
    ASSERT_TRUE(OpenTool(825));
    auto* panel = PanelAs<ToolPEPanel>();
    Select({0, 1});
    // The guard is added after the two musicians, so a musician is the one shown and decides which
    // model the changes reach. Select() has already updated the display, so it is refreshed once
    // more.
    Roster()->AddToSelection(guard, false);
    panel->UpdateToolDisplay();
    const wxString guardInstrument = Roster()->GetPerformerByName(guard)->GetInstrument();

    // The tree lists musician equipment only; choosing a leaf and "Change" reaches the musicians.
    wxTreeCtrl* tree = panel->GetControls().equipmentTree;
    wxTreeItemId leaf;
    std::function<void(wxTreeItemId)> find = [&](wxTreeItemId item) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        {
            if (EquipmentTexture* entry = EquipmentTextureData::EntryOf(tree, child))
            {
                // Guard equipment has ids from 2000 on, like 2005 and 2030 above, so none of it
                // may appear while a musician is shown.
                EXPECT_LT(entry->GetId(), 2000);
                if (!leaf.IsOk())
                    leaf = child;
            }
            find(child);
        }
    };
    find(tree->GetRootItem());
    ASSERT_TRUE(leaf.IsOk());
    tree->SelectItem(leaf);
    // Brings the button in line with the new tree selection, so that the click finds it in the
    // right state.
    panel->UpdateChangeButton();
    ClickOn(panel->GetControls().changeButton);
    const wxString chosen = EquipmentTextureData::EntryOf(tree, tree->GetSelection())->GetName();
    EXPECT_EQ(At(0)->GetInstrument(), chosen);
    EXPECT_EQ(At(1)->GetInstrument(), chosen);
    EXPECT_EQ(Roster()->GetPerformerByName(guard)->GetInstrument(), guardInstrument);

    // The list of uniforms can be empty, and then there is nothing to choose; the uniform checks
    // run only if it has entries.
    if (panel->GetControls().uniformChoice->GetCount() > 0)
    {
        const wxString guardUniform = Roster()->GetPerformerByName(guard)->GetBaseUniform();
        const int last = static_cast<int>(panel->GetControls().uniformChoice->GetCount()) - 1;
        Choose(panel->GetControls().uniformChoice, last, wxEVT_CHOICE);
        // Checked on performer 1, who is selected but not shown, to prove that the choice reaches
        // the other musicians too.
        EXPECT_EQ(At(1)->GetBaseUniform(),
                  panel->GetControls().uniformChoice->GetString(static_cast<unsigned>(last)));
        EXPECT_EQ(Roster()->GetPerformerByName(guard)->GetBaseUniform(), guardUniform);
    }
}

TEST_F(PerformerTools, EditorColourIsOneUndoStepAndARefreshLeavesATagAlone)
{
    ASSERT_TRUE(OpenTool(825));
    auto* panel = PanelAs<ToolPEPanel>();
    // "Caf\xe9" in Windows-1252: not UTF-8.
    const std::string tag = "Caf\xe9";
    At(0)->SetTag(tag);
    // Selecting fills the label field with a converted copy of the tag. If that refresh counted as
    // typing, the converted text would be written back and the original bytes lost; the second
    // refresh below checks the same for an unchanged selection.
    Select({0, 1, 2, 3, 4});
    EXPECT_EQ(At(0)->GetTag(), tag);
    panel->UpdateToolDisplay();
    EXPECT_EQ(At(0)->GetTag(), tag);

    const int steps = Undo().GetUndoCount();
    // The event is built by hand because setting a picker's colour from code sends none.
    wxColourPickerEvent picked(panel->GetControls().colourPicker, panel->GetControls().colourPicker->GetId(),
                               wxColour(10, 20, 30));
    panel->GetControls().colourPicker->GetEventHandler()->ProcessEvent(picked);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(At(i)->GetColour(), wxColour(10, 20, 30));
    // Five performers change but only one step is recorded, so a single Undo has to turn all five
    // black again.
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    Undo().Undo();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(At(i)->GetColour(), *wxBLACK);

    // Typing a label writes it as UTF-8.
    panel->GetControls().labelField->SetValue(wxString::FromUTF8("Ça"));
    zeq::test::RunPending();
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, the letter a would become part of the escape.
    EXPECT_EQ(At(0)->GetTag(), "\xc3\x87" "a");
}

// ---- labels

TEST_F(PerformerTools, LabelDirectionAndLengthButtons)
{
    ASSERT_TRUE(OpenTool(821));
    auto* panel = PanelAs<ToolPLPanel>();
    ASSERT_NE(panel, nullptr);
    Select({0, 1});
    // Each button id with the unit vector it must give. The result is read from performer 1, the
    // second of the selection, so a change to the shown performer alone would fail.
    struct Direction
    {
        int id;
        float x, y;
    } directions[] = {{1006, 0.0f, 1.0f}, {1004, -1.0f, 0.0f}};
    for (const Direction& d : directions)
    {
        ClickControl(d.id);
        const VECTOR2 direction = At(1)->GetLabelDirection(1, 0);
        EXPECT_NEAR(direction.v[0], d.x, 1e-5f) << d.id;
        EXPECT_NEAR(direction.v[1], d.y, 1e-5f) << d.id;
    }

    // Every case starts at length 10. Plus adds 15 and gives 25; the same step down would give -5,
    // so the length stops at 0.
    struct Length
    {
        wxWindow* button;
        float expected;
    } lengths[] = {{panel->GetControls().plusButton, 25.0f},
                   {panel->GetControls().minusButton, 0.0f},
                   {panel->GetControls().zeroButton, 0.0f}};
    for (const Length& l : lengths)
    {
        // Set directly on the performer, before the undo count is read, so the one new step
        // counted below comes from the button alone.
        At(0)->SetLabelLength(10.0f, 1, 0);
        const int steps = Undo().GetUndoCount();
        ClickOn(l.button);
        EXPECT_NEAR(At(0)->GetLabelLength(1, 0), l.expected, 1e-4f);
        EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
        Undo().Undo();
        EXPECT_NEAR(At(0)->GetLabelLength(1, 0), 10.0f, 1e-4f);
    }
}

TEST_F(PerformerTools, AdjustOnFormsIsWrittenToTheSettingsFileAtOnceWithoutAnUndoStep)
{
    ASSERT_TRUE(OpenTool(821));
    auto* panel = PanelAs<ToolPLPanel>();
    ASSERT_NE(panel, nullptr);
    const bool before = GlobalSettings::Instance()->GetAdjustLabelsOnForms();
    // Two clicks, one each way, which also leave the setting as the test found it.
    for (bool expected : {!before, before})
    {
        ClickOn(panel->GetControls().adjustCheck->GetControl());
        EXPECT_EQ(panel->GetControls().adjustCheck->GetValue(), expected);
        EXPECT_EQ(GlobalSettings::Instance()->GetAdjustLabelsOnForms(), expected);
        // A second settings object reads the file as the next start of the program does.
        const GlobalSettings reread;
        EXPECT_EQ(reread.GetAdjustLabelsOnForms(), expected);
        EXPECT_EQ(Undo().GetUndoCount(), 0);
    }
}

TEST_F(PerformerTools, UpdateAllWritesEverySetAndOneUndoRestores)
{
    // Sets 2 and 3 are added to the set list and to the performers alike; both have to know a set
    // before labels can be stored for it.
    for (int set = 2; set <= 3; ++set)
    {
        DrillSetListSingleton::Instance()->AddNewSet(8, -1, false, true);
        Roster()->InsertSetForAll(8, set);
    }
    // Set 2 becomes the current one, so its label is the source for the update.
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(2, 0);
    ASSERT_TRUE(OpenTool(821));
    Select({0});
    At(0)->SetLabel(VECTOR2(0.0f, 1.0f), 30.0f, 1, 0);
    // Differs from set 1 in both length and direction, so a copy in the wrong direction would
    // show. (0.6, 0.8) has length 1, as 0.36 + 0.64 = 1, and so can be compared unchanged.
    At(0)->SetLabel(VECTOR2(0.6f, 0.8f), 55.0f, 2, 0);
    const int steps = Undo().GetUndoCount();
    ClickOn(PanelAs<ToolPLPanel>()->GetControls().updateAllButton);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    // Sets are numbered from 1, so the loop runs up to and including the number of sets.
    for (int set = 1; set <= DrillSetListSingleton::Instance()->GetNumberOfSets(); ++set)
    {
        EXPECT_NEAR(At(0)->GetLabelLength(set, 0), 55.0f, 1e-4f) << set;
        EXPECT_NEAR(At(0)->GetLabelDirection(set, 0).v[0], 0.6f, 1e-5f) << set;
    }
    Undo().Undo();
    // One undo brings back the label of set 1, 30 long and pointing along (0, 1), while the source
    // set keeps its 55.
    EXPECT_NEAR(At(0)->GetLabelLength(1, 0), 30.0f, 1e-4f);
    EXPECT_NEAR(At(0)->GetLabelDirection(1, 0).v[1], 1.0f, 1e-5f);
    EXPECT_NEAR(At(0)->GetLabelLength(2, 0), 55.0f, 1e-4f);
}

TEST_F(PerformerTools, ALabelDragMovesTheHeldLabelAndEndsOnThePerformer)
{
    ASSERT_TRUE(OpenTool(821));
    auto* tool = ToolAs<ToolPerformerLabel>();
    ASSERT_NE(tool, nullptr);
    Select({0, 1});
    // Performer 2 is not selected: only its label moves.
    At(2)->GetPosition() = VECTOR3(1.0f, 1.0f, 0.0f);
    At(2)->SetLabel(VECTOR2(0.0f, 1.0f), 40.0f, 1, 0);
    At(0)->SetLabel(VECTOR2(0.0f, 1.0f), 40.0f, 1, 0);
    // Puts the performer in hand directly, in place of a mouse press on the label.
    tool->SetHeldPerformer(At(2));
    EXPECT_TRUE(tool->HasPerformer());
    // The drag starts 0.4 from the performer at (1, 1), which matches the label length of 40.
    // Moving to y = 0.8 leaves 0.2, hence the 20 expected below.
    Roster()->lastDragPoint = VECTOR3(1.0f, 0.6f, 0.0f);
    tool->OnMouseMotion(VECTOR3(1.0f, 0.8f, 0.0f));
    EXPECT_NEAR(At(2)->GetLabelLength(1, 0), 20.0f, 1e-3f);
    EXPECT_NEAR(At(0)->GetLabelLength(1, 0), 40.0f, 1e-4f);
    // Onto the performer: length 0, direction (1, 0).
    tool->OnMouseMotion(VECTOR3(1.0f, 1.0f, 0.0f));
    EXPECT_NEAR(At(2)->GetLabelLength(1, 0), 0.0f, 1e-4f);
    // At length 0 there is no direction to compute, so a fixed one is stored. That is why these
    // two checks are exact and not within a tolerance.
    EXPECT_EQ(At(2)->GetLabelDirection(1, 0).v[0], 1.0f);
    EXPECT_EQ(At(2)->GetLabelDirection(1, 0).v[1], 0.0f);
    tool->OnMouseUp(VECTOR3());
    EXPECT_FALSE(tool->HasPerformer());
}

TEST_F(PerformerTools, EachToolIsReachedFromItsCommand)
{
    // The command ids double as tool ids. The tools are opened one after another without closing,
    // so switching from one to the next is covered as well.
    for (int id : {311, 809, 821, 825})
    {
        FrameCommand(id);
        EXPECT_EQ(Harness().CurrentId(), id);
        ASSERT_NE(CurrentTool(), nullptr) << id;
        EXPECT_NE(CurrentTool()->GetPanel(), nullptr) << id;
    }
}
} // namespace performertools_test
