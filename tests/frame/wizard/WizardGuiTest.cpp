// The new drill wizard as a user meets it: run from the main window's command, driven through its
// pages' real controls from inside its modal loop, finished into a new drill or cancelled.
#include <filesystem>
#include <fstream>
#include <typeinfo>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/regex.h>
#include <wx/statline.h>
#include <wx/treectrl.h>

#include "app/Tremolan.h"
#include "document/DocumentTestSupport.h"
#include "drill/BullPen.h"
#include "drill/FieldGeometry.h"
#include "drill/ProductionSegment.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "support/AudioFiles.h"
#include "timeline/DrillMediaCtrl.h"
#include "tools/ToolFixture.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "tools/LabelReading.h"
#include "widgets/myStaticText.h"
#include "tools/performers/EquipmentTextureData.h"
#include "frame/wizard/WizardCanvasSize.h"
#include "frame/wizard/WizardDriver.h"
#include "frame/wizard/WizardPerformerSections.h"
#include "frame/wizard/WizardProductionInfo.h"
#include "frame/wizard/WizardProductionSegments.h"
#include "frame/wizard/WizardStart.h"
#include "frame/wizard/WizardWardrobe.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace wizard_guitest
{
using zeq::test::ToolFixture;
using zeq::test::WizardDriver;

// ---- the pages' controls, as a user works them
void PressButton(wxWindow* button)
{
    // A fatal assertion leaves just this helper: the test is marked as failed and the calling step
    // carries on.
    ASSERT_NE(button, nullptr);
    ToolFixture::ClickOn(button);
}
// Presses the button on the page itself, since the wizard's own buttons are hidden. The current
// page must be a myWizardPageSimple, because the cast is used unchecked. Whether the wizard then
// moves is up to the page's validation, so callers compare GetCurrentPage afterwards.
void Next(Wizard& wizard)
{
    PressButton(dynamic_cast<myWizardPageSimple*>(wizard.GetCurrentPage())->GetNextButton());
}
// Going back is validated like going on: the production and canvas pages refuse it while their
// values are unusable.
void Back(Wizard& wizard)
{
    PressButton(dynamic_cast<myWizardPageSimple*>(wizard.GetCurrentPage())->GetBackButton());
}
// Ends the modal loop, so it belongs at the end of a test's last step; the driver runs no further
// steps once the wizard is closed.
void Cancel(Wizard& wizard)
{
    PressButton(dynamic_cast<myWizardPageSimple*>(wizard.GetCurrentPage())->GetCancelButton());
}
// Moves from the start page to the production info page. With unsaved changes in the drill a
// question comes first, so tests that mark the drill changed queue a reply before running the
// wizard.
void StartNewShow(Wizard& wizard)
{
    auto* page = WizardDriver::Current<WizardStart>(wizard);
    ASSERT_NE(page, nullptr);
    PressButton(page->FindWindow(WizardStart::kStartId));
}
// Sets the number as a user would, by typing it and pressing Enter.
void SpinTo(mySpinCtrl* spin, int value)
{
    ASSERT_NE(spin, nullptr);
    // ChangeValue sends no text event, so the Enter event below is what makes the control take the
    // number over.
    spin->GetTextCtrl()->ChangeValue(wxString::Format("%d", value));
    wxCommandEvent enter(wxEVT_TEXT_ENTER, spin->GetTextCtrl()->GetId());
    enter.SetEventObject(spin->GetTextCtrl());
    // ProcessEvent runs the handlers before it returns, so a caller can check the effect on its
    // next line.
    spin->GetTextCtrl()->GetEventHandler()->ProcessEvent(enter);
}
// Chooses an entry by its visible text and fails with that text when the list lacks it.
void ChooseText(wxChoice* choice, const wxString& text)
{
    ASSERT_NE(choice, nullptr);
    const int index = choice->FindString(text);
    ASSERT_NE(index, wxNOT_FOUND) << text;
    // SetSelection changes the control silently; without the event built below the page would not
    // learn of the choice.
    choice->SetSelection(index);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    // Index and text are filled in as in an event from a real choice, for handlers that read them
    // from the event.
    chosen.SetInt(index);
    chosen.SetString(text);
    choice->GetEventHandler()->ProcessEvent(chosen);
}
// The list box counterpart of ChooseText, by row. The index has to be a row of the list, so
// several callers look the text up and check for wxNOT_FOUND first.
void Pick(wxListBox* list, int index)
{
    list->SetSelection(index);
    wxCommandEvent picked(wxEVT_LISTBOX, list->GetId());
    picked.SetEventObject(list);
    picked.SetInt(index);
    list->GetEventHandler()->ProcessEvent(picked);
}
// Selects the tree's leaf of that untranslated equipment name.
void PickLeaf(wxTreeCtrl* tree, const wxString& name)
{
    // A depth-first search that tests an item before its children. It is a std::function because a
    // lambda held in `auto` could not call itself by name.
    std::function<wxTreeItemId(const wxTreeItemId&)> find = [&](const wxTreeItemId& item) -> wxTreeItemId
    {
        // An item may have no equipment behind it, hence the null check before the name is read.
        EquipmentTexture* entry = EquipmentTextureData::EntryOf(tree, item);
        if (entry && entry->GetName() == name)
            return item;
        // wxWidgets keeps its place among the children in the cookie, so each level of the
        // recursion needs its own.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            if (wxTreeItemId found = find(child); found.IsOk())
                return found;
        // An invalid id tells the caller that this branch holds no match, and the search goes on
        // with the next sibling.
        return wxTreeItemId();
    };
    const wxTreeItemId leaf = find(tree->GetRootItem());
    ASSERT_TRUE(leaf.IsOk()) << name;
    // SelectItem sends the tree's selection event itself, so none is built by hand here.
    tree->SelectItem(leaf);
}
// A step on the performer sections page: the preset chosen, then Next.
WizardDriver::Step SectionsPresetThenNext(const wxString& preset)
{
    // The preset is captured by value because the step runs from the modal loop, long after this
    // function has returned.
    return [preset](Wizard& wizard)
    {
        auto* page = WizardDriver::Current<WizardPerformerSections>(wizard);
        ASSERT_NE(page, nullptr);
        ChooseText(page->GetPresetChoice(), preset);
        Next(wizard);
    };
}
// Copies the rows out so that a whole list can be compared, and printed on failure, in one check.
std::vector<wxString> Lines(wxListBox* list)
{
    std::vector<wxString> lines;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        lines.push_back(list->GetString(i));
    return lines;
}

// Every label the page holds reads on it; every box shows its text whole.
void ExpectPageReads(myWizardPageSimple* page)
{
    // Looks at the page's direct children only; controls nested deeper are not visited.
    for (wxWindow* child : page->GetChildren())
    {
        if (!child->IsShown())
            continue;
        auto* label = dynamic_cast<myStaticText*>(child);
        // A label without text has nothing to read and is passed over.
        if (label != nullptr && label->GetLabel().empty())
            continue;
        // The page's own background painting is handed over, so the label is judged against the
        // picture it really stands on.
        if (label != nullptr)
            zeq::test::ExpectLabelReads(label, [page](wxDC& dc) { page->DrawBackground(dc); });
        else if (dynamic_cast<wxChoice*>(child) != nullptr || dynamic_cast<wxTextCtrl*>(child) != nullptr)
        {
            // A multiline box scrolls, so its height says nothing about whether a line of text
            // fits.
            if (child->HasFlag(wxTE_MULTILINE))
                continue;
            // Compares the height alone; a box narrower than its text passes.
            EXPECT_GE(child->GetSize().y, child->GetBestSize().y)
                << "a box lower than its text: " << child->GetClassInfo()->GetClassName();
        }
    }
}

// Runs the whole wizard: a test queues its steps with WizardDriver::Run, which returns after the
// modal loop has ended, and then checks the drill. Message boxes and file choosers met on the way
// are answered by `prompts` from replies queued beforehand, in order.
class WizardTest : public ToolFixture
{
public:
    void SetUp() override
    {
        ToolFixture::SetUp();
        prompts.reset();
    prompts = std::make_unique<ScriptedPromptService>();
        zeq::test::InstallWizardUniforms();
    }
    void TearDown() override
    {
        // Released before the base is torn down, the reverse of the order in SetUp.
        prompts.reset();
        ToolFixture::TearDown();
    }

    static std::vector<std::shared_ptr<Performer>> Performers() { return PerformerListSingleton::GetPerformers(); }
    static FieldGeometry& Field() { return DrillSetListSingleton::Instance()->GetFieldGeometry(); }

    // Held by pointer so that it can be made after the base set-up and replaced in the middle of a
    // test, which drops the messages recorded so far.
    std::unique_ptr<ScriptedPromptService> prompts;
};

TEST_F(WizardTest, ANewShowRunsThroughEveryStepIntoANewDrill)
{
    zeq::test::TempFolder folder;
    const wxString music = folder.File("opener.wav");
    // 16000 samples at 8000 a second make two seconds of sound, the 2000 milliseconds expected of
    // the media control at the end.
    ASSERT_TRUE(zeq::test::WriteAudio(music.ToStdString(), zeq::test::kWav16, 8000, 1, 16000));
    Undo().MarkChanged();
    // The drill has unsaved changes, so starting a new show asks about them; this is the one
    // message counted at the end.
    prompts->ReplyToMessage(wxNO);
    const wxColour colour(40, 90, 160);

    // Blocks until the wizard has closed. The steps run one by one from its modal loop, one for
    // each page here.
    const bool ended = WizardDriver::Run(
        Frame(),
        {
            [](Wizard& wizard) { StartNewShow(wizard); },
            [](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardProductionInfo>(wizard);
                ASSERT_NE(page, nullptr);
                EXPECT_TRUE(page->GetBackButton()->IsEnabled());
                page->GetTitleBox()->SetValue("Fall Show");
                page->GetEnsembleBox()->SetValue("Central HS");
                // Entered once for the show; the checks at the end find the name on both
                // productions.
                page->GetWriterBox()->SetValue("Kim");
                page->GetNotesBox()->SetValue("First line\nSecond line");
                Next(wizard);
            },
            [music](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardProductionSegments>(wizard);
                ASSERT_NE(page, nullptr);
                // The count goes first, since the second row's boxes have to exist before they can
                // be filled.
                SpinTo(page->GetCountSpin(), 2);
                page->GetTitleBox(0)->SetValue("Opener");
                page->GetAudioBox(0)->SetValue(music);
                page->GetTitleBox(1)->SetValue("Ballad");
                Next(wizard);
            },
            [](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardPerformerSections>(wizard);
                ASSERT_NE(page, nullptr);
                // This preset brings five sections with six performers in all.
                ChooseText(page->GetPresetChoice(), "Drumline Small (6)");
                // Adds a guard section to a drumline, so that the drill ends up with both figures.
                PickLeaf(page->GetTree(), "Flag");
                SpinTo(page->GetAddCount(), 3);
                PressButton(page->GetAddButton());
                // Counts sections, not performers: the preset's five and the new one.
                EXPECT_EQ(page->GetList()->GetCount(), 6u);
                Next(wizard);
            },
            [](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardWardrobe>(wizard);
                ASSERT_NE(page, nullptr);
                // Row 5 is the flag section just added, the last of the six.
                Pick(page->GetGroupsList(), 5);
                const int red = page->GetAttireList()->FindString("Red");
                // The profile is installed for Sally alone, so finding it also shows that the list
                // follows the picked section's figure.
                ASSERT_NE(red, wxNOT_FOUND);
                Pick(page->GetAttireList(), red);
                PressButton(page->FindWindow(WizardWardrobe::kApplyId));
                Next(wizard);
            },
            [colour](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardCanvasSize>(wizard);
                ASSERT_NE(page, nullptr);
                // Chosen before the boxes are filled, because a choice here writes its own values
                // into them.
                ChooseText(page->GetPresetChoice(), "Custom");
                page->GetSizeWide()->SetValue("120");
                page->GetSizeDeep()->SetValue("80");
                page->GetMajorWide()->SetValue("10");
                page->GetMajorDeep()->SetValue("10");
                page->GetMinorWide()->SetValue("2");
                page->GetMinorDeep()->SetValue("2");
                page->GetColourPicker()->SetColour(colour);
                // On this last page the Next button reads Finish, so this click builds the drill.
                Next(wizard);
            },
        });
    // False would mean that the driver had to cancel the wizard, leaving no new drill to check
    // below.
    ASSERT_TRUE(ended);
    EXPECT_EQ(Frame()->GetWizard(), nullptr);

    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    EXPECT_EQ(sets->GetNumberOfSets(), 1);
    EXPECT_EQ(sets->GetDrillSetAt(1)->GetCounts(), 8);
    EXPECT_EQ(sets->GetCurrentSet(), 1);
    EXPECT_EQ(sets->GetCurrentCount(), 0);
    // Six from the drumline preset and three flags.
    ASSERT_EQ(Performers().size(), 9u);
    EXPECT_EQ(Gui::GetInstance()->GetBullPen()->GetRows().size(), 6u);
    const wxString snare = PerformerListSingleton::GetLabelPrefix(1801);
    // Index 1 is the second snare, so its label ends in 2.
    EXPECT_EQ(Performers()[1]->GetTag(), (snare + "2").ToStdString());
    for (size_t i = 0; i < 9; ++i)
    {
        EXPECT_EQ(Performers()[i]->GetModelName(), i < 6 ? "James" : "Sally") << i;
        // Apply dressed the picked section alone: the six drummers keep the default uniform.
        EXPECT_EQ(Performers()[i]->GetBaseUniform(), i < 6 ? "Tremolan" : "Red") << i;
    }
    EXPECT_EQ(Field().GetFieldType(), 419);
    EXPECT_FLOAT_EQ(Field().GetCanvasWidthFeet(), 120.0f);
    EXPECT_FLOAT_EQ(Field().GetCanvasDepthFeet(), 80.0f);
    EXPECT_FLOAT_EQ(Field().GetMajorGridDistance(0), 10.0f);
    EXPECT_EQ(Field().GetMinorDepthDivisions(), 2);
    EXPECT_EQ(Field().GetCanvasColour(FieldGeometry::kColourCanvas).GetRGB(), colour.GetRGB());
    // A tolerance of five milliseconds allows for rounding in the reported length.
    EXPECT_NEAR(static_cast<double>(DrillMediaCtrl::Instance()->Length()), 2000.0, 5.0);
    ProductionInfo* show = Frame()->GetProductionInfo();
    EXPECT_EQ(show->GetName(), "Fall Show");
    EXPECT_EQ(show->GetEnsemble(), "Central HS");
    EXPECT_EQ(show->GetNotes(), "First line\nSecond line");
    ASSERT_EQ(show->GetNumberOfSegments(), 2);
    EXPECT_EQ(show->GetSegment(0)->GetTitle(), "Opener");
    EXPECT_EQ(show->GetSegment(0)->GetMusicPath(), music);
    EXPECT_EQ(show->GetSegment(1)->GetTitle(), "Ballad");
    EXPECT_EQ(show->GetSegment(0)->GetWriter(), "Kim");
    EXPECT_EQ(show->GetSegment(1)->GetWriter(), "Kim");
    EXPECT_FALSE(Undo().CanUndo());
    EXPECT_TRUE(Undo().IsSaved());
    // Just the question about unsaved changes; finishing the wizard asked nothing more.
    ASSERT_EQ(prompts->Messages().size(), 1u);
}

TEST_F(WizardTest, CancelOnAnyPageOrCloseLeavesTheDrillAsItWas)
{
    Undo().MarkChanged();
    // Remembered to show later that the performers are the same ones and not merely as many.
    const std::string firstId = performerIds.front();
    ProductionInfo* show = Frame()->GetProductionInfo();
    // The main window may hold no show record yet; the pointer comparison below covers that case
    // as well.
    if (show)
        show->SetName("Kept");
    // Steps to reach page n (0 the start page) and then Cancel (Close on the start page).
    for (int page = 0; page <= 5; ++page)
    {
        // The list grows with the page: page 3, for example, takes the look at the window,
        // StartNewShow, two Next and Cancel, five steps in all.
        std::vector<WizardDriver::Step> steps;
        steps.push_back(
            [](Wizard& wizard)
            {
                // This first step runs on the start page, before anything is pressed.
                EXPECT_GE(wizard.GetSize().x, Wizard::kMinWidth);
                EXPECT_GE(wizard.GetSize().y, Wizard::kMinHeight);
                // The wizard's own buttons and lines must stay hidden, as the pages bring their
                // own; shown, they would double them.
                for (wxWindow* child : wizard.GetChildren())
                    if (dynamic_cast<wxButton*>(child) || dynamic_cast<wxStaticLine*>(child))
                        EXPECT_FALSE(child->IsShown()) << child->GetLabel();
            });
        if (page > 0)
        {
            // The reply is queued only for runs that press StartNewShow, which raises the
            // question. The drill stays unsaved through the whole loop, so the question returns in
            // each such run.
            prompts->ReplyToMessage(wxNO);
            steps.push_back([](Wizard& wizard) { StartNewShow(wizard); });
        }
        // Starts at 1 because StartNewShow has already led to page 1.
        for (int i = 1; i < page; ++i)
            steps.push_back([](Wizard& wizard) { Next(wizard); });
        steps.push_back([](Wizard& wizard) { Cancel(wizard); });
        // True means that the Cancel button closed the wizard, not the driver.
        EXPECT_TRUE(WizardDriver::Run(Frame(), steps)) << page;
        EXPECT_EQ(Performers().size(), static_cast<size_t>(kPerformers)) << page;
        EXPECT_EQ(Performers().front()->GetName(), firstId) << page;
        // Still unsaved: cancelling neither saved the drill nor cleared its history.
        EXPECT_FALSE(Undo().IsSaved()) << page;
        // The same pointer, so the record was not replaced by the one edited in the wizard.
        EXPECT_EQ(Frame()->GetProductionInfo(), show) << page;
        if (show)
            EXPECT_EQ(show->GetName(), "Kept") << page;
        EXPECT_EQ(Frame()->GetWizard(), nullptr);
    }
}

TEST_F(WizardTest, ProductionRowsFollowTheCountAndTitlesMustBeDistinctAndPresent)
{
    WizardDriver::Run(
        Frame(),
        {
            [](Wizard& wizard) { StartNewShow(wizard); },
            [](Wizard& wizard) { Next(wizard); },
            [this](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardProductionSegments>(wizard);
                ASSERT_NE(page, nullptr);
                // The wizard's live choices, read while it is open to see whether the page passes
                // its edits on at once.
                NewDrillWizardSelections* selections = wizard.GetSelections();
                SpinTo(page->GetCountSpin(), 3);
                // Fatal, because the third row is used right below.
                ASSERT_EQ(page->GetRowCount(), 3);
                // A new row gets a default title counted from 1, so the row at index 2 is Song3.
                EXPECT_EQ(page->GetTitleBox(2)->GetValue(), "Song3");
                // Lowering the count drops the last row and leaves the titles of the others alone.
                SpinTo(page->GetCountSpin(), 2);
                EXPECT_EQ(page->GetRowCount(), 2);
                EXPECT_EQ(selections->GetProductionInfo().GetNumberOfSegments(), 2);
                EXPECT_EQ(page->GetTitleBox(0)->GetValue(), "Song1");
                EXPECT_EQ(page->GetTitleBox(1)->GetValue(), "Song2");

                page->GetTitleBox(1)->SetValue("Song1");
                // Both directions are refused while two titles are equal, which gives the first
                // two messages.
                Next(wizard);
                Back(wizard);
                EXPECT_EQ(wizard.GetCurrentPage(), page);
                page->GetTitleBox(1)->SetValue("song1");
                page->GetTitleBox(0)->SetValue("");
                Back(wizard);
                EXPECT_EQ(wizard.GetCurrentPage(), page);
                // Next and Back with equal titles, then Back with the first title cleared.
                ASSERT_EQ(prompts->Messages().size(), 3u);
                EXPECT_TRUE(prompts->Messages()[0].message.StartsWith("One or more Production Titles are the same."));
                EXPECT_TRUE(prompts->Messages()[2].message.StartsWith("One or more Production Titles are blank."));
                // "Song1" beside "song1" is accepted, so titles that differ in case alone count as
                // distinct.
                page->GetTitleBox(0)->SetValue("Song1");
                Next(wizard);
                EXPECT_NE(wizard.GetCurrentPage(), page);
                EXPECT_EQ(selections->GetProductionInfo().GetSegment(1)->GetTitle(), "song1");
                Cancel(wizard);
            },
        });
}

TEST_F(WizardTest, PerformerSectionsComeFromPresetsTheTreeAndARoster)
{
    zeq::test::TempFolder folder;
    const wxString rosterPath = folder.File("band.json");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the page loads it. Its entries run guard, trumpet, snare, unlike the order expected
    // in the list.
    std::ofstream(rosterPath.ToStdString()) << R"({"performers": [
        {"type": "guard", "name": "Di", "tag": "G1", "instrument": "Flag"},
        {"type": "musician", "name": "Bo", "tag": "T2", "instrument": "trumpet"},
        {"type": "musician", "name": "Ann", "tag": "S1", "instrument": "snare"}]})";
    prompts->ReplyToFileChooser(rosterPath);
    // The replies are used in turn: the first load gets the roster, the second gets no path and
    // fails.
    prompts->ReplyToFileChooser(wxString());
    WizardDriver::Run(
        Frame(),
        {
            [](Wizard& wizard) { StartNewShow(wizard); },
            [](Wizard& wizard) { Next(wizard); },
            [](Wizard& wizard) { Next(wizard); },
            [this](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardPerformerSections>(wizard);
                ASSERT_NE(page, nullptr);
                NewDrillWizardSelections* selections = wizard.GetSelections();
                EXPECT_EQ(page->GetPresetChoice()->GetStringSelection(), "None");
                // Nothing is selected in the tree yet, so there is nothing to add.
                EXPECT_FALSE(page->GetAddButton()->IsEnabled());
                ChooseText(page->GetPresetChoice(), "Drumline Small (6)");
                const auto name = [](int id) { return Gui::GetInstance()->GetEquipmentTextureName(id); };
                // A row reads as the count, two spaces and the equipment's name. The counts 2, 1,
                // 1, 1 and 1 add up to the preset's six.
                EXPECT_EQ(Lines(page->GetList()),
                          (std::vector<wxString>{"2  " + name(1801), "1  " + name(1802), "1  " + name(1813),
                                                 "1  " + name(1814), "1  " + name(1815)}));
                ASSERT_EQ(selections->GetSectionCount(), 5);

                Pick(page->GetList(), 1);
                // GetSectionCount on the page is the spin control for the picked section's size;
                // on the selections it is the number of sections.
                SpinTo(page->GetSectionCount(), 7);
                EXPECT_EQ(selections->GetSection(1)->count, 7);
                EXPECT_EQ(page->GetList()->GetString(1), "7  " + name(1802));

                // Going back to None clears the sections, the hand-edited one included.
                ChooseText(page->GetPresetChoice(), "None");
                EXPECT_EQ(page->GetList()->GetCount(), 0u);
                EXPECT_EQ(selections->GetSectionCount(), 0);

                ChooseText(page->GetPresetChoice(), "Band Medium (94)");
                int total = 0;
                for (int i = 0; i < selections->GetSectionCount(); ++i)
                    total += selections->GetSection(i)->count;
                EXPECT_EQ(selections->GetSectionCount(), 15);
                // Summed from the sections themselves; the number in the preset's label is not
                // what is compared.
                EXPECT_EQ(total, 90);

                PressButton(page->GetLoadButton());
                // The roster replaces all fifteen sections with one for each instrument it names,
                // sorted here as snare, trumpet, flag.
                EXPECT_EQ(Lines(page->GetList()), (std::vector<wxString>{"1  " + name(1801), "1  " + name(1901),
                                                                          "1  " + name(2005)}));
                // While a roster is held it dictates the sections, so the controls that add or
                // remove them are locked; loading another roster stays possible.
                EXPECT_FALSE(page->GetTree()->IsEnabled());
                EXPECT_FALSE(page->GetRemoveButton()->IsEnabled());
                EXPECT_FALSE(page->GetAddButton()->IsEnabled());
                EXPECT_TRUE(page->GetLoadButton()->IsEnabled());
                // A failed load keeps the roster and its locked controls.
                PressButton(page->GetLoadButton());
                EXPECT_TRUE(selections->HasEnsemble());
                EXPECT_FALSE(page->GetTree()->IsEnabled());
                EXPECT_EQ(page->GetList()->GetCount(), 3u);
                ASSERT_GE(prompts->Messages().size(), 2u);
                // Compares the last message alone, as others may have come before it.
                EXPECT_EQ(prompts->Messages().back().message, "Failed to load ensemble");
                Cancel(wizard);
            },
        });
}

