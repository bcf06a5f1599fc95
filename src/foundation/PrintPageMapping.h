// How the print-layout page maps field points and sizes onto its drawing and onto the device, so
// that handles drawn on the page and clicks on it meet. The page window provides it.
#pragma once

#include <wx/gdicmn.h>

class PrintPageMapping
{
public:
    virtual ~PrintPageMapping() = default;
    // A field point (field units) as a point of the page's drawing, as a device point, and a field
    // size as a device size.
    virtual wxPoint FieldToCanvasPoint(float x, float y) const = 0;
    virtual wxPoint FieldToDevicePoint(float x, float y) const = 0;
    virtual wxSize FieldToDeviceSize(float width, float height) const = 0;
};
