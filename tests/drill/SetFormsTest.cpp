/*
 * Drives sets of forms through the drill set list and checks naming, selection, copying, pasting,
 * conversion, drawing and the forms file. A test first builds a drill, which fills the fixture's
 * pointers and performer ids, then adds lines to a set's current subset and acts through the list
 * or the set. Results are mostly read back as form names, because a name carries the form's
 * number, its set and its subset. The set list and the roster are singletons, so teardown has to
 * empty both for the next test.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/FormArc.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "forms/FormTestSupport.h"
#include "platform/Archive.h"
#include "platform/GlRecorder.h"
#include "platform/ScriptedPromptService.h"
#include "support/TestSupport.h"
#include "support/DrillBuilder.h"

namespace set_forms_test
{
// A drill of sets with the given numbers of 8-count subsets, a roster of performers, and the
// grid snap switched off.
class SetForms : public ::testing::Test
{
protected:
    // Call this before any other helper, as dls, roster and ids are null or empty until then. Sets
    // count from 1: {1, 1, 2, 1, 1} makes five sets, of which only set 3 has a second subset.
    void Build(const std::vector<int>& subsets, int performers = 0)
    {
        zeq::test::DrillBuilder drill;
        for (int n : subsets)
            drill.SetOfSubsets(std::vector<int>(static_cast<size_t>(n), 8));
        dls = drill.Performers(performers).FreshRoster().Build();
        roster = PerformerListSingleton::Instance();
        ids = drill.GetIds();
    }

    // The singletons outlive the fixture, so forms or performers left here would show up in the
    // next test. The selection and the clipboard are emptied first, while the performers and sets
    // behind their forms still exist.
    void TearDown() override
    {
        GetDLS()->DeSelectAllForms();
        GetDLS()->GetFormCopy().Clear();
        PerformerListSingleton::Instance()->ClearAll();
        GetDLS()->ClearSetList();
    }

    // A line of n dots from (x, 0) along x, added to the given set's current subset.
    std::shared_ptr<FormLine> AddLine(DrillSet* set, float x, int dots = 3, bool select = false)
    {
        auto line = std::make_shared<FormLine>();
        line->SetPoint(VECTOR2(x, 0.0f), 0);
        line->SetPoint(VECTOR2(x + 1.0f, 0.0f), 1);
        line->SetEndPointPlaced(true);
        line->SetNumDotsAndInterval(dots, 2.0f);
        // The line gets its name from the set at this point, which is why none is given above. The
        // set keeps the same object that is returned, so a test can later rename the line or
        // insert performers and see the change through the set.
        set->AddForm(line, select);
        return line;
    }

    // Takes consecutive ids from index first, so Group(2, 2) holds ids 2 and 3; first + count must
    // not exceed the number of performers given to Build. The caller owns the group and lends it
    // to a form as a raw pointer.
    std::unique_ptr<PerformerGroup> Group(int first, int count) const
    {
        auto group = std::make_unique<PerformerGroup>("members");
        for (int i = first; i < first + count; ++i)
            group->AddMember(roster->GetPerformerByName(ids[static_cast<size_t>(i)]));
        return group;
    }

    // Reads only the set's current subset, in form order. To look into another subset, make it
    // current first.
    static std::vector<std::string> Names(DrillSet* set)
    {
        std::vector<std::string> names;
        for (const auto& form : set->GetCurrentForms())
            names.push_back(form->GetName());
        return names;
    }

    // Lists names in the order of selection, which can differ from the form order that Names
    // gives.
    std::vector<std::string> SelectedNames() const
    {
        std::vector<std::string> names;
        FormPod& pod = dls->GetFormSelection();
        for (int i = 0; i < pod.GetFormCount(); ++i)
            names.push_back(pod.GetForm(i)->GetName());
        return names;
    }

    form_test::IdentitySnap snap;
    DrillSetListSingleton* dls = nullptr;
    PerformerListSingleton* roster = nullptr;
    std::vector<std::string> ids;
};

using NameList = std::vector<std::string>;
} // namespace set_forms_test

using set_forms_test::NameList;
using set_forms_test::SetForms;

TEST_F(SetForms, NamesFollowTheSetAndSubsetAcrossSetChanges)
{
    Build({1, 1, 2, 1, 1});
    DrillSet* set3 = dls->GetDrillSetAt(3);
    // Adding a form uses the set's current subset, so subset 1 must be current before the line is
    // added.
    dls->SetCurrentSetAndSubset(3, 1, 0);
    AddLine(set3, 0.0f);
    EXPECT_EQ(Names(set3), (NameList{"Form 0 Set 3 Subset 1"}));

    // The new set takes place 3 and pushes the old one to 4. Its form must then read Set 4, though
    // nobody renamed it.
    dls->AddNewSet(8, 3, false, false);
    ASSERT_EQ(dls->GetNumberOfSets(), 6);
    DrillSet* moved = dls->GetDrillSetAt(4);
    moved->SetCurrentSubset(1);
    EXPECT_EQ(Names(moved), (NameList{"Form 0 Set 4 Subset 1"}));

    // Numbering continues from the subset's last form; an empty subset starts at 0.
    dls->SetCurrentSetAndCount(2, 0);
    DrillSet* set2 = dls->GetDrillSetAt(2);
    auto first = AddLine(set2, 0.0f);
    first->SetName("Form 3 Set 2 Subset 0");
    // The last form is now number 3, so this one becomes 4. Numbering by the count of forms would
    // have given 1.
    AddLine(set2, 2.0f);
    EXPECT_EQ(Names(set2), (NameList{"Form 3 Set 2 Subset 0", "Form 4 Set 2 Subset 0"}));
}

TEST_F(SetForms, SelectionRemovalAndPasteIntoAnEmptySubset)
{
    Build({1, 1});
    DrillSet* set1 = dls->GetDrillSetAt(1);
    AddLine(set1, 0.0f, 3, true);
    AddLine(set1, 2.0f, 3, true);
    AddLine(set1, 4.0f, 3, true);
    // Adding a form selected deselects the others first.
    EXPECT_EQ(SelectedNames(), (NameList{"Form 2 Set 1 Subset 0"}));
    // Selecting by name succeeds only if it changes the selection. A form already selected, an
    // unknown number and a text that is no form name all return false and leave the selection as
    // it was.
    EXPECT_TRUE(dls->SelectForm(std::string("Form 0 Set 1 Subset 0")));
    EXPECT_FALSE(dls->SelectForm(std::string("Form 0 Set 1 Subset 0")));
    EXPECT_FALSE(dls->SelectForm(std::string("Form 7 Set 1 Subset 0")));
    EXPECT_FALSE(dls->SelectForm(std::string("not a form")));
    EXPECT_EQ(SelectedNames(), (NameList{"Form 2 Set 1 Subset 0", "Form 0 Set 1 Subset 0"}));
    // First means first in form order here: form 2 was selected earlier, yet form 0 is returned.
    EXPECT_EQ(set1->GetFirstSelectedForm()->GetName(), "Form 0 Set 1 Subset 0");

    // The copy is made before the originals are removed, and the paste further down still has to
    // deliver both forms.
    dls->CopyToClipboard(dls->GetFormSelection());
    EXPECT_TRUE(dls->HasCopiedForms());

    // The first and third of three forms selected: only the second stays.
    set1->RemoveSelectedForms();
    // Removal does not renumber, so the form now at index 0 is still called Form 1.
    EXPECT_EQ(Names(set1), (NameList{"Form 1 Set 1 Subset 0"}));

    dls->DeSelectAllForms();
    EXPECT_TRUE(dls->GetFormSelection().GetFormCount() == 0);
    dls->SetCurrentSetAndCount(2, 0);
    // The copies of forms 2 and 0 are named afresh for the empty target and become 0 and 1. Only
    // the last pasted form stays selected.
    dls->PasteForms(nullptr);
    DrillSet* set2 = dls->GetDrillSetAt(2);
    EXPECT_EQ(Names(set2), (NameList{"Form 0 Set 2 Subset 0", "Form 1 Set 2 Subset 0"}));
    EXPECT_EQ(SelectedNames(), (NameList{"Form 1 Set 2 Subset 0"}));
    EXPECT_TRUE(set2->GetCurrentForms()[1]->IsSelected());

    // With -1 for both arguments, the current set and subset are used, here the two pasted forms
    // in set 2.
    dls->SelectAllFormsOfSubset(-1, -1);
    EXPECT_EQ(SelectedNames().size(), 2u);
    dls->DeleteSelectedForms();
    EXPECT_TRUE(set2->GetCurrentForms().empty());
    // Deleting must also empty the selection, or it would go on holding forms that the set has
    // dropped.
    EXPECT_EQ(dls->GetFormSelection().GetFormCount(), 0);
}

TEST_F(SetForms, CopiesIntoAnotherSetAreNamedAfterTheirTarget)
{
    Build({1, 2, 2}, 3);
    DrillSet* set1 = dls->GetDrillSetAt(1);
    auto line = AddLine(set1, 0.0f, 3);
    auto group = Group(0, 3);
    line->InsertGroup(group.get());
    ASSERT_EQ(line->GetNumPerformers(), 3);

    // The numbers are source set and subset, then target set and subset; the new name is returned.
    // Both targets are empty, so both copies are numbered 0. The first call leaves the performers
    // behind, the second takes them along.
    EXPECT_EQ(dls->CopyFormEmpty("Form 0 Set 1 Subset 0", 1, 0, 3, 1), "Form 0 Set 3 Subset 1");
    EXPECT_EQ(dls->CopyFormNonEmpty("Form 0 Set 1 Subset 0", 1, 0, 2, 1), "Form 0 Set 2 Subset 1");
    // The sets keep the subsets they had current.
    EXPECT_EQ(dls->GetDrillSetAt(3)->GetCurrentSubset(), 0);
    DrillSet* set3 = dls->GetDrillSetAt(3);
    // Copying left the set on subset 0, so the target subset must be made current before its forms
    // can be counted.
    set3->SetCurrentSubset(1);
    ASSERT_EQ(set3->GetNumberOfForms(), 1);
    EXPECT_EQ(set3->GetFormAt(0)->GetNumPerformers(), 0);
    DrillSet* set2 = dls->GetDrillSetAt(2);
    set2->SetCurrentSubset(1);
    EXPECT_EQ(set2->GetFormAt(0)->GetNumPerformers(), 3);

    zeq::test::LogCapture log;
    // A failed copy returns an empty name. The three cases are a form that does not exist, target
    // set 9 in a drill of three sets, and source subset 4 in a set with one subset.
    EXPECT_EQ(dls->CopyFormEmpty("Form 5 Set 1 Subset 0", 1, 0, 3, 1), "");
    EXPECT_TRUE(log.Contains("DLS::CopyFormEmpty form does NOT exist"));
    EXPECT_EQ(dls->CopyFormEmpty("Form 0 Set 1 Subset 0", 1, 0, 9, 0), "");
    EXPECT_EQ(dls->CopyFormNonEmpty("Form 0 Set 1 Subset 0", 1, 4, 2, 0), "");
}

TEST_F(SetForms, ConvertingAnArcKeepsItsPerformersOnASelectedLine)
{
    Build({1}, 4);
    DrillSet* set1 = dls->GetDrillSetAt(1);
    auto arc = std::make_shared<FormArc>();
    // The points lie on a half circle of radius 2 around (2, 0). Points 1 and 2 are its ends and
    // become the ends of the converted line; point 3 is the top.
    arc->SetControlPoint(VECTOR2(0.0f, 0.0f), 1);
    arc->SetControlPoint(VECTOR2(4.0f, 0.0f), 2);
    arc->SetControlPoint(VECTOR2(2.0f, 2.0f), 3);
    arc->UpdateCentreFromPoints();
    arc->UpdateArcAngle();
    arc->SetPointsDefined(true);
    arc->SetInterval(3.0f);
    set1->AddForm(arc, false);
    // This second form shows that the converted line is numbered after the last form, as Form 2,
    // and does not take over the arc's number 0.
    AddLine(set1, 10.0f);
    auto group = Group(0, 4);
    arc->InsertGroup(group.get());
    ASSERT_EQ(arc->GetNumPerformers(), 4);

    {
        zeq::test::LogCapture log;
        EXPECT_EQ(set1->ConvertForm("Form 9 Set 1 Subset 0"), nullptr);
        EXPECT_TRUE(log.Contains("DrillSet::ConvertForm: Form Form 9 Set 1 Subset 0 does not exist"));
    }
    std::shared_ptr<Form> converted = set1->ConvertForm("Form 0 Set 1 Subset 0");
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(Names(set1), (NameList{"Form 1 Set 1 Subset 0", "Form 2 Set 1 Subset 0"}));
    auto* line = dynamic_cast<FormLine*>(converted.get());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsSelected());
    EXPECT_EQ(SelectedNames(), (NameList{"Form 2 Set 1 Subset 0"}));
    EXPECT_EQ(line->GetNumPerformers(), 4);
    EXPECT_FLOAT_EQ(line->GetPoint(0).v[0], 0.0f);
    EXPECT_FLOAT_EQ(line->GetPoint(1).v[0], 4.0f);
    for (const std::string& id : ids)
    {
        // Each performer records the form it belongs to, so the conversion must move that record
        // to the new name as well as place the performer on the line, where y is 0.
        EXPECT_EQ(roster->GetPerformerByName(id)->GetFormName(1, 0), "Form 2 Set 1 Subset 0") << id;
        EXPECT_NEAR(roster->GetPerformerByName(id)->GetPositionAtSubset(1, 0).v[1], 0.0f, 1e-5f) << id;
    }

    // A performer leaves the form named in the call, wherever the drill stands.
    dls->RemovePerformerFromFormByName("Form 2 Set 1 Subset 0", ids[0]);
    EXPECT_EQ(line->GetNumPerformers(), 3);
}

TEST_F(SetForms, FocusMarkersOnlyInARenderPass)
{
    Build({1}, 3);
    auto front = new PerformerGroup("Front");
    for (int i = 0; i < 2; ++i)
        front->AddMember(roster->GetPerformerByName(ids[static_cast<size_t>(i)]));
    roster->GetPerformerGroups().AddGroup(front);
    DrillSet* set1 = dls->GetDrillSetAt(1);
    // This is a reference into the current subset, so the focus changes made through it further
    // down affect what the set draws.
    PerformerFocus& focus = set1->GetSubset(-1)->GetPerformerFocus();
    focus.SetFocus(PerformerFocus::kPrimaryFocusId, "Front");
    // No group has this name, so the secondary focus adds no markers to the count below.
    focus.SetFocus(PerformerFocus::kSecondaryFocusId, "Nobody");

    GlRecorder recorder;
    set1->DrawPerformerFocus(GlCalls::kSelectMode);
    EXPECT_TRUE(recorder.GetCalls().empty());

    set1->DrawPerformerFocus(GlCalls::kRenderMode);
    int turns = 0;
    // Each marker makes one turn by -45, so the two members of Front give two. Searching backwards
    // from position 0 matches only at the start of the call.
    for (const std::string& call : recorder.GetCalls())
        turns += call.rfind("Rotatef(-45", 0) == 0 ? 1 : 0;
    EXPECT_EQ(turns, 2);
    // A depth of zero means that every matrix pushed for a marker was popped again.
    EXPECT_EQ(recorder.GetMatrixDepth(), 0);
    // The set list draws the current set's focus, as the field view asks it every frame.
    const std::vector<std::string> fromSet = recorder.GetCalls();
    recorder.Reset();
    dls->DrawPerformerFocus(GlCalls::kRenderMode);
    EXPECT_EQ(recorder.GetCalls(), fromSet);

    recorder.Reset();
    focus.SetFocus(PerformerFocus::kPrimaryFocusId, "None");
    set1->DrawPerformerFocus(GlCalls::kRenderMode);
    EXPECT_TRUE(recorder.GetCalls().empty());

    // The forms are drawn under their index, inside the form name, in a balanced name stack.
    AddLine(set1, 0.0f);
    AddLine(set1, 3.0f);
    recorder.Reset();
    dls->DrawForms(GlCalls::kSelectMode);
    EXPECT_EQ(recorder.GetNameDepth(), 0u);
    bool sawSecond = false;
    for (const auto& names : recorder.GetHitNames())
    {
        // Each hit carries 201, then the form's index, then at least one more name. Index 1 is the
        // line added second; the flag also makes the test fail if no hit was recorded at all.
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(names[0], 201u);
        sawSecond = sawSecond || names[1] == 1u;
    }
    EXPECT_TRUE(sawSecond);
}

TEST_F(SetForms, FormsFileSavesWithoutPerformersAndOpensAsAPaste)
{
    zeq::test::ScopedUserFolders folders;
    Build({1}, 4);
    DrillSet* set1 = dls->GetDrillSetAt(1);
    auto a = AddLine(set1, 0.0f, 2);
    auto b = AddLine(set1, 3.0f, 2);
    auto g1 = Group(0, 2);
    auto g2 = Group(2, 2);
    a->InsertGroup(g1.get());
    b->InsertGroup(g2.get());
    dls->SelectAllFormsOfSubset(-1, -1);
    const wxString path = folders.Base().File("two.frm");

    ScriptedPromptService prompts;
    // With no reply queued, the file chooser counts as cancelled. The request is still recorded,
    // so the successful save is the second one, at index 1.
    EXPECT_FALSE(dls->SaveSelectedForms());  // cancelled
    prompts.ReplyToFileChooser(path);
    ASSERT_TRUE(dls->SaveSelectedForms());
    ASSERT_EQ(prompts.FileRequests().size(), 2u);
    EXPECT_EQ(prompts.FileRequests()[1].title, "Save Forms");
    {
        // Reading the archive directly shows that the performers are absent from the file itself,
        // not dropped later by opening it.
        std::ifstream in(path.fn_str());
        FormPod saved;
        auto ar = zeq::archive::OpenForReading(in);
        *ar >> saved;
        ASSERT_EQ(saved.GetFormCount(), 2);
        EXPECT_EQ(saved.GetForm(0)->GetNumPerformers(), 0);
        EXPECT_EQ(saved.GetForm(1)->GetNumPerformers(), 0);
    }
    EXPECT_EQ(a->GetNumPerformers(), 2);

    // A clipboard and selection that a failed open must leave alone.
    dls->CopyToClipboard(dls->GetFormSelection());
    dls->DeSelectAllForms();
    // One form selected against two on the clipboard makes a change to either visible after a
    // failed open.
    dls->SelectForm(b);
    const wxString truncated = folders.Base().File("truncated.frm");
    {
        std::ifstream in(path.fn_str());
        std::stringstream whole;
        whole << in.rdbuf();
        const std::string text = whole.str();
        // The temporary file object closes at the end of this statement, so the half archive is on
        // disk before it is opened.
        wxFFile(truncated, "w").Write(text.substr(0, text.size() / 2));
    }
    for (const wxString& damaged : {truncated, folders.Base().File("missing.frm")})
    {
        prompts.ReplyToFileChooser(damaged);
        EXPECT_FALSE(dls->OpenForms());
        EXPECT_EQ(set1->GetNumberOfForms(), 2);
        EXPECT_EQ(SelectedNames(), (NameList{"Form 1 Set 1 Subset 0"}));
        EXPECT_EQ(dls->GetFormCopy().GetFormCount(), 2);
        // The busy state must end on the failure path too.
        EXPECT_EQ(prompts.BusyDepth(), 0);
    }
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].caption, "Tremolan Error");
    // One busy period for each failed open; neither the cancelled save nor the successful one
    // added any.
    EXPECT_EQ(prompts.BusyCount(), 2);

    EXPECT_FALSE(dls->OpenForms());  // cancelled
    EXPECT_EQ(set1->GetNumberOfForms(), 2);

    prompts.ReplyToFileChooser(path);
    ASSERT_TRUE(dls->OpenForms());
    EXPECT_EQ(prompts.FileRequests().back().title, "Choose Forms To Open");
    // The opened forms continue the numbering at 2 and 3 beside the originals. As with a paste,
    // the last is selected, and the originals keep their performers.
    EXPECT_EQ(Names(set1), (NameList{"Form 0 Set 1 Subset 0", "Form 1 Set 1 Subset 0", "Form 2 Set 1 Subset 0",
                                  "Form 3 Set 1 Subset 0"}));
    EXPECT_TRUE(set1->GetFormAt(3)->IsSelected());
    EXPECT_EQ(set1->GetFormAt(2)->GetNumPerformers(), 0);
    EXPECT_EQ(set1->GetFormAt(3)->GetNumPerformers(), 0);
    EXPECT_EQ(a->GetNumPerformers(), 2);
    EXPECT_EQ(b->GetNumPerformers(), 2);
}
