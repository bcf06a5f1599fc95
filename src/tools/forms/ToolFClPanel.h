// The clone tool's panel: "Create" (the dot count, the number of clones, the offsets in paces, the
// rotational offset, the finish button and "Delete Form"), "Dots" (the current pattern point, more
// points, deleting a point) and "Ordering". The controls without a shared id are bound on the
// controls themselves.
#pragma once

#include "tools/ToolPanelIds.h"
#include "tools/forms/FormToolPanel.h"
#include "widgets/BoundHandlers.h"

class FormClone;
class ToolFormClone;
class wxChoice;

class ToolFClPanel : public FormToolPanel, public ToolFClPanelIds
{
public:
    ToolFClPanel(wxWindow* parent, ToolFormClone* tool);
    void UpdateToolDisplay() override;
    // "Finish Setting Points" (in the selected look when selectedLook) or "Create New Form" in the
    // normal look.
    void SetFinishButtonState(bool finishing, bool selectedLook = true);

    myPropertiesButton* GetFinishButton() const { return createButton; }
    myPropertiesButton* GetDeleteButton() const { return deleteButton; }
    myPropertiesButton* GetAddDotsButton() const { return addDotsButton; }
    myPropertiesButton* GetDeleteDotButton() const { return deleteDotButton; }
    wxChoice* GetDotChoice() const { return dotChoice; }
    myStaticText* GetDotsLabel() const { return dotsLabel; }
    mySpinCtrl* GetClonesSpin() const { return clonesSpin; }
    mySpinCtrl* GetOffsetSpin(int axis) const { return axis == 0 ? offsetXSpin : offsetYSpin; }
    mySpinCtrlFloat* GetRotationSpin() const { return rotationSpin; }
    int GetCurrentDot() const { return currentDot; }

private:
    FormClone* prv_Clone();
    // After a parameter change: not undoable by itself, but the drill has changed.
    void prv_AfterUnrecordedEdit();

    void OnButtonFinish(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnChoiceDot(wxCommandEvent& event);
    void OnButtonAddDots(wxCommandEvent& event);
    void OnButtonDeleteDot(wxCommandEvent& event);
    void OnSpinClones(wxSpinEvent& event);
    void OnSpinOffsetX(wxSpinEvent& event);
    void OnSpinOffsetY(wxSpinEvent& event);
    void OnSpinRotation(wxSpinEvent& event);

    ToolFormClone* cloneTool = nullptr;
    myStaticText* dotsLabel = nullptr;
    mySpinCtrl* clonesSpin = nullptr;
    mySpinCtrl* offsetXSpin = nullptr;
    mySpinCtrl* offsetYSpin = nullptr;
    mySpinCtrlFloat* rotationSpin = nullptr;
    wxChoice* dotChoice = nullptr;
    myPropertiesButton* addDotsButton = nullptr;
    myPropertiesButton* deleteDotButton = nullptr;
    int currentDot = 0;

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
