// DrillSetListSingleton: the forms of the current set, their selection, clipboard, handles and
// the forms file.
#include "platform/Archive.h"

#include "drill/DrillSetListSingleton.h"

#include <algorithm>
#include <fstream>

#include <wx/intl.h>
#include <wx/filedlg.h>

#include "drill/DrillSet.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "drill/ObjectGroup.h"
#include "drill/PerformerGroup.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "foundation/BoundingExtents.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "foundation/PickNames.h"
#include "foundation/ToolModeIds.h"
#include "foundation/VECTOR2.h"
#include "foundation/WindowServices.h"
#include "platform/ArchiveKit.h"
#include "platform/AtomicSave.h"
#include "platform/GlCalls.h"
#include "platform/KeyState.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "undo/UAChangeForm.h"
#include "undo/UAChangeForms.h"
#include "undo/UAPasteForms.h"
#include "undo/UndoSingleton.h"

// ---------------------------------------------------------------------------------------------
// Forms

namespace
{
// Most forms one set of an older drill may hold.
constexpr int kDlsMaxLegacyForms = 10000;
// The first pick name of a form part (the form's index follows it).
constexpr int kDlsPickForm = zeq::pick_name::kForm;
// These names come from the widgets' own constants, so a pick name changed there is followed here.
// ProcessMouseHits and DragForms compare the first name of a hit list with them.
constexpr int kDlsPickRotate = WidgetRotate::kPickName;
constexpr int kDlsPickRotateCentre = WidgetRotate::kHandleCentre;
constexpr int kDlsPickExpand = WidgetExpand::kPickName;
constexpr int kDlsFormsMode = zeq::tool_id::kFormMode;

int DlsToolMode()
{
    return GetWindowServices().GetToolMode();
}

// The caller gives the action up with this call. When there is no undo singleton the action is
// deleted here, so the pointer must not be used afterwards.
void DlsPushUndo(UndoAction* action)
{
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->AddUndo(action);
    else
        delete action;
}

VECTOR3 DlsSnap(const VECTOR3& point)
{
    return DrillSetListSingleton::Instance()->GetFieldGeometry().SnapToGrid(point);
}
} // namespace

// The form joins the selection before it is marked. A form the selection refuses therefore keeps
// its state, and the result is false, as it is for an empty pointer.
bool DrillSetListSingleton::SelectForm(std::shared_ptr<Form> form)
{
    if (!form || !formSelection->AddForm(form))
        return false;
    form->Select(false);
    UpdateFormWidgets(true);
    return true;
}

// The set number is read out of the form's name, and the subset in the name is ignored.
// GetFormByName searches that set's current subset, so a form of another subset is logged as
// missing.
bool DrillSetListSingleton::SelectForm(const std::string& name)
{
    int set = 0;
    if (!Form::ParseFormName(name, &set, nullptr, nullptr))
        return false;
    DrillSet* drillSet = prv_FindSet(set);
    std::shared_ptr<Form> form = drillSet ? drillSet->GetFormByName(name) : nullptr;
    if (!form)
    {
        ZLOG_ERROR("DrillSetListSingleton::SelectForm", "DLS::SelectForm() Form doesn't exist.  Form name: %s", name);
        return false;
    }
    return SelectForm(form);
}

// prv_ResolveCurrent has to run first, because the lookup and the range check below use the
// numbers it leaves in set and subset.
void DrillSetListSingleton::SelectAllFormsOfSubset(int set, int subset)
{
    prv_ResolveCurrent(set, subset);
    formSelection->Clear();
    // The pointer alone does not prove the index good: DrillSet::GetSubset answers an index out of
    // range with the first subset. IsValidSubset keeps such an index from selecting the wrong
    // subset's forms.
    if (Subset* target = GetSubset(set, subset); target && IsValidSubset(set, subset))
    {
        // The loop walks a copy of the form list, so it stays valid whatever SelectForm does to
        // the subset's own list.
        for (const auto& form : FormList(target->GetForms()))
            SelectForm(form);
    }
    RefreshSelectedForms();
}

void DrillSetListSingleton::RefreshSelectedForms()
{
    for (int i = 0; i < formSelection->GetFormCount(); ++i)
    {
        if (std::shared_ptr<Form> form = formSelection->GetForm(i))
            form->Select(false);
    }
    UpdateFormWidgets(true);
}