TEST_F(WizardTest, WardrobeDressesASectionOrEverySectionOfItsFigure)
{
    WizardDriver::Run(
        Frame(),
        {
            [](Wizard& wizard) { StartNewShow(wizard); },
            [](Wizard& wizard) { Next(wizard); },
            [](Wizard& wizard) { Next(wizard); },
            SectionsPresetThenNext("Winterguard Small (10)"),
            [](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardWardrobe>(wizard);
                ASSERT_NE(page, nullptr);
                ASSERT_EQ(page->GetGroupsList()->GetCount(), 3u);
                // The first row is picked on arrival, so the attire below can be applied without a
                // click in this list.
                EXPECT_EQ(page->GetGroupsList()->GetSelection(), 0);
                EXPECT_TRUE(page->GetGroupsList()->GetString(0).EndsWith(":  Tremolan"));
                const int red = page->GetAttireList()->FindString("Red");
                ASSERT_NE(red, wxNOT_FOUND);
                Pick(page->GetAttireList(), red);
                PressButton(page->FindWindow(WizardWardrobe::kApplyId));
                // A row ends in its uniform's name, which shows here that Apply changed the picked
                // section and left its neighbour alone.
                EXPECT_TRUE(page->GetGroupsList()->GetString(0).EndsWith(":  Red"));
                EXPECT_TRUE(page->GetGroupsList()->GetString(1).EndsWith(":  Tremolan"));
                Pick(page->GetGroupsList(), 1);
                Pick(page->GetAttireList(), page->GetAttireList()->FindString("Red"));
                // One section of the figure is picked, and all three of this guard preset change.
                PressButton(page->FindWindow(WizardWardrobe::kApplyToAllId));
                NewDrillWizardSelections* selections = wizard.GetSelections();
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(selections->GetSection(i)->uniformName, "Red") << i;
                // The file has to change along with the name, or the section would still point to
                // the old uniform.
                EXPECT_TRUE(selections->GetSection(2)->uniformFile == "Red.uni");
                Cancel(wizard);
            },
        });
}

