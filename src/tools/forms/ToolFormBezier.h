// The curve tool (810): while creating, every press on the field adds a node to the current curve
// and every segment is made a curve; "Finish Setting Points" ends the creation. The tool is busy
// while it creates. Its panel edits the current curve's dots, interval and locks, its segments
// one at a time and the order of the performers along it.
#pragma once

#include "tools/forms/ToolForm.h"

class ToolBezPanel;

class ToolFormBezier : public ToolForm
{
public:
    static constexpr int kToolId = 810;
    // The dot count of a new curve.
    static constexpr int kNewCurveDots = 10;

    // Opens without creating.
    ToolFormBezier();
    ~ToolFormBezier() override;
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    // Adds a node at the press while the current curve is valid; false (the press goes on to
    // picking) otherwise.
    bool LeftMouseDown(const VECTOR3& point) override;
    bool IsBusy() override { return IsCreationMode(); }

    // A curve that is being created with no node yet is simply let go; one with nodes is taken out
    // of the current subset and every form is deselected.
    void SetCurrentForm(std::shared_ptr<Form> form) override;
    // Finishes a creation under way, then starts a new curve: current, selected, in no set yet.
    void StartNewForm() override;
    // Ends the creation: a curve without nodes is dropped, a one-node curve is taken out of the
    // drill, a longer one gets all its segments curved and is shown finished.
    void FinishCreation();
    // "Finish Setting Points" in its selected look, or "Create New Form" in the normal one.
    void SetCreateButtonState(bool finishing);

private:
    // The panel while it exists.
    ToolBezPanel* prv_Panel() const;
};
