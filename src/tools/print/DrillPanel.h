// The print-layout page view: one printed page of the current subset, with its text boxes.
#pragma once

#include <wx/panel.h>

class DrillPanel : public wxPanel
{
public:
    void SetDrillSet(int set);
    void SetNeedsRedraw(bool value);
    // Halt subsets get no page of their own.
    bool GetMergeHalts() const;
};
