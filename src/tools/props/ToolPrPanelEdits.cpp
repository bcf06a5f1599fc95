// The props panel's edits: creating, duplicating and deleting prop performers, stepping through the
// listed props, the list and the label, and the edits of the section "Edit All Selected" with their
// undo steps.
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"
#include "widgets/ZeqTextCtrl.h"
#include "models/props/Prop.h"
#include "models/props/PropMulti.h"
#include "platform/PromptService.h"
#include "platform/TextCodec.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySpinCtrlFloat.h"
#include "tools/props/ToolPrPanel.h"
#include "tools/props/ToolProps.h"
#include "undo/UAChangeProp.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UANewProp.h"
#include "undo/UndoSingleton.h"

namespace toolprpanel_edits
{
struct ModelSize
{
    const char* name;
    float x;
    float y;
    float z;
};

// Full extents in tenths of a field unit, by model name.
constexpr ModelSize kModelSizes[] = {
    {"BigChair", 2.75f, 2.5f, 1.425f},   {"ConcertBass", 1.5f, 0.75f, 2.75f}, {"DrumKit", 1.75f, 1.5f, 1.75f},
    {"Gong", 1.75f, 0.25f, 2.1f},        {"Marimba", 3.25f, 1.25f, 1.5f},     {"Synth", 2.5f, 0.75f, 1.4f},
    {"Timpani20", 0.75f, 0.75f, 1.1f},   {"Timpani23", 1.0f, 1.0f, 1.1f},     {"Timpani26", 1.1f, 1.1f, 1.1f},
    {"Timpani29", 1.25f, 1.25f, 1.1f},   {"Timpani33", 1.25f, 1.25f, 1.1f},   {"TubeBells", 1.4f, 0.25f, 2.75f},
    {"Vibraphone", 2.6f, 1.25f, 1.5f},   {"Xylophone", 3.1f, 1.25f, 1.5f},
};

void Refresh()
{
    GetWindowServices().RefreshDrillView();
}
} // namespace toolprpanel_edits

// Sets the size from the first row whose name matches exactly. BigChair, for example, gets (0.275,
// 0.25, 0.1425). A null prop or a name that is not in the table changes nothing, so such a prop
// keeps the size it had.
void ToolPrPanel::SetModelDefaultSize(Prop* prop, const wxString& modelName)
{
    if (!prop)
        return;
    for (const auto& row : toolprpanel_edits::kModelSizes)
        if (modelName == row.name)
        {
            prop->SetSize(VECTOR3(row.x / 10.0f, row.y / 10.0f, row.z / 10.0f));
            return;
        }
}

// Adds a performer at the field's origin carrying a new or cloned prop, and selects it. A
// duplicate does not take over the source's position. In edit-combined mode the source is the
// selected part, so duplicating there makes a separate prop of that part.
void ToolPrPanel::CreateProp(bool duplicate)
{
    PromptBusyScope busy;
    PropBase* source = duplicate ? GetCurrentProp(false) : nullptr;
    if (duplicate && !source)
        return;
    PropBase* prop = source ? source->Clone() : new Prop();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    std::shared_ptr<Performer> performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
    if (!performer)
    {
        // No performer has taken the prop yet, so it has to be freed here.
        delete prop;
        return;
    }
    // From here on the performer holds the prop; the undo action below refers to the same object.
    // The name is read back from the performer, not assumed to be the one passed to
    // CreatePerformer.
    performer->SetProp(prop);
    roster->AddToSelection(performer->GetName(), true);
    UndoSingleton::Instance()->AddUndo(new UANewProp(prop, performer->GetName()));
    toolprpanel_edits::Refresh();
    UpdateToolDisplay();
}