TEST_F(WizardTest, ApplyToAllReachesOnlySectionsOfTheSameFigure)
{
    WizardDriver::Run(
        Frame(),
        {
            [](Wizard& wizard) { StartNewShow(wizard); },
            [](Wizard& wizard) { Next(wizard); },
            [](Wizard& wizard) { Next(wizard); },
            [](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardPerformerSections>(wizard);
                ChooseText(page->GetPresetChoice(), "Drumcorps Small (34)");
                Next(wizard);
            },
            [](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardWardrobe>(wizard);
                NewDrillWizardSelections* selections = wizard.GetSelections();
                // This preset holds both figures, and its last section belongs to the guard.
                const int guard = selections->GetSectionCount() - 1;
                Pick(page->GetGroupsList(), guard);
                Pick(page->GetAttireList(), page->GetAttireList()->FindString("Red"));
                PressButton(page->FindWindow(WizardWardrobe::kApplyToAllId));
                // Visits all sections: those of Sally must have changed, while the others keep the
                // default although the same button was pressed.
                for (int i = 0; i < selections->GetSectionCount(); ++i)
                    EXPECT_EQ(selections->GetSection(i)->uniformName,
                              selections->GetSection(i)->modelName == "Sally" ? "Red" : "Tremolan")
                        << i;
                Cancel(wizard);
            },
        });
}

