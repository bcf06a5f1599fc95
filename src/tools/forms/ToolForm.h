// The base of the form tools (curve 810, line 811, circle 812, block 813, arc 814, clone 815;
// a form tool's id is its form kind plus 310): each edits one current form of its kind, which its
// panel shows and changes. The base holds the creation mode, switched together with the
// takes-canvas-clicks flag, the current form and the contract every form tool fulfils around it:
// the validity check, the undo snapshot before an edit, taking a form as the current one (the form
// kinds call it when a form of the kind is selected), dropping it when it is deselected, and
// starting a new form. The follow-the-leader tool uses the base for its creation mode only (kind 0:
// it holds no form).
#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

#include "tools/Tool.h"

class Form;
class UndoAction;

class ToolForm : public Tool
{
public:
    explicit ToolForm(bool creating) : ToolForm(creating, 0, wxString()) {}
    ~ToolForm() override;

    // ---- creation mode, always switched together with the takes-canvas-clicks flag
    void BeginCreationMode();
    void EndCreationMode();
    bool IsCreationMode() const { return creationMode; }

    // ---- the form-tool contract
    // The current form exists and is selected; otherwise the tool lets go of it.
    bool IsCurrentFormValid();
    // Records the current form as it is before an edit (one UAChangeForm), when it is valid.
    void PushChangeFormUndo();
    // Takes the form (empty: none) as the current form and ends creation mode. During a creation a
    // valid half-made form that is replaced is taken out of the current subset, and its paste step
    // with it while that step is the newest in the undo history.
    virtual void SetCurrentForm(std::shared_ptr<Form> form);
    // Drops the current form when its name is the given one.
    virtual void OnFormDeselected(std::string name);
    // Drops the current form and starts creating a new one.
    virtual void StartNewForm();
    // Forgets the current form (nothing for a tool that holds no form).
    virtual void DropCurrentForm();

    std::shared_ptr<Form> GetCurrentForm() const { return currentForm; }
    // The form kind the tool edits (0 for none) and its tool id.
    int GetFormKind() const { return formKind; }
    int GetToolId() const;
    // The panel is being destroyed: the tool no longer reaches it.
    void ForgetPanel() { panel = nullptr; }

protected:
    ToolForm(bool creating, int formKind, const wxString& contextName);

    // Adds a new form to the current set: named, appended to the current subset and selected.
    static void prv_AddToDrill(const std::shared_ptr<Form>& form, bool select = true);
    // Records the creation's one undo step: a paste of the form (in its state now) into the
    // current set and subset.
    void prv_PushPasteStep(const std::shared_ptr<Form>& form);
    // Takes the current form, when this creation made it, out of the current subset by its name
    // (and out of the form selection); its paste step goes too while it is the newest step of the
    // undo history.
    void prv_RemoveHalfMadeForm();
    // Empties the pointer without any of SetCurrentForm's steps.
    void prv_ReleaseForm() { currentForm.reset(); }

    std::shared_ptr<Form> currentForm;

private:
    bool creationMode = false;
    int formKind = 0;
    wxString contextName;
    // The paste step of the form being created, for identifying it at the top of the history.
    const UndoAction* creationStep = nullptr;
    std::string creationStepForm;
};