// Builds the undo action without pushing it; PushChangeUndo hands the result to the history. It
// has to run before the edit, while the props still have their old state.
UndoAction* ToolPrPanel::BuildChangeUndo(bool allListed) const
{
    // With three listed props this gives one compound action of three changes, undone together. In
    // edit-combined mode allListed is disregarded: the parts belong to one prop, so a single
    // action for the whole combined prop covers the edit.
    if (allListed && !editCombined)
    {
        auto* all = new UAMultipleUndos();
        for (int i = 0; i < currentProps->GetSize(); ++i)
            if (std::shared_ptr<Performer> performer = currentProps->GetPerformerAt(i))
                all->Add(new UAChangeProp(wxString::FromUTF8(performer->GetName()), performer->GetProp()));
        return all;
    }
    return new UAChangeProp(wxString::FromUTF8(GetCurrentPropName()), GetCurrentProp(true));
}

// A run of edits of one dimension is one undo step: it joins the step this panel pushed for it as
// long as that step is still the newest of the history (compared by serial: a later action may
// live at the address of a freed one) and the same performers are listed.
void ToolPrPanel::PushChangeUndo(bool allListed, bool mergeable, int editKind)
{
    UndoSingleton* history = UndoSingleton::Instance();
    const std::vector<std::string> names = ListedNames();
    if (mergeable)
    {
        const UndoAction* newest = history->GetUndo(history->GetUndoCount() - 1);
        // Turning the width from 10 through 11 to 12 pushes one action at the first click; the
        // next two find its serial still newest and return, so one undo leads back to 10. Any
        // other action pushed in between, another dimension or a changed list starts a new step.
        if (lastMergeSerial != 0 && newest && newest->GetSerial() == lastMergeSerial && editKind == lastMergeKind &&
            names == lastMergeNames)
            return;
    }
    UndoAction* action = BuildChangeUndo(allListed);
    // Serial 0 means that no run is open, so an edit that is not mergeable also closes the
    // previous run. The serial is read before the history receives the action.
    lastMergeSerial = mergeable ? action->GetSerial() : 0;
    lastMergeKind = mergeable ? editKind : kEditOther;
    lastMergeNames = mergeable ? names : std::vector<std::string>();
    history->AddUndo(action);
}

// Called when the user moves to another prop or part. The list of names can stay the same across
// such a move, so the comparison in PushChangeUndo would not notice it and would merge edits made
// before and after.
void ToolPrPanel::EndMergeRun()
{
    lastMergeSerial = 0;
    lastMergeKind = kEditOther;
    lastMergeNames.clear();
}

// ---- buttons of the sections "Create" and "Manage"

void ToolPrPanel::OnButtonNew(wxCommandEvent&)
{
    CreateProp(false);
}

void ToolPrPanel::OnButtonDuplicate(wxCommandEvent&)
{
    if (GetCurrentProp(false))
        CreateProp(true);
}

void ToolPrPanel::DeleteCurrentPropPerformer()
{
    const std::string name = GetCurrentPropName();
    if (name.empty())
        return;
    // Undoes the hiding that applies to listed props, before the performer is removed by name.
    if (std::shared_ptr<Performer> performer = GetCurrentPropPerformer())
        performer->SetShown(true);
    PerformerListSingleton::Instance()->DeletePerformerByName(wxString::FromUTF8(name));
    // Not undoable: the drill differs from any state the history leads back to.
    UndoSingleton::Instance()->MarkChanged();
}

// In edit-combined mode this removes the current part as long as another remains. With the last
// part, or when the prop is not a combined one, the whole performer goes and the mode is left.
void ToolPrPanel::OnButtonDelete(wxCommandEvent& event)
{
    if (editCombined)
    {
        auto* multi = dynamic_cast<PropMulti*>(GetCurrentProp(true));
        if (multi && multi->GetNumParts() >= 2)
        {
            // Pushed before RemovePart so that the action is built from the prop with all its
            // parts. Removing a part is thus undoable, unlike deleting a performer.
            PushChangeUndo(true, false, kEditOther);
            multi->RemovePart(currentPart);
            // Brings the index back into range after the removal. Of four parts, removing part 2
            // leaves three and selects part 1; removing part 0 wraps to the new last part, 2.
            StepPart(-1);
            UpdateToolDisplay();
            toolprpanel_edits::Refresh();
            return;
        }
        DeleteCurrentPropPerformer();
        // The mode is on here, so the toggle leaves it. It must not stay on without a combined
        // prop to edit.
        OnButtonMultiMode(event);
    }
    else
        DeleteCurrentPropPerformer();
    UpdateToolDisplay();
    toolprpanel_edits::Refresh();
}