TEST_F(WizardTest, CanvasPageOpensAtTheCollegeFieldAndRefusesUnusableValues)
{
    zeq::test::TempFolder folder;
    const wxString canvas = folder.File("gym.cnv");
    // Written from the field as it stands, for the file choice at the end of this test.
    ASSERT_TRUE(Gui::GetInstance()->SaveField(canvas));
    // StartNewShow and four Next lead to the canvas page. No preset is chosen on the way, so the
    // new drill has no performers.
    std::vector<WizardDriver::Step> steps = {
        [](Wizard& wizard) { StartNewShow(wizard); },
        [](Wizard& wizard) { Next(wizard); },
        [](Wizard& wizard) { Next(wizard); },
        [](Wizard& wizard) { Next(wizard); },
        [](Wizard& wizard) { Next(wizard); },
        [this, canvas](Wizard& wizard)
        {
            auto* page = WizardDriver::Current<WizardCanvasSize>(wizard);
            ASSERT_NE(page, nullptr);
            // The preset shown on arrival is type 417: 360 by 160 feet with its size boxes locked.
            EXPECT_EQ(page->GetFieldType(), 417);
            EXPECT_EQ(page->GetSizeWide()->GetValue(), "360");
            EXPECT_EQ(page->GetSizeDeep()->GetValue(), "160");
            EXPECT_FALSE(page->GetSizeWide()->IsEnabled());
            EXPECT_EQ(page->GetMajorWide()->GetValue(), "7.5");
            EXPECT_EQ(page->GetMinorDeep()->GetValue(), "4");
            const wxColour colour = page->GetColourPicker()->GetColour();
            EXPECT_EQ(colour.GetRGB(), wxColour(115, 120, 31).GetRGB());
            EXPECT_EQ(page->GetNextButton()->GetLabel(), "Finish");

            ChooseText(page->GetPresetChoice(), "Winterguard");
            // This choice fills in 90 as a start and leaves the size open to editing, unlike the
            // preset chosen next.
            EXPECT_TRUE(page->GetSizeWide()->IsEnabled());
            EXPECT_EQ(page->GetSizeWide()->GetValue(), "90");
            ChooseText(page->GetPresetChoice(), "MB - Perfect High School");
            EXPECT_FALSE(page->GetSizeWide()->IsEnabled());
            EXPECT_EQ(page->GetFieldType(), 421);

            // A fraction is no valid number of divisions: the page stays, but without a message.
            page->GetMinorWide()->SetValue("4.5");
            Next(wizard);
            EXPECT_EQ(wizard.GetCurrentPage(), page);
            EXPECT_TRUE(prompts->Messages().empty());
            // Zero is a whole number but no usable division; this time a message explains the
            // refusal.
            page->GetMinorWide()->SetValue("0");
            Next(wizard);
            EXPECT_EQ(wizard.GetCurrentPage(), page);
            ASSERT_EQ(prompts->Messages().size(), 1u);
            EXPECT_TRUE(prompts->Messages()[0].message.StartsWith("Minor Grid Divisions:"));
            page->GetMajorDeep()->SetValue("-1");
            // The minor value is made valid again, so the next message can concern the major
            // distance alone.
            page->GetMinorWide()->SetValue("4");
            Back(wizard);
            EXPECT_EQ(wizard.GetCurrentPage(), page);
            ASSERT_EQ(prompts->Messages().size(), 2u);
            EXPECT_TRUE(prompts->Messages()[1].message.StartsWith("Major Grid Divisions:"));

            page->GetCanvasFileText()->SetValue(canvas);
            // With a canvas file given the boxes are not used, so even text that is no number lets
            // the wizard finish.
            page->GetSizeWide()->SetValue("letters");
            Next(wizard);
        },
    };
    // True shows that the last Next was accepted; a refusal would have left the driver to cancel
    // the wizard.
    EXPECT_TRUE(WizardDriver::Run(Frame(), steps));
    EXPECT_EQ(Frame()->GetWizard(), nullptr);
    EXPECT_EQ(Performers().size(), 0u);
}

