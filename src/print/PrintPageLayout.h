// The arithmetic of a print-layout page: the sheet's size and margins in the pixels of the drawing
// context, the page zoom that fits the field's depth into the printable height, and the transforms
// between field points and page (device) points for a subset's print origin and print scale.
// No window is involved, so printing, PDF pages and the screen share one set of rules.
#pragma once

#include <wx/gdicmn.h>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

struct PrintPageLayout
{
    // What the page is laid out from.
    struct Paper
    {
        // Paper size in millimetres as the page setup holds it (portrait), and its margins.
        wxSize sizeMm{216, 279};
        wxPoint marginTopLeftMm{10, 10};
        wxPoint marginBottomRightMm{10, 10};
        bool landscape = true;
    };

    // Page pixels per paper millimetre, the sheet, the margins in pixels and the printable area.
    double pageScale = 1.0;
    int pageWidth = 0;
    int dcHeight = 0;
    wxPoint marginTopLeft;
    wxPoint marginBottomRight;
    int printableWidth = 11;
    int printableHeight = 8;
    // Page pixels per foot at print scale 0.1.
    double zoom = 1.0;

    // The layout for a drawing context of dcSize and a field of that half depth (field units)
    // whose major grid lines across the depth are majorDepthFeet apart.
    static PrintPageLayout Compute(const Paper& paper, const wxSize& dcSize, float halfDepth, float majorDepthFeet);
};

// Where the canvas of one subset lies on its page.
struct PrintPagePlacement
{
    // The field's half width and half depth (field units) and the major distance across the depth
    // (feet).
    VECTOR2 half{18.0f, 8.0f};
    float majorDepthFeet = 7.5f;
    // The subset's print scale and print origin, and the page zoom.
    double scaleX = 0.1;
    double scaleY = 0.1;
    VECTOR2 origin;
    double zoom = 1.0;

    // The page point of a field point; the back edge of the field lies one major distance below
    // the canvas top.
    VECTOR3 FieldToDevice(const VECTOR3& p) const;
    // Its inverse; a zero zoom or scale gives the fixed point of that axis instead of a division
    // by zero.
    VECTOR3 DeviceToField(const VECTOR3& device) const;
    wxSize FieldToDeviceSize(float width, float height) const;
    // Page pixels as field units along the depth; 0 for a zero zoom or scale.
    float DeviceToFieldLength(float pixels) const;
    // The canvas point under the page point (h, v), and the origin that puts a canvas point there.
    void GetCanvasPointAt(double h, double v, double& x, double& y) const;
    VECTOR2 OriginForCanvasPointAt(double h, double v, double x, double y) const;
};