void ToolPrPanel::StepPart(int step)
{
    auto* multi = dynamic_cast<PropMulti*>(GetCurrentProp(true));
    if (!multi || multi->GetNumParts() == 0)
        return;
    const std::size_t count = multi->GetNumParts();
    // Just the sign of step counts, and zero steps back. With three parts, forward from 2 gives 0
    // and back from 0 gives 2. The index is unsigned, so 0 is tested before subtracting, and an
    // index beyond the count is pulled back to the last part.
    if (step > 0)
        currentPart = currentPart + 1 >= count ? 0 : currentPart + 1;
    else
        currentPart = currentPart == 0 || currentPart > count ? count - 1 : currentPart - 1;
    if (ToolProps* owner = GetPropsTool())
        owner->SyncRotateWidget();
}

// Steps through the parts in edit-combined mode and through the listed props otherwise, wrapping
// from last to first. With an empty list the index becomes -1; once props are listed again, the
// next step from -1 lands on 0.
void ToolPrPanel::OnButtonNext(wxCommandEvent&)
{
    EndMergeRun();
    if (editCombined)
    {
        if (!GetCurrentProp(true) || !GetCurrentProp(true)->IsMulti())
            return;
        StepPart(1);
    }
    else if (currentProps->IsEmpty())
    {
        currentIndex = -1;
        return;
    }
    else
        currentIndex = currentIndex + 1 >= currentProps->GetSize() ? 0 : currentIndex + 1;
    UpdateToolDisplay();
    toolprpanel_edits::Refresh();
}

// The mirror of OnButtonNext: from 0, and also from -1, it goes to the last listed prop.
void ToolPrPanel::OnButtonPrevious(wxCommandEvent&)
{
    EndMergeRun();
    if (editCombined)
    {
        if (!GetCurrentProp(true) || !GetCurrentProp(true)->IsMulti())
            return;
        StepPart(-1);
    }
    else if (currentProps->IsEmpty())
    {
        currentIndex = -1;
        return;
    }
    else
        currentIndex = currentIndex > 0 ? currentIndex - 1 : currentProps->GetSize() - 1;
    UpdateToolDisplay();
    toolprpanel_edits::Refresh();
}

void ToolPrPanel::OnListBoxSelect(wxCommandEvent& event)
{
    EndMergeRun();
    const int item = event.GetSelection();
    // A negative index means that nothing is selected.
    if (item < 0 || item >= static_cast<int>(propList->GetCount()))
        return;
    auto* data = dynamic_cast<PerformerProp*>(propList->GetClientObject(static_cast<unsigned>(item)));
    if (!data || !data->GetPerformer())
        return;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // The chosen performer replaces the whole selection, so the other props that were listed
    // through it drop out.
    roster->ClearSelection();
    roster->AddToSelection(data->GetPerformer()->GetName(), false);
    toolprpanel_edits::Refresh();
    UpdateToolDisplay();
}

void ToolPrPanel::OnTextLabel(wxCommandEvent&)
{
    std::shared_ptr<Performer> performer = PerformerListSingleton::Instance()->GetPerformerByName(GetCurrentPropName());
    if (!performer)
        return;
    // A label edit marks the drill as changed but adds no undo step.
    performer->SetTag(zeq::codec::ToNarrow(labelField->GetValue()));
    UndoSingleton::Instance()->MarkChanged();
    toolprpanel_edits::Refresh();
}

// ---- the section "Edit All Selected"

void ToolPrPanel::OnSpinDimension(int editKind, int axis, float value)
{
    // Pushed before the sizes change, and mergeable, so that a run of spinner clicks becomes one
    // undo step.
    PushChangeUndo(true, true, editKind);
    for (Prop* prop : GetListedProps())
    {
        VECTOR3 size = prop->GetSize();
        // The spinner works in twentieths of the stored size: 10 is stored as 0.5. The other two
        // axes keep each prop's own values.
        size.v[axis] = value / 20.0f;
        prop->SetSize(size);
    }
    PerformerListSingleton::Instance()->UpdatePropsThenPerformers();
    toolprpanel_edits::Refresh();
}

