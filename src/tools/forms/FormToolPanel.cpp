/*
 * Builds the controls that the form panels have in common and carries out their commands on the
 * tool's current form. A handler first checks that the form is valid, then mostly records it for
 * undo, edits it and refreshes the view; sliding the order is the exception and only marks the
 * drill as changed. The Add functions store pointers to the controls they create, and the display
 * functions use those pointers later, so a panel has to build its rows before its first display
 * update.
 */
#include "tools/forms/FormToolPanel.h"

#include <wx/sizer.h>
#include <wx/translation.h>

#include "drill/DrillSetListSingleton.h"
#include "forms/FormOutline.h"
#include "foundation/WindowServices.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/forms/ToolForm.h"
#include "widgets/myLockCheck.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"
#include "undo/UndoSingleton.h"

// The three lock boxes share one handler, which tells them apart by id. Only the two standard flip
// ids are wired here, so a panel that passes other ids to AddFlipRow needs entries of its own for
// them.
wxBEGIN_EVENT_TABLE(FormToolPanel, ToolPanel)
    EVT_BUTTON(FormToolPanel::kCreateNewForm, FormToolPanel::OnButtonCreateNewForm)
    EVT_BUTTON(FormToolPanel::kDeleteForm, FormToolPanel::OnButtonDeleteForm)
    EVT_BUTTON(FormToolPanel::kFlipHorizontal, FormToolPanel::OnButtonFlipHorizontal)
    EVT_BUTTON(FormToolPanel::kFlipVertical, FormToolPanel::OnButtonFlipVertical)
    EVT_BUTTON(FormToolPanel::kReverseAll, FormToolPanel::OnButtonReverseAll)
    EVT_BUTTON(FormToolPanel::kReverseLastSelection, FormToolPanel::OnButtonReverseLastSelection)
    EVT_SLIDER(FormToolPanel::kSlideOrder, FormToolPanel::OnSliderSlideOrder)
    EVT_CHECKBOX(FormToolPanel::kLockInterval, FormToolPanel::OnCheckLock)
    EVT_CHECKBOX(FormToolPanel::kLockDots, FormToolPanel::OnCheckLock)
    EVT_CHECKBOX(FormToolPanel::kLockLength, FormToolPanel::OnCheckLock)
    EVT_BUTTON(FormToolPanel::kExpandToFit, FormToolPanel::OnButtonExpandToFit)
wxEND_EVENT_TABLE()

FormToolPanel::FormToolPanel(wxWindow* parent, ToolForm* tool) : ToolPanel(parent, false, true), formTool(tool)
{
    zeq::tools::DisableWhilePlaying(*this);
    SetTool(tool);
}

FormToolPanel::~FormToolPanel()
{
    // The tool is told to drop its pointer to this panel, which would otherwise dangle once the
    // window is gone.
    if (formTool != nullptr)
        formTool->ForgetPanel();
}