TEST_F(WizardTest, EveryPageReadsOnItsPictureAndShowsItsTextsWhole)
{
    const auto check = [](Wizard& wizard)
    {
        auto* page = dynamic_cast<myWizardPageSimple*>(wizard.GetCurrentPage());
        // Has to come before typeid, which throws when it is given a dereferenced null pointer.
        ASSERT_NE(page, nullptr);
        // Gives the page's actual class, so a failure further down names the page it happened on.
        SCOPED_TRACE(typeid(*page).name());
        ExpectPageReads(page);
    };
    std::vector<WizardDriver::Step> steps;
    steps.push_back([check](Wizard& wizard) { check(wizard); StartNewShow(wizard); });
    // Start page, four pages left by Next and the last one left by Cancel: six pages are checked,
    // and no drill is built.
    for (int page = 0; page < 4; ++page)
        steps.push_back([check](Wizard& wizard) { check(wizard); Next(wizard); });
    steps.push_back([check](Wizard& wizard) { check(wizard); Cancel(wizard); });
    EXPECT_TRUE(WizardDriver::Run(Frame(), steps));
}

TEST_F(WizardTest, StartPageListsRecentDrillsOpensFilesAndSavesAutoOpen)
{
    zeq::test::TempFolder folder;
    const wxString kept = folder.File("kept.drl");
    const wxString gone = folder.File("gone.drl");
    ASSERT_TRUE(Frame()->GetDocument().Save(kept));
    ASSERT_TRUE(Frame()->GetDocument().Save(gone));
    // Leaves a recent drill whose file no longer exists, which the start page must not list.
    ASSERT_TRUE(wxRemoveFile(gone));
    AdministrationSettings& administration = GlobalSettings::Instance()->GetAdministrationSettings();
    // Cleared first, so that the two drills set below are the whole list.
    administration.ClearRecentDrills();
    administration.SetLastOpenedDrill(kept);
    administration.SetLastOpenedDrill(gone);
    // Starts from off, so that one click on the box must turn it on.
    GlobalSettings::Instance()->SetAutoOpenLatestProduction(false);
    const wxString settingsFile = zeq::misc::GetUserDataDir(true) + "Tremolan.cfg";
    // What the saves above asked is not part of this test.
    prompts.reset();
    // The old service was destroyed first; assigning over it would have built the new one while
    // the old still lived.
    prompts = std::make_unique<ScriptedPromptService>();
    // With the file gone, finding it again later proves that ticking the box wrote the settings.
    wxRemoveFile(settingsFile);

    // Two replies for two presses of Load: the first file is refused, the second opens.
    prompts->ReplyToFileChooser(folder.File("show.Zeq"));
    prompts->ReplyToFileChooser(kept);
    const bool ended = WizardDriver::Run(
        Frame(),
        {
            [settingsFile](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardStart>(wizard);
                ASSERT_NE(page, nullptr);
                // Two drills were remembered, but the one with the deleted file is left out.
                ASSERT_EQ(page->GetRecentChoice()->GetCount(), 1u);
                const wxString entry = page->GetRecentChoice()->GetString(0);
                // The entry is the file's name followed by a date and a time to the second in
                // brackets.
                EXPECT_TRUE(wxRegEx("^kept\\.drl \\([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\)$")
                                .Matches(entry))
                    << entry;
                PressButton(page->GetAutoOpenBox()->GetControl());
                EXPECT_TRUE(GlobalSettings::Instance()->GetAutoOpenLatestProduction());
                EXPECT_TRUE(wxFileExists(settingsFile));

                PressButton(page->FindWindow(WizardStart::kLoadId));
                // The refused file leaves the wizard open on the same page, so Load can be pressed
                // again.
                EXPECT_EQ(wizard.GetCurrentPage(), page);
                PressButton(page->FindWindow(WizardStart::kLoadId));
            },
        });
    EXPECT_TRUE(ended);
    ASSERT_GE(prompts->Messages().size(), 1u);
    EXPECT_EQ(prompts->Messages()[0].message,
              "You cannot open a .Zeq file directly.  Please open a .drl file or a .Tremolan file.");
    EXPECT_EQ(Performers().size(), static_cast<size_t>(kPerformers));
    // The settings object is shared by the whole process, so the value is put back for the tests
    // that follow.
    GlobalSettings::Instance()->SetAutoOpenLatestProduction(false);
}