// AddFormsInRect fills the selection directly instead of going through SelectForm, so the marking
// and the widget update follow in RefreshSelectedForms.
void DrillSetListSingleton::SelectFormsInRect(const WidgetExpand& rect)
{
    DeSelectAllForms();
    if (DrillSet* drillSet = prv_FindSet(currentSet))
        drillSet->AddFormsInRect(rect, *formSelection);
    RefreshSelectedForms();
}

// Clearing clickHits also ends a running drag, since DragForms returns at once when there are no
// hits. A caller that still needs the hits must store them again.
void DrillSetListSingleton::DeSelectAllForms()
{
    clickHits.clear();
    hoverHits.clear();
    // The hits are dropped even when there is no selection object yet. The return also protects
    // UpdateFormWidgets, which uses formSelection without a check.
    if (!formSelection)
        return;
    // The forms are told before the selection is cleared, because afterwards this loop could no
    // longer reach them.
    for (int i = 0; i < formSelection->GetFormCount(); ++i)
    {
        if (std::shared_ptr<Form> form = formSelection->GetForm(i))
            form->Deselect();
    }
    formSelection->Clear();
    UpdateFormWidgets(true);
}

// This works in two stages: the set first deselects its forms apart from the named one, then the
// selection drops whatever is no longer marked as selected. An empty name spares no form and
// empties the selection outright.
void DrillSetListSingleton::DeSelectAllFormsExcept(const std::string& name)
{
    if (DrillSet* drillSet = prv_FindSet(currentSet))
        drillSet->DeSelectAllForms(name);
    if (name.empty())
    {
        clickHits.clear();
        formSelection->Clear();
        return;
    }
    // The names are gathered first and removed in a second loop. Removing inside the index loop
    // could shift the later forms down by one and skip the next.
    std::vector<std::string> dropped;
    for (int i = 0; i < formSelection->GetFormCount(); ++i)
    {
        std::shared_ptr<Form> form = formSelection->GetForm(i);
        if (form && !form->IsSelected())
            dropped.push_back(form->GetName());
    }
    for (const std::string& formName : dropped)
        formSelection->RemoveForm(formName);
}

void DrillSetListSingleton::DeselectPickedForm()
{
    // A click on a form leaves the form pick name first and the form's index in the current subset
    // second, so at least two entries are needed before the index may be read.
    if (clickHits.size() >= 2 && clickHits[0] == kDlsPickForm)
    {
        if (DrillSet* drillSet = prv_FindSet(currentSet))
        {
            if (std::shared_ptr<Form> form = drillSet->GetFormAt(clickHits[1]))
                form->Deselect();
        }
    }
    clickHits.clear();
    formSelection->Clear();
}

// A single form with a rotate widget of its own lends its state to the shared widget, and reset
// has no effect then. Otherwise the widget goes to the snapped centre of the selection's extents,
// and reset decides whether its angle returns to 0.
void DrillSetListSingleton::UpdateFormWidgets(bool reset)
{
    if (formSelection->GetFormCount() == 1)
    {
        if (auto handle = formSelection->GetFirstWidgetRotate())
        {
            *rotateWidget = handle->get();
            return;
        }
    }
    BoundingExtents extents(false);
    formSelection->GetExtents(extents);
    rotateWidget->SetCentre(DlsSnap(extents.GetCentre()));
    if (reset)
        rotateWidget->SetAngle(0.0);
}

void DrillSetListSingleton::CopyToClipboard(const FormPod& pod)
{
    formCopy->CopyFrom(pod);
}

// The copy goes through the selection, so the former selection is lost and the subset's forms stay
// selected afterwards.
void DrillSetListSingleton::CopyAllFormsOfSubset(int set, int subset)
{
    SelectAllFormsOfSubset(set, subset);
    CopyToClipboard(*formSelection);
}

// With nothing selected the clipboard keeps what it held.
void DrillSetListSingleton::CopySelectedFormsEmpty()
{
    if (formSelection->GetFormCount() > 0)
        formCopy->CopyFormsEmpty(*formSelection);
}

bool DrillSetListSingleton::HasCopiedForms() const
{
    return formCopy->GetFormCount() > 0;
}

