#include "print/PrintPageLayout.h"

#include <utility>

PrintPageLayout PrintPageLayout::Compute(const Paper& paper, const wxSize& dcSize, float halfDepth,
                                         float majorDepthFeet)
{
    PrintPageLayout layout;
    double paperWidth = paper.sizeMm.x;
    double paperHeight = paper.sizeMm.y;
    if (paper.landscape)
        std::swap(paperWidth, paperHeight);
    layout.dcHeight = dcSize.y;
    if (paperHeight == 0.0)
        paperHeight = 1.0;
    layout.pageScale = layout.dcHeight / paperHeight;
    layout.pageWidth = static_cast<int>(paperWidth * layout.pageScale);
    layout.marginTopLeft = wxPoint(static_cast<int>(paper.marginTopLeftMm.x * layout.pageScale),
                                   static_cast<int>(paper.marginTopLeftMm.y * layout.pageScale));
    layout.marginBottomRight = wxPoint(static_cast<int>(paper.marginBottomRightMm.x * layout.pageScale),
                                       static_cast<int>(paper.marginBottomRightMm.y * layout.pageScale));
    layout.printableHeight = layout.dcHeight - (layout.marginTopLeft.y + layout.marginBottomRight.y);
    layout.printableWidth = layout.pageWidth - (layout.marginTopLeft.x + layout.marginBottomRight.x);
    const double depthFeet = static_cast<double>(halfDepth) * 20.0 + static_cast<double>(majorDepthFeet) * 4.5;
    layout.zoom = depthFeet != 0.0 ? layout.printableHeight / depthFeet : 1.0;
    return layout;
}

VECTOR3 PrintPagePlacement::FieldToDevice(const VECTOR3& p) const
{
    const double cx = half.v[0];
    const double cy = static_cast<double>(half.v[1]) + majorDepthFeet / 10.0;
    const double qx = p.v[0] + cx;
    const double qy = cy - p.v[1];
    return VECTOR3(static_cast<float>(qx * 100.0 * (scaleX * zoom) + origin.v[0] * zoom),
                   static_cast<float>(qy * 100.0 * (scaleY * zoom) + origin.v[1] * zoom), p.v[2]);
}

VECTOR3 PrintPagePlacement::DeviceToField(const VECTOR3& device) const
{
    const double cx = half.v[0];
    const double cy = static_cast<double>(half.v[1]) + majorDepthFeet / 10.0;
    if (zoom == 0.0)
        return VECTOR3(static_cast<float>(-cx), static_cast<float>(-cy), 0.0f);
    const double x = scaleX != 0.0 ? (device.v[0] - origin.v[0] * zoom) / (scaleX * zoom * 100.0) - cx : -cx;
    const double y = scaleY != 0.0 ? cy - (device.v[1] - origin.v[1] * zoom) / (scaleY * zoom * 100.0) : -cy;
    return VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

wxSize PrintPagePlacement::FieldToDeviceSize(float width, float height) const
{
    return wxSize(static_cast<int>(static_cast<double>(width) * 100.0 * scaleX * zoom),
                  static_cast<int>(static_cast<double>(height) * 100.0 * scaleY * zoom));
}

float PrintPagePlacement::DeviceToFieldLength(float pixels) const
{
    if (zoom == 0.0 || scaleY == 0.0)
        return 0.0f;
    return static_cast<float>(pixels / (scaleY * zoom * 100.0));
}

void PrintPagePlacement::GetCanvasPointAt(double h, double v, double& x, double& y) const
{
    x = y = 0.0;
    if (zoom == 0.0)
        return;
    if (scaleX != 0.0)
        x = (h - origin.v[0] * zoom) / (scaleX * zoom);
    if (scaleY != 0.0)
        y = (v - origin.v[1] * zoom) / (scaleY * zoom);
}

VECTOR2 PrintPagePlacement::OriginForCanvasPointAt(double h, double v, double x, double y) const
{
    if (zoom == 0.0)
        return VECTOR2(0.0f, 0.0f);
    return VECTOR2(static_cast<float>((h - x * scaleX * zoom) / zoom), static_cast<float>((v - y * scaleY * zoom) / zoom));
}