// One body serves the whole-number and the decimal spin controls; T keeps the limits and the
// initial value in the type that the control's constructor takes.
template <class Spin, class T>
Spin* FormToolPanel::prv_AddSpinRow(wxSizer* sizer, const wxString& label, int id, T min, T max, T initial, int lockId)
{
    sizer->Add(new myStaticText(this, wxID_ANY, label), 0, wxLEFT | wxTOP, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* spin = new Spin(this, id, wxEmptyString, wxDefaultPosition, wxSize(66, 20), wxSP_ARROW_KEYS, min, max, initial);
    row->Add(spin, 0, wxLEFT, 4);
    if (lockId != 0)
    {
        auto* lock = new myLockCheck(this, lockId);
        // The list is for finding locks by id and does not own them, as the boxes are child
        // windows of this panel.
        locks.push_back(lock);
        row->Add(lock, 0, wxLEFT, 4);
    }
    sizer->Add(row);
    return spin;
}

mySpinCtrl* FormToolPanel::AddIntSpinRow(wxSizer* sizer, const wxString& label, int id, int min, int max,
                                         int initial, int lockId)
{
    return prv_AddSpinRow<mySpinCtrl>(sizer, label, id, min, max, initial, lockId);
}

mySpinCtrlFloat* FormToolPanel::AddFloatSpinRow(wxSizer* sizer, const wxString& label, int id, float min,
                                                float max, float initial, int lockId)
{
    return prv_AddSpinRow<mySpinCtrlFloat>(sizer, label, id, min, max, initial, lockId);
}

myPropertiesButton* FormToolPanel::AddButton(wxSizer* sizer, int id, const wxString& label)
{
    auto* button = new myPropertiesButton(this, id, label);
    sizer->Add(button, 0, wxLEFT | wxTOP, 4);
    // These three are remembered because later code enables, relabels or marks them one by one;
    // other buttons are reached through their events alone.
    if (id == kCreateNewForm)
        createButton = button;
    else if (id == kDeleteForm)
        deleteButton = button;
    else if (id == kReverseLastSelection)
        reverseLastButton = button;
    return button;
}

void FormToolPanel::AddDotsAndIntervalRows(wxSizer* sizer, int minDots, int initialDots, float initialInterval)
{
    dotsSpin = AddIntSpinRow(sizer, _("Number of Dots:"), kNumberOfDots, minDots, 1000, initialDots, kLockDots);
    intervalSpin =
        AddFloatSpinRow(sizer, _("Interval Paces:"), kInterval, 1.0f, 1000.0f, initialInterval, kLockInterval);
}

void FormToolPanel::ShowSpacing(FormOutline& form)
{
    // Both spins are used without a null check, so this is only for panels that have called
    // AddDotsAndIntervalRows.
    intervalSpin->SetValue(form.GetInterval());
    dotsSpin->SetValue(form.GetNumDots());
    ShowLocks(form);
}

void FormToolPanel::AddCreateDeleteAndFlips(wxSizer* sizer, int horizontalId, int verticalId)
{
    AddButton(sizer, kCreateNewForm, _("Create New Form"));
    AddButton(sizer, kDeleteForm, _("Delete Form"));
    AddFlipRow(sizer, horizontalId, verticalId);
}

void FormToolPanel::BuildSpacingPanel(int minDots, int initialDots, float initialInterval, int horizontalId,
                                      int verticalId, const std::function<void(wxSizer*)>& ownRows)
{
    // The sections have to exist before their sizers are filled, and the display update comes last
    // because it works on the finished controls, those from ownRows included.
    CreateSection0(_("Global Properties"));
    CreateSection1(_("Ordering"));
    wxSizer* global = sectionSizer[0];
    AddDotsAndIntervalRows(global, minDots, initialDots, initialInterval);
    ownRows(global);
    AddCreateDeleteAndFlips(global, horizontalId, verticalId);
    AddOrderingControls(sectionSizer[1], true);
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

void FormToolPanel::AddFlipRow(wxSizer* sizer, int horizontalId, int verticalId)
{
    sizer->Add(new myStaticText(this, wxID_ANY, _("Flip:")), 0, wxLEFT | wxTOP, 4);
    AddButton(sizer, horizontalId, _("Horizontal"));
    AddButton(sizer, verticalId, _("Vertical"));
}

void FormToolPanel::AddOrderingControls(wxSizer* sizer, bool expandToFit)
{
    AddButton(sizer, kReverseAll, _("Reverse All"));
    AddButton(sizer, kReverseLastSelection, _("Reverse Last Selection"));
    if (expandToFit)
        AddButton(sizer, kExpandToFit, _("Expand to Fit"));
    sizer->Add(new myStaticText(this, wxID_ANY, _("Slide Order:")), 0, wxLEFT | wxTOP, 4);
    // The range 0 to 100 is provisional; ResetSlideRange replaces it with 0 to the dot count once
    // a form with a new count is shown.
    slideSlider = new mySkinSliderHorz(this, kSlideOrder, 0, 100, wxDefaultPosition, wxSize(130, 18));
    slideSlider->SetMinSize(wxSize(130, 18));
    sizer->Add(slideSlider, 0, wxLEFT | wxTOP | wxBOTTOM, 4);
}

void FormToolPanel::EnableFormControls(bool enable)
{
    // A panel need not build every section, and one that was not built has a null sizer and is
    // skipped.
    for (int section = 0; section < kSectionCount; ++section)
        if (sectionSizer[section] != nullptr)
            EnableSection(section, enable);
    // This has to follow the loop, which also switches off the section holding the button. Without
    // it a panel with no form would offer no way to start one.
    if (createButton != nullptr)
        createButton->Enable(true);
    Refresh();
}

myLockCheck* FormToolPanel::GetLock(int id) const
{
    for (myLockCheck* lock : locks)
        if (lock->GetId() == id)
            return lock;
    // Null is a normal answer: a panel without a length lock gets it for that id, and ShowLocks
    // then passes over the box.
    return nullptr;
}

void FormToolPanel::ShowLocks(const FormOutline& form)
{
    if (myLockCheck* lock = GetLock(kLockDots))
        lock->SetValue(form.IsNumDotsLocked());
    if (myLockCheck* lock = GetLock(kLockInterval))
        lock->SetValue(form.IsIntervalLocked());
    if (myLockCheck* lock = GetLock(kLockLength))
        lock->SetValue(form.IsLengthLocked());
}

void FormToolPanel::ToggleLock(FormOutline& form, int which)
{
    // Both states are read before the first SetLock, so the choices below rest on the locks as
    // they were on entry.
    const bool interval = form.IsIntervalLocked();
    const bool dots = form.IsNumDotsLocked();
    if (which == kLockLength)
    {
        if (form.IsLengthLocked())
        {
            // The interval lock is left untouched, and as locking the length had set it, it is the
            // one that remains.
            form.SetLock(kLockDots, false);
            form.SetLock(kLockLength, false);
        }
        else
        {
            form.SetLock(kLockLength, true);
            form.SetLock(kLockDots, true);
            form.SetLock(kLockInterval, true);
        }
        return;
    }
    if (form.IsLengthLocked())
        return;
    // With dots locked and interval free, a click on dots frees dots and locks interval. With dots
    // free and interval locked, it does the reverse. If both are locked, only the clicked one is
    // freed, and if both are free, only the clicked one is locked. Any id other than kLockDots is
    // treated as the interval here.
    const bool mine = which == kLockDots ? dots : interval;
    const bool other = which == kLockDots ? interval : dots;
    const int otherId = which == kLockDots ? kLockInterval : kLockDots;
    form.SetLock(which, !mine);
    if (mine && !other)
        form.SetLock(otherId, true);
    else if (!mine && other)
        form.SetLock(otherId, false);
}

void FormToolPanel::ResetSlideRange(int dots)
{
    // An unchanged dot count keeps the slider where the user left it, so a display update after
    // some other edit does not throw the position away.
    if (dots == slideDotCount || slideSlider == nullptr)
        return;
    // The stored position and the slider go back to 0 together, since the next slide is measured
    // from the stored one.
    slidePosition = 0;
    slideDotCount = dots;
    slideSlider->SetRange(0, dots);
    slideSlider->SetValue(0);
}

void FormToolPanel::RefreshView()
{
    GetWindowServices().RefreshDrillView();
}

void FormToolPanel::OnButtonCreateNewForm(wxCommandEvent&)
{
    formTool->StartNewForm();
}

void FormToolPanel::OnButtonDeleteForm(wxCommandEvent&)
{
    if (!formTool->IsCurrentFormValid())
        return;
    // The tool lets go of the form before the drill deletes it, so it is not left holding a
    // deleted form as its current one.
    formTool->SetCurrentForm(nullptr);
    DrillSetListSingleton::Instance()->DeleteSelectedForms();
    RefreshView();
    UpdateToolDisplay();
}

Form* FormToolPanel::CurrentForm() const
{
    // The pointer is borrowed from the tool; use it within the handler and ask again next time.
    return formTool->IsCurrentFormValid() ? formTool->GetCurrentForm().get() : nullptr;
}

void FormToolPanel::RecordFormChange()
{
    formTool->PushChangeFormUndo();
}

bool FormToolPanel::EnableForForm(const Form* form)
{
    if (form == nullptr)
    {
        EnableFormControls(false);
        return false;
    }
    // The delete button's state stands for that of the whole panel, so the sections are switched
    // on only when coming back from the state without a form. The button must already have been
    // built.
    if (!deleteButton->IsEnabled())
        EnableFormControls(true);
    return true;
}

void FormToolPanel::FlipCurrentForm(int axis)
{
    // Axis 0 is the horizontal button and 1 the vertical one. Going through EditCurrentForm brings
    // the validity check, the undo record and both refreshes.
    EditCurrentForm<Form>([axis](Form& form) { form.Flip(axis, nullptr); });
}

void FormToolPanel::OnButtonFlipHorizontal(wxCommandEvent&)
{
    FlipCurrentForm(0);
}

void FormToolPanel::OnButtonFlipVertical(wxCommandEvent&)
{
    FlipCurrentForm(1);
}

void FormToolPanel::OnButtonReverseAll(wxCommandEvent&)
{
    if (!formTool->IsCurrentFormValid())
        return;
    formTool->PushChangeFormUndo();
    formTool->GetCurrentForm()->ReverseAll();
    UpdateToolDisplay();
    RefreshView();
}

void FormToolPanel::OnButtonReverseLastSelection(wxCommandEvent&)
{
    if (!formTool->IsCurrentFormValid())
        return;
    formTool->PushChangeFormUndo();
    formTool->GetCurrentForm()->ReverseLastSelection();
    RefreshView();
}

void FormToolPanel::OnSliderSlideOrder(wxCommandEvent& event)
{
    if (!formTool->IsCurrentFormValid())
        return;
    const int position = event.GetInt();
    // An event that repeats the current position would slide by nothing, yet still mark the drill
    // as changed.
    if (position == slidePosition)
        return;
    // The form takes a relative step, while the slider reports an absolute position. Going from 3
    // to 7 slides by 4, and then back to 5 slides by -2.
    formTool->GetCurrentForm()->SlideOrder(position - slidePosition);
    slidePosition = position;
    // Not undoable by itself, but the drill has changed.
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->MarkChanged();
    RefreshView();
}

void FormToolPanel::OnCheckLock(wxCommandEvent& event)
{
    // The cast gives null for a form that is not an outline and so has no locks to change.
    auto* form = formTool->IsCurrentFormValid() ? dynamic_cast<FormOutline*>(formTool->GetCurrentForm().get()) : nullptr;
    if (form == nullptr)
        return;
    // While the length is locked, a click on either of the other boxes is refused and records no
    // undo step.
    if (event.GetId() == kLockLength || !form->IsLengthLocked())
    {
        formTool->PushChangeFormUndo();
        ToggleLock(*form, event.GetId());
    }
    // The click has already changed the box on screen, so the form's real locks are shown again
    // even after a refusal.
    ShowLocks(*form);
}

void FormToolPanel::OnButtonExpandToFit(wxCommandEvent&)
{
    if (!formTool->IsCurrentFormValid())
        return;
    formTool->PushChangeFormUndo();
    formTool->GetCurrentForm()->TrimEmptyDots();
    // The trimming can change the number of dots, so the controls are read afresh from the form.
    UpdateToolDisplay();
    RefreshView();
}