// Pastes into the current subset of the current set. A given action is filled with the pasted
// forms and not pushed, which leaves its handling to the caller. With null a new undo step is
// pushed here.
void DrillSetListSingleton::PasteForms(UAPasteForms* action)
{
    if (formCopy->GetFormCount() == 0)
        return;
    DrillSet* drillSet = prv_FindSet(currentSet);
    if (!drillSet)
        return;
    FormPod pasted;
    for (int i = 0; i < formCopy->GetFormCount(); ++i)
    {
        // Each paste clones the clipboard's forms, so the same clipboard can be pasted again
        // without two places sharing one form object.
        std::shared_ptr<Form> source = formCopy->GetForm(i);
        std::shared_ptr<Form> clone = source ? source->Clone() : nullptr;
        if (!clone)
            continue;
        // AddForm gives the clone its new name, appends it and selects it. It has to come before
        // the clone enters the pasted pod, or the undo step would be built from a form still
        // carrying the old name.
        drillSet->AddForm(clone, true);
        clone->RebuildGeometry();
        pasted.AddForm(clone);
    }
    if (action)
        action->AddForms(&pasted);
    else
        DlsPushUndo(new UAPasteForms(currentSet, drillSet->GetCurrentSubset(), &pasted, true));
    UpdateFormWidgets(true);
}

// The forms are recorded for undo before the set removes them, because the undo step is built from
// the selection and from the subset's list as they stand now.
void DrillSetListSingleton::DeleteSelectedForms()
{
    DrillSet* drillSet = prv_FindSet(currentSet);
    if (!drillSet)
        return;
    FormPod deleted;
    deleted.CopyFrom(*formSelection);
    // The set removes every form drawn as selected, which includes a form a drop of several
    // performers selected without putting it in the form selection: the undo step records those
    // too, or their undo would never bring them back.
    if (Subset* current = drillSet->GetSubset(-1))
        for (const auto& form : current->GetForms())
            if (form && form->GetState() == Form::kStateSelected && !deleted.GetGroup()->HasMember(form->GetName()))
                deleted.AddForm(form->Clone());
    deleted.GetGroup()->SetFullDelete(true);
    deleted.GetGroup()->SetShouldPop(false);
    // With no form selected nothing is deleted, and nothing is recorded.
    if (deleted.GetFormCount() > 0)
        DlsPushUndo(new UAPasteForms(currentSet, drillSet->GetCurrentSubset(), &deleted, false));
    drillSet->RemoveSelectedForms();
    formSelection->Clear();
    // The empty name also clears the click hits. They hold a form by its index, and after the
    // removal that index could mean another form, which the next drag would then move.
    DeSelectAllFormsExcept(std::string());
    UpdateFormWidgets(true);
}

void DrillSetListSingleton::DeleteAllFormsOfSubset(int set, int subset)
{
    SelectAllFormsOfSubset(set, subset);
    DeleteSelectedForms();
}

// Call this before the forms are changed, since the undo step is built from the selection as it is
// at that moment.
void DrillSetListSingleton::GenerateUndoForSelectedForms()
{
    if (formSelection->GetFormCount() > 0)
        DlsPushUndo(new UAChangeForms(formSelection.get()));
    else
        ZLOG_DEBUG("DrillSetListSingleton::GenerateUndoForSelectedForms",
                   "DrillSetListSingleton::GenerateUndoForSelectedForms: No forms selected");
}

// The widget moves along with the forms first. The update then sets its centre anew but passes
// false, so a rotation already shown for several forms is kept.
void DrillSetListSingleton::MoveSelectedForms(const VECTOR2& offset)
{
    formSelection->MoveForms(offset);
    rotateWidget->MoveBy(VECTOR3(offset));
    UpdateFormWidgets(false);
}

void DrillSetListSingleton::FlipSelectedForms(int axis)
{
    formSelection->FlipForms(axis);
    UpdateFormWidgets(true);
}

