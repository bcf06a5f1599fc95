// The clone tool (815): while points are being set every press on the field adds a point to the
// current clone form's pattern, and "Finish Setting Points" ends the setting; the form repeats the
// pattern a number of times, each copy shifted by an offset in paces and turned by a rotational
// offset. The tool is busy while points are set.
#pragma once

#include "tools/forms/ToolForm.h"

class ToolFClPanel;

class ToolFormClone : public ToolForm
{
public:
    static constexpr int kToolId = 815;

    ToolFormClone();
    ~ToolFormClone() override;
    // Builds the panel, then starts a new form: the tool sets points once its panel exists.
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    // Adds a point at the snapped press to the current form; true in every case.
    bool LeftMouseDown(const VECTOR3& point) override;
    bool IsBusy() override { return IsCreationMode(); }

    // A fresh clone form, in no set and without points, becomes the current form and point
    // setting starts.
    void StartNewForm() override;
    // During point setting a valid unfinished form that is replaced is taken out of the drill and
    // every form is deselected.
    void SetCurrentForm(std::shared_ptr<Form> form) override;
    // Ends point setting: a form with points finds its dots and is shown finished, one without is
    // dropped.
    void FinishSettingPoints();
    // More points for the current form's pattern.
    void AddNewDots();

private:
    // The panel while it exists.
    ToolFClPanel* prv_Panel() const;
};
