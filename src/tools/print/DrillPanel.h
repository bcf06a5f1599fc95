// The print-layout page view: one printed page of the current subset, with its text boxes.
#pragma once

#include <wx/panel.h>

#include "foundation/PrintPageMapping.h"

class DrillPanel : public wxPanel, public PrintPageMapping
{
public:
    explicit DrillPanel(wxWindow* parent);
    void SetDrillSet(int set);
    void SetPageSize(const wxSize& size);
    // Centres the field in the printable area and redraws.
    void ResetPageView();
    void Zoom(float step);
    void SetNeedsRedraw(bool value);
    void RequestRedraw();
    // Places the live text controls of the current subset's text boxes on the page.
    void PositionTextBoxes();
    // Halt subsets get no page of their own.
    bool GetMergeHalts() const;
    // A field point (field units) as a point of the page's drawing, as a device point, and a field
    // size as a device size.
    wxPoint FieldToCanvasPoint(float x, float y) const override;
    wxPoint FieldToDevicePoint(float x, float y) const override;
    wxSize FieldToDeviceSize(float width, float height) const override;
    // Removes the object group named "DrillPanel" from the page's groups.
    void RemoveDrillPanelGroup();
};