// A hit list starts with the kind of part. For a form the index follows, then the names of the
// part inside it. With names
void DrillSetListSingleton::ProcessMouseHits(int count, const int* names)
{
    if (count < 1 || !names)
        return;
    DrillSet* drillSet = prv_FindSet(currentSet);
    const bool onlyCtrl = zeq::keystate::IsOnlyCtrlDown();
    std::shared_ptr<Form> picked;
    // Here names[1] is an index into the current subset's forms, and GetFormAt gives an empty
    // pointer when it is out of range, so a stale index simply picks nothing.
    if (names[0] == kDlsPickForm && count >= 2 && drillSet)
        picked = drillSet->GetFormAt(names[1]);

    // The performers of a clicked form are selected in whatever tool mode is active, while the
    // form selection below changes in forms mode alone. Ctrl by itself adds to the performers
    // already selected instead of replacing them.
    if (picked && picked->GetNumPerformers() > 0)
    {
        PerformerListSingleton* roster = GetPLS();
        if (!onlyCtrl)
            roster->ClearSelection();
        // CreatePerformerGroup hands over a group that is owned here. The roster gets a plain
        // pointer to it for the call, and the group is deleted before the widgets are updated.
        std::unique_ptr<PerformerGroup> group(picked->CreatePerformerGroup());
        if (group && !group->IsEmpty())
            roster->AddGroupToSelection(group.get(), false);
        group.reset();
        roster->UpdateSelectionWidgets(true, true);
        UpdateFormWidgets(true);
    }

    if (DlsToolMode() != kDlsFormsMode)
        return;
    // The hits are kept for DragForms, which works from them and not from a new pick, so the part
    // clicked stays the part dragged.
    clickHits.assign(names, names + count);

    if (picked)
    {
        const std::string name = picked->GetName();
        if (drillSet->HasSelectedForm() && !onlyCtrl)
            DeSelectAllFormsExcept(name);
        // The form is looked for in the selection by name. One that is already held keeps the
        // selection as it is, so clicking a member of a Ctrl selection with Ctrl down does not add
        // it twice.
        bool held = false;
        for (int i = 0; i < formSelection->GetFormCount() && !held; ++i)
        {
            std::shared_ptr<Form> form = formSelection->GetForm(i);
            held = form && form->GetName() == name;
        }
        if (!held)
        {
            if (!onlyCtrl)
                DeSelectAllForms();
            SelectForm(picked);
            // DeSelectAllForms has emptied clickHits, so they are stored once more. Without this
            // the drag after a first click on a form would do nothing.
            clickHits.assign(names, names + count);
        }
        // The undo step is made before ClickPickedPoint, which may change the form.
        DlsPushUndo(new UAChangeForm(picked));
        // The first two names, kind and index, are already used up. For a hit of four names the
        // form gets a count of 2 and a pointer to the third. For a hit of two names it gets 0 and
        // null.
        picked->ClickPickedPoint(count - 2, count > 2 ? names + 2 : nullptr);
        picked->Select(formSelection->GetFormCount() == 1);
        UpdateFormWidgets(true);
    }
    else if (names[0] == kDlsPickRotate && !onlyCtrl)
        DlsPushUndo(new UAChangeForms(formSelection.get()));
}

void DrillSetListSingleton::DragForms(double x, double y)
{
    if (clickHits.empty() || DlsToolMode() != kDlsFormsMode)
        return;
    const int first = clickHits[0];
    // The second name has two meanings: the form's index after a form hit, and the handle after a
    // widget hit. A hit with one name counts as 0.
    const int handle = clickHits.size() > 1 ? clickHits[1] : 0;
    const VECTOR3 point(static_cast<float>(x), static_cast<float>(y), 0.0f);
    if (first == kDlsPickForm)
    {
        DrillSet* drillSet = prv_FindSet(currentSet);
        if (std::shared_ptr<Form> form = drillSet ? drillSet->GetFormAt(handle) : nullptr)
        {
            // Unlike ClickPickedPoint, this call takes the whole hit list, with the kind and the
            // index still in front.
            form->DragPickedPoint(x, y, static_cast<int>(clickHits.size()), clickHits.data());
            UpdateFormWidgets(true);
        }
        return;
    }
    if (first == kDlsPickExpand)
    {
        formSelection->ExpandForms(*expandWidget, point, handle);
        expandWidget->Drag(point, handle, nullptr, false);
        formSelection->ExpandForms(*expandWidget, point, handle);
    }
    if (first == kDlsPickExpand || first == kDlsPickRotate)
    {
        // The grid applies to the centre handle alone. Other handles follow the mouse exactly, so
        // turning is not held to grid points.
        const VECTOR3 target = handle == kDlsPickRotateCentre ? DlsSnap(point) : point;
        // Drag changes the widget in place, so its earlier state is copied first. ApplyWidgetDrag
        // needs that state together with the angle Drag returns to carry the same change over to
        // the forms.
        const WidgetRotate before = *rotateWidget;
        const double angle = rotateWidget->Drag(target, handle, nullptr);
        formSelection->ApplyWidgetDrag(before, target, handle, angle);
    }
}