// Opens the file through the start page's Load button, as a user picking it in the file chooser.
void OpenFromStartPage(ScriptedPromptService& prompts, const wxString& path)
{
    prompts.ReplyToFileChooser(path);
    const bool ended = WizardDriver::Run(ToolFixture::Frame(),
                                         {[](Wizard& wizard)
                                          {
                                              auto* page = WizardDriver::Current<WizardStart>(wizard);
                                              ASSERT_NE(page, nullptr);
                                              PressButton(page->FindWindow(WizardStart::kLoadId));
                                          }});
    // The load itself must close the wizard; otherwise the driver cancels it and Run returns
    // false.
    EXPECT_TRUE(ended) << "the start page stayed open after loading " << path;
}

TEST_F(WizardTest, ANewDrillSavedAsDrlWithItsShowAndAsDrlxReopensFromTheStartPageAsMade)
{
    zeq::test::TempFolder folder;
    Undo().MarkChanged();
    prompts->ReplyToMessage(wxNO);
    ASSERT_TRUE(WizardDriver::Run(
        Frame(),
        {
            [](Wizard& wizard) { StartNewShow(wizard); },
            [](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardProductionInfo>(wizard);
                ASSERT_NE(page, nullptr);
                page->GetTitleBox()->SetValue("Spring Show");
                page->GetEnsembleBox()->SetValue("North HS");
                page->GetNotesBox()->SetValue("Two\nlines");
                Next(wizard);
            },
            [](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardProductionSegments>(wizard);
                ASSERT_NE(page, nullptr);
                SpinTo(page->GetCountSpin(), 2);
                page->GetTitleBox(0)->SetValue("Fanfare");
                page->GetTitleBox(1)->SetValue("Closer");
                Next(wizard);
            },
            SectionsPresetThenNext("Winterguard Small (10)"),
            [](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardWardrobe>(wizard);
                ASSERT_NE(page, nullptr);
                // No section is picked first, as the page arrives with the first one selected; its
                // first performer is checked for Red after reopening.
                Pick(page->GetAttireList(), page->GetAttireList()->FindString("Red"));
                PressButton(page->FindWindow(WizardWardrobe::kApplyId));
                Next(wizard);
            },
            [](Wizard& wizard)
            {
                auto* page = WizardDriver::Current<WizardCanvasSize>(wizard);
                ASSERT_NE(page, nullptr);
                ChooseText(page->GetPresetChoice(), "Winterguard");
                Next(wizard);
            },
        }));
    DrillDocument& document = Frame()->GetDocument();
    ASSERT_EQ(Performers().size(), 10u);
    // Taken before anything is saved, as the reference for both reopened files.
    const std::string made = document_test::Fingerprint(document);

    // Save As: the drill's file, the note about the show file, the show file's name.
    const wxString drl = folder.File("spring.drl");
    const wxString show = folder.File("Spring.Zeq");
    // The three replies must be queued in the order in which Save As asks for them.
    prompts->ReplyToFileChooser(drl);
    prompts->ReplyToMessage(wxOK);
    // Given without an extension, while the file expected on disk is Spring.Zeq.
    prompts->ReplyToFileChooser(folder.File("Spring"));
    FrameCommand(5004);
    ASSERT_TRUE(wxFileExists(drl));
    ASSERT_TRUE(wxFileExists(show));
    EXPECT_TRUE(Undo().IsSaved());
    const wxString drlx = folder.File("spring.drlx");
    prompts->ReplyToFileChooser(drlx);
    FrameCommand(16017);
    ASSERT_TRUE(wxFileExists(drlx));

    struct Case
    {
        wxString path;
        bool archive;
    };
    for (const Case& c : {Case{drl, false}, Case{drlx, true}})
    {
        SCOPED_TRACE(c.path.utf8_string());
        // Replaces the drill, and the check below confirms it, so a match after loading cannot
        // come from what was still in memory.
        FrameCommand(5002);
        ASSERT_NE(document_test::Fingerprint(document), made);
        OpenFromStartPage(*prompts, c.path);
        EXPECT_TRUE(document_test::SameDrill(made, document_test::Fingerprint(document)));
        ProductionInfo* info = Frame()->GetProductionInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetName(), "Spring Show");
        EXPECT_EQ(info->GetEnsemble(), "North HS");
        EXPECT_EQ(info->GetNotes(), "Two\nlines");
        // The show file keeps both productions; an archive holds the current one.
        ASSERT_EQ(info->GetNumberOfSegments(), c.archive ? 1 : 2);
        EXPECT_EQ(info->GetSegment(0)->GetTitle(), "Fanfare");
        if (!c.archive)
            EXPECT_EQ(info->GetSegment(1)->GetTitle(), "Closer");
        EXPECT_EQ(Performers().front()->GetBaseUniform(), "Red");

        // The document knows the file it came from: the title, the production's drill file and,
        // for an archive, the archive's path; Save writes there without asking for a file.
        EXPECT_TRUE(document.HasFile());
        EXPECT_EQ(document.GetTitle(), "Tremolan ~ " + wxFileName(c.path).GetFullName());
        // The document itself keeps the path for an archive alone; for a plain drill it stays
        // empty and the path is found on the production.
        EXPECT_EQ(document.GetDrillPath(), c.archive ? c.path : wxString());
        if (!c.archive)
            EXPECT_EQ(info->GetSegment(-1)->GetDrillPath(), c.path);
        const size_t asked = prompts->FileRequests().size();
        // The file is deleted first, so finding it again shows that Save wrote to that very path.
        ASSERT_TRUE(wxRemoveFile(c.path));
        // Marks the drill as changed, so that the saved state checked below has to come from this
        // Save.
        Undo().MarkChanged();
        FrameCommand(5003);
        // An unchanged number of requests shows that Save did not open a file chooser.
        EXPECT_EQ(prompts->FileRequests().size(), asked);
        EXPECT_TRUE(wxFileExists(c.path));
        EXPECT_TRUE(Undo().IsSaved());
    }
}
} // namespace wizard_guitest