void ToolPrPanel::OnSpinWidth(wxSpinEvent&)
{
    OnSpinDimension(kEditWidth, 0, widthSpin->GetValue());
}

// Height is axis 2 because z points up; depth takes axis 1. Each dimension passes its own edit
// kind, so a width edit followed by a height edit gives two undo steps.
void ToolPrPanel::OnSpinHeight(wxSpinEvent&)
{
    OnSpinDimension(kEditHeight, 2, heightSpin->GetValue());
}

void ToolPrPanel::OnSpinDepth(wxSpinEvent&)
{
    OnSpinDimension(kEditDepth, 1, depthSpin->GetValue());
}

void ToolPrPanel::OnColourChanged(wxColourPickerEvent& event)
{
    PushChangeUndo(true, false, kEditOther);
    const wxColour picked = event.GetColour();
    // Channels from 0 to 255 are scaled to the range 0 to 1, so 51 becomes 0.2.
    const VECTOR3 rgb(picked.Red() / 255.0f, picked.Green() / 255.0f, picked.Blue() / 255.0f);
    for (Prop* prop : GetListedProps())
        prop->SetColour(rgb);
    toolprpanel_edits::Refresh();
    UpdateToolDisplay();
}

void ToolPrPanel::OnCheckFace(wxCommandEvent& event)
{
    // Check box ids run from kFirstFaceCheck in face order. The box's new state is applied to
    // every listed prop, which evens out props that differed before.
    const int face = event.GetId() - kFirstFaceCheck;
    if (face < 0 || face >= Prop::kFaces)
        return;
    PushChangeUndo(true, false, kEditOther);
    const bool on = faceRows[static_cast<std::size_t>(face)].enableCheck->GetValue();
    for (Prop* prop : GetListedProps())
        prop->SetFaceEnabled(face, on);
    toolprpanel_edits::Refresh();
    UpdateToolDisplay();
}

void ToolPrPanel::OnCheckStanding(wxCommandEvent&)
{
    PushChangeUndo(true, false, kEditOther);
    const bool on = standingCheck->GetValue();
    // Works on whole props, not on their parts: standing is set on the PropBase, so a combined
    // prop gets it once.
    for (PropBase* prop : GetListedPropBases())
        prop->SetStandable(on);
    PerformerListSingleton::Instance()->UpdatePropsThenPerformers();
    toolprpanel_edits::Refresh();
    UpdateToolDisplay();
}

void ToolPrPanel::OnChoiceType(wxCommandEvent&)
{
    // The selected index is used directly as the type, so the entries of the choice must keep the
    // order of the type constants. No selection gives -1 and is turned away by the range check.
    const int type = typeChoice->GetSelection();
    if (type < kPropBox || type > kPropCutout)
        return;
    PushChangeUndo(true, false, kEditOther);
    for (Prop* prop : GetListedProps())
    {
        prop->SetType(type, false);
        // A prop turned into a model takes that model's default size, replacing any size set by
        // hand.
        if (type == kPropModel)
            SetModelDefaultSize(prop, prop->GetModelName());
    }
    UpdateToolDisplay();
    toolprpanel_edits::Refresh();
}

void ToolPrPanel::OnChoiceModel(wxCommandEvent&)
{
    const int item = modelChoice->GetSelection();
    auto* data = item >= 0 ? dynamic_cast<ModelName3D*>(modelChoice->GetClientObject(static_cast<unsigned>(item)))
                           : nullptr;
    if (!data)
        return;
    PushChangeUndo(true, false, kEditOther);
    for (Prop* prop : GetListedProps())
    {
        // Choosing a model also converts the listed props of other types into models and resets
        // their size where the table knows the name.
        prop->SetModelName(data->GetName());
        prop->SetType(kPropModel, true);
        SetModelDefaultSize(prop, data->GetName());
    }
    UpdateToolDisplay();
    toolprpanel_edits::Refresh();
}