void DrillSetListSingleton::HoverForms(int count, const int* names)
{
    // A negative count is treated as 0, giving an empty range instead of an end that lies before
    // its start.
    hoverHits.assign(names, names + std::max(count, 0));
    if (count >= 2 && names[0] == kDlsPickForm)
    {
        DrillSet* drillSet = prv_FindSet(currentSet);
        if (std::shared_ptr<Form> form = drillSet ? drillSet->GetFormAt(names[1]) : nullptr)
            form->MouseEnter(count, const_cast<int*>(names));
    }
}

void DrillSetListSingleton::DrawForms(int renderMode)
{
    if (!GlobalSettings::GetCurrentDisplaySettings().GetShowForms())
        return;
    GlCalls& gl = GlCalls::Current();
    // LoadName replaces the top entry of the name stack and so needs an entry to replace. This one
    // push provides it, and the single PopName at the end restores the stack. The early return
    // above comes before the push for that reason.
    gl.PushName(kDlsPickExpand);
    if (DlsToolMode() == kDlsFormsMode && formSelection->GetFormCount() > 0)
    {
        gl.LoadName(kDlsPickRotate);
        rotateWidget->Draw(renderMode, true);
    }
    // The set adds each form's index below this name, which gives the order of kind and then index
    // that ProcessMouseHits reads.
    gl.LoadName(kDlsPickForm);
    if (DrillSet* drillSet = prv_FindSet(currentSet))
        drillSet->DrawForms(renderMode);
    gl.PopName();
}

void DrillSetListSingleton::DrawPerformerFocus(int renderMode)
{
    if (DrillSet* drillSet = prv_FindSet(currentSet))
        drillSet->DrawPerformerFocus(renderMode);
}

void DrillSetListSingleton::DrawCurrentSetMarkers(int renderMode)
{
    // Markers are left out of the other render modes, so they never turn up among the pick hits.
    if (renderMode != GlCalls::kRenderMode)
        return;
    DrillSet* drillSet = prv_FindSet(currentSet);
    Subset* subset = drillSet ? drillSet->GetSubset(-1) : nullptr;
    if (subset == nullptr)
        return;
    GlCalls& gl = GlCalls::Current();
    WindowServices& windows = GetWindowServices();
    for (const Group* group : subset->GetPerformerGroups().GetGroupList())
    {
        const VECTOR4 colour = group->GetColour();
        gl.Color4f(colour.v[0], colour.v[1], colour.v[2], 1.0f);
        for (int m = 0; m < group->GetSize(); ++m)
        {
            const std::shared_ptr<Performer> performer = group->GetPerformerAt(m);
            if (!performer)
                continue;
            const VECTOR3 position = performer->GetPosition();
            // The matrix is saved and restored for each performer, since translations add up. With
            // performers at x 10 and x 20, the second marker would otherwise land at x 30.
            gl.PushMatrix();
            gl.Translatef(position.v[0], position.v[1], position.v[2]);
            windows.DrawTriangleMarker();
            gl.PopMatrix();
        }
    }
}

