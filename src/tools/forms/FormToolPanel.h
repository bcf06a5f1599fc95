// What the form tools' panels share: the back-pointer to their tool, the rows they are built from
// (a label above a spin control with its lock, a push button, the flip row, the ordering section
// with "Slide Order:"), the lock rules of the dot-count, interval and length locks, and the handlers
// of the controls that do the same job in every form panel ("Create New Form", "Delete Form", the
// flips, "Reverse All", "Reverse Last Selection", "Slide Order:"). Each panel's own event table is
// searched before this one, and this one before the tool panel base's, so the slider 3002 never
// scrolls the panel.
#pragma once

#include <functional>
#include <vector>

#include "tools/ToolPanelIds.h"
#include "widgets/ToolPanel.h"

class Form;
class FormOutline;
class ToolForm;
class myLockCheck;
class myPropertiesButton;
class myStaticText;
class mySpinCtrl;
class mySpinCtrlFloat;
class wxSkinSlider;

class FormToolPanel : public ToolPanel, public FormToolPanelIds
{
public:
    FormToolPanel(wxWindow* parent, ToolForm* tool);
    ~FormToolPanel() override;

    ToolForm* GetFormTool() const { return formTool; }
    // The dot-count and interval spins of the panels that have them; null in the others.
    mySpinCtrl* GetDotsSpin() const { return dotsSpin; }
    mySpinCtrlFloat* GetIntervalSpin() const { return intervalSpin; }
    wxSkinSlider* GetSlideSlider() const { return slideSlider; }
    int GetSlidePosition() const { return slidePosition; }
    // The form panels' lock rules. Dot count (539) or interval (541): refused while the length is
    // locked; otherwise the lock flips and, when exactly one of the two was on, the other follows,
    // so that one of them stays locked. Length (540): locking it locks all three, unlocking it
    // leaves only the interval locked.
    static void ToggleLock(FormOutline& form, int which);

protected:
    // A label, then a row of the spin control and, when lockId is not 0, its lock box.
    mySpinCtrl* AddIntSpinRow(wxSizer* sizer, const wxString& label, int id, int min, int max, int initial,
                              int lockId = 0);
    mySpinCtrlFloat* AddFloatSpinRow(wxSizer* sizer, const wxString& label, int id, float min, float max,
                                     float initial, int lockId = 0);
    myPropertiesButton* AddButton(wxSizer* sizer, int id, const wxString& label);
    // "Number of Dots:" and "Interval Paces:" with their locks.
    void AddDotsAndIntervalRows(wxSizer* sizer, int minDots, int initialDots, float initialInterval);
    // "Create New Form", "Delete Form", then "Flip:" with the horizontal and the vertical buttons.
    void AddCreateDeleteAndFlips(wxSizer* sizer, int horizontalId, int verticalId);
    // The sections of the line, circle and arc panels: "Global Properties" with the dot-count and
    // interval rows, the panel's own rows (ownRows), create, delete and the flips on the given ids,
    // over "Ordering" with "Expand to Fit"; then the layout and the first display update.
    void BuildSpacingPanel(int minDots, int initialDots, float initialInterval, int horizontalId, int verticalId,
                           const std::function<void(wxSizer*)>& ownRows);
    // "Flip:", then the horizontal and the vertical buttons.
    void AddFlipRow(wxSizer* sizer, int horizontalId, int verticalId);
    // The form's interval, dot count and locks on the spins and lock boxes.
    void ShowSpacing(FormOutline& form);
    // "Reverse All", "Reverse Last Selection", optionally "Expand to Fit", then "Slide Order:" with
    // its slider.
    void AddOrderingControls(wxSizer* sizer, bool expandToFit);
    // Enables or disables every section built, keeping "Create New Form" enabled.
    void EnableFormControls(bool enable);
    // Shows the form's three locks on the lock boxes that exist.
    void ShowLocks(const FormOutline& form);
    // Back to position 0 over 0..dots whenever the dot count differs from the one last seen.
    void ResetSlideRange(int dots);
    // The view after an edit.
    static void RefreshView();
    myLockCheck* GetLock(int id) const;

    void OnButtonCreateNewForm(wxCommandEvent& event);
    void OnButtonDeleteForm(wxCommandEvent& event);
    void OnButtonFlipHorizontal(wxCommandEvent& event);
    void OnButtonFlipVertical(wxCommandEvent& event);
    void OnButtonReverseAll(wxCommandEvent& event);
    void OnButtonReverseLastSelection(wxCommandEvent& event);
    void OnSliderSlideOrder(wxCommandEvent& event);
    // The lock boxes 539, 540 and 541: recorded, then the lock rules; the dot-count and interval
    // boxes are put back while the length is locked.
    void OnCheckLock(wxCommandEvent& event);
    // "Expand to Fit": recorded, then the dots without a performer go.
    void OnButtonExpandToFit(wxCommandEvent& event);
    // The dot count or the interval of a line or circle from its spins: with both locked the two
    // set the form's size, otherwise the other one follows. Then the performers move.
    template <class Kind> static void ApplySpacing(Kind& form, int dots, float interval, bool dotsChanged)
    {
        if (form.IsIntervalLocked() && form.IsNumDotsLocked())
            form.SetNumDotsAndInterval(dots, interval);
        else if (dotsChanged)
            form.SetNumDots(dots);
        else
            form.SetInterval(interval);
        form.MoveAllPerformers();
    }
    // A flip of the current form on the axis, recorded first.
    virtual void FlipCurrentForm(int axis);

    // The current form while it is valid, else null.
    Form* CurrentForm() const;
    // The current form when it is valid and of that kind, else null.
    template <class Kind> Kind* CurrentFormAs() const { return dynamic_cast<Kind*>(CurrentForm()); }
    // Records the current form for undo before an edit.
    void RecordFormChange();
    // An edit of the current form from a control: nothing without a current form of that kind;
    // otherwise the form is recorded for undo, edited, and the view and the panel refreshed.
    template <class Kind, class Edit> void EditCurrentForm(Edit edit)
    {
        Kind* form = CurrentFormAs<Kind>();
        if (form == nullptr)
            return;
        RecordFormChange();
        edit(*form);
        RefreshView();
        UpdateToolDisplay();
    }
    // The start of a display update: without a form the controls are disabled and false comes
    // back; with one they are enabled again if they were off.
    bool EnableForForm(const Form* form);

    ToolForm* formTool = nullptr;
    myPropertiesButton* createButton = nullptr;
    myPropertiesButton* deleteButton = nullptr;
    myPropertiesButton* reverseLastButton = nullptr;
    mySpinCtrl* dotsSpin = nullptr;
    mySpinCtrlFloat* intervalSpin = nullptr;
    wxSkinSlider* slideSlider = nullptr;
    std::vector<myLockCheck*> locks;
    int sectionsBuilt = 0;
    int slidePosition = 0;
    int slideDotCount = 0;

private:
    // The label, then the spin control and its lock in one row.
    template <class Spin, class T>
    Spin* prv_AddSpinRow(wxSizer* sizer, const wxString& label, int id, T min, T max, T initial, int lockId);

    wxDECLARE_EVENT_TABLE();
};