// Set numbers start at 1, so the set at index 0 gives 1. The result 0 means the set is not in the
// list. Sets are compared by address, not by content.
int DrillSetListSingleton::GetSetNumber(const DrillSet* drillSet) const
{
    for (size_t i = 0; i < sets.size(); ++i)
    {
        if (sets[i] == drillSet)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Returns the name of the new form, or an empty string when a subset is invalid, the form is not
// found or it cannot be cloned.
std::string DrillSetListSingleton::prv_CopyForm(const std::string& name, int sourceSet, int sourceSubset,
                                                int targetSet, int targetSubset, bool keepPerformers,
                                                const char* logText)
{
    // Both set pointers are used below without a null check, so this test has to come first.
    if (!IsValidSubset(sourceSet, sourceSubset) || !IsValidSubset(targetSet, targetSubset))
        return std::string();
    DrillSet* source = prv_FindSet(sourceSet);
    DrillSet* target = prv_FindSet(targetSet);
    // Each set's current subset is put back afterwards.
    source->PushCurrentSubset(sourceSubset);
    std::shared_ptr<Form> form = source->GetFormByName(name);
    // The source is put back before the target is pushed. Both may be the same set, and a DrillSet
    // has one savedSubset field, so two pushes in a row would lose the first saved index.
    source->PopCurrentSubset();
    if (!form)
    {
        ZLOG_STATUS("DrillSetListSingleton::CopyForm", "%s", logText);
        return std::string();
    }
    std::shared_ptr<Form> clone = form->Clone();
    if (!clone)
        return std::string();
    // The performers are taken off the clone before it joins the target set. The source form keeps
    // its own.
    if (!keepPerformers)
        clone->RemoveAllPerformers(false);
    target->PushCurrentSubset(targetSubset);
    target->AddForm(clone, true);
    target->PopCurrentSubset();
    // AddForm has renamed the clone, so the name is read here and differs from the one passed in
    // when the numbering does.
    return clone->GetName();
}

std::string DrillSetListSingleton::CopyFormEmpty(const std::string& name, int sourceSet, int sourceSubset,
                                                 int targetSet, int targetSubset)
{
    return prv_CopyForm(name, sourceSet, sourceSubset, targetSet, targetSubset, false,
                        "DLS::CopyFormEmpty form does NOT exist");
}

std::string DrillSetListSingleton::CopyFormNonEmpty(const std::string& name, int sourceSet, int sourceSubset,
                                                    int targetSet, int targetSubset)
{
    return prv_CopyForm(name, sourceSet, sourceSubset, targetSet, targetSubset, true,
                        "DLS::CopyFormNonEmpty form does NOT exist");
}

void DrillSetListSingleton::RemovePerformerFromFormByName(const std::string& formName, const std::string& performerName)
{
    ZLOG_STATUS("DrillSetListSingleton::RemovePerformerFromFormByName",
                "DLS::RemovePerformerFromFormByName formName=%s, performerName=%s", formName, performerName);
    int set = 0;
    int subset = 0;
    if (!Form::ParseFormName(formName, &set, &subset, nullptr))
        return;
    DrillSet* drillSet = prv_FindSet(set);
    if (!drillSet || !drillSet->IsValidSubset(subset))
        return;
    // RemovePerformerFromFormByName works on the set's current subset, so the subset from the name
    // is made current first. It stays current afterwards, unlike in prv_CopyForm, which restores
    // it.
    drillSet->SetCurrentSubset(subset);
    drillSet->RemovePerformerFromFormByName(formName, performerName);
}

// False means that nothing was selected, the dialog was cancelled or the write failed. A message
// is shown for the failed write alone.
bool DrillSetListSingleton::SaveSelectedForms()
{
    ZLOG_STATUS("DrillSetListSingleton::SaveSelectedForms", "DLS::SaveSelectedForms");
    if (formSelection->GetFormCount() == 0)
        return false;
    // The file gets copies of the forms without their performers, so the selected forms themselves
    // stay untouched.
    FormPod empty;
    empty.CopyFormsEmpty(*formSelection);
    PromptFileRequest request;
    request.title = _("Save Forms");
    request.folder = zeq::misc::GetFormsDir(false);
    request.filter = _("Tremolan Forms (*.frm)|*.frm|All Files (*.*)|*.*");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return false;
    std::string error;
    const bool saved = zeq::files::SaveFileAtomically(
        path,
        [&empty](std::ostream& out) {
            // The archive object lives inside this function, so it is finished and destroyed
            // before SaveFileAtomically carries on with the stream.
            auto ar = zeq::archive::OpenForWriting(out);
            *ar << empty;
        },
        &error);
    if (!saved)
    {
        ZLOG_ERROR("DrillSetListSingleton::SaveSelectedForms", "DLS::SaveSelectedForms could not write %s: %s", path,
                   wxString::FromUTF8(error));
        PromptService::Instance().ShowMessage(_("The forms could not be saved.") + "\n" + wxString::FromUTF8(error),
                                              wxS("Tremolan Error"), wxOK | wxICON_ERROR | wxCENTRE);
    }
    return saved;
}

bool DrillSetListSingleton::OpenForms()
{
    PromptFileRequest request;
    request.title = _("Choose Forms To Open");
    request.folder = zeq::misc::GetFormsDir(false);
    request.filter = _("Tremolan Forms (*.frm)|*.frm|All Files (*.*)|*.*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return false;

    // Read into a holder of its own: a file that cannot be read changes nothing.
    FormPod loaded;
    // An empty text means success. The error paths below fill it in, and the message is shown
    // after the block, once the busy scope has ended.
    wxString failure;
    {
        PromptBusyScope busy;
        std::ifstream in(path.fn_str(), std::ios::binary);
        if (!in)
            failure = _("The file could not be opened.");
        else
        {
            try
            {
                auto ar = zeq::archive::OpenForReading(in);
                *ar >> loaded;
            }
            catch (const std::exception& error)
            {
                failure = wxString::FromUTF8(zeq::archive::Describe(error));
            }
            catch (...)
            {
                failure = _("An unknown Error occurred while trying to load this file");
            }
        }
    }
    if (!failure.empty())
    {
        ZLOG_ERROR("DrillSetListSingleton::OpenForms", "DLS::OpenForms could not read %s: %s", path, failure);
        PromptService::Instance().ShowMessage(_("The forms file could not be read.") + "\n" + failure,
                                              wxS("Tremolan Error"), wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    }

    // The loaded forms travel through the selection to the clipboard and from there into the
    // current set. Opening a file therefore replaces the selection, and the paste records its own
    // undo step.
    formSelection->Clear();
    for (int i = 0; i < loaded.GetFormCount(); ++i)
        formSelection->AddForm(loaded.GetForm(i));
    CopySelectedFormsEmpty();
    PasteForms(nullptr);
    return true;
}

template <class Archive>
void DrillSetListSingleton::LoadLegacyForms(Archive& ar)
{
    // Drills of the current version have no such block in the archive, so nothing may be read for
    // them. drillVersion must be known before this call.
    if (drillVersion >= kCurrentDrillVersion)
        return;
    // The archive holds one count with its forms per set, in set order. The sets must exist
    // already, since their number decides how many blocks are read.
    for (int set = 1; set <= GetNumberOfSets(); ++set)
    {
        // This is a reference to the set's own list, so clearing and filling it changes the
        // current subset directly.
        FormList& forms = prv_FindSet(set)->GetCurrentForms();
        forms.clear();
        // A count outside the allowed range is refused with an archive exception before the loop
        // starts, so a damaged file cannot drive it through a huge number of reads.
        const int count = zeq::archive::ReadCount(
            ar, kDlsMaxLegacyForms,
            zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::other_exception,
                                                "DrillSetListSingleton::LoadLegacyForms: form count out of range"));
        for (int i = 0; i < count; ++i)
        {
            std::shared_ptr<Form> form = Form::LoadThisForm(ar);
            // An unreadable form ends the load. Skipping it would leave the position in the
            // archive unknown for the forms and sets that follow.
            if (!form)
                throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
                                                        "DrillSetListSingleton::LoadLegacyForms: unreadable form");
            forms.push_back(form);
            form->UpdateWidgets(true);
        }
    }
}

// The template's body is in this source file, so other files can link against it only for the
// archive type instantiated here.
template void DrillSetListSingleton::LoadLegacyForms(zeq::archive::IArchive&);

// Gives the forms of this set and all later ones names that match their set's present number, as
// is needed after sets have shifted.
void DrillSetListSingleton::AdjustDrillFormNamesFrom(int set)
{
    ZLOG_STATUS("DrillSetListSingleton::AdjustDrillFormNamesFrom", "DLS::AdjustDrillFormNamesFrom(set=%i)", set);
    // A set below 1 is raised to 1, which keeps the index n - 1 from going below 0. With 5 sets
    // and set 3, n runs 5, 4, 3 and reaches indexes 4, 3, 2. A set past the last one changes
    // nothing.
    for (int n = GetNumberOfSets(); n >= std::max(set, 1); --n)
        sets[static_cast<size_t>(n - 1)]->RenumberForms(n);
}
