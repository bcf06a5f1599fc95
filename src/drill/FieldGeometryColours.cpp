// The colour sets of the field and the colour ids the editors use.
#include "drill/FieldGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace
{
// The colour of a grass-canvas id; null for 405 and unknown ids. Set is the set, const or not.
template <class Set>
auto FieldCanvasColourOfId(Set& set, int id) -> decltype(&set.majorColor)
{
    // The id for all lines stands for four colours at once, so it has no single address here;
    // callers must test for it before they treat null as unknown. The decltype return makes the
    // pointer const when the set is const, which lets the getter and the setters share one table.
    switch (id)
    {
    case FieldGeometry::kColourMajor:
        return &set.majorColor;
    case FieldGeometry::kColourHash:
        return &set.hashColor;
    case FieldGeometry::kColourMinor:
        return &set.minorColor;
    case FieldGeometry::kColourStep:
        return &set.stepColor;
    case FieldGeometry::kColourCanvas:
        return &set.canvasColor;
    default:
        return nullptr;
    }
}

// The print counterpart of the lookup above. It has no entry for the hash or canvas colour, so
// those two members of the print set cannot be reached through an id.
template <class Set>
auto FieldPrintColourOfId(Set& set, int id) -> decltype(&set.majorColor)
{
    switch (id)
    {
    case FieldGeometry::kPrintColourMajor:
        return &set.majorColor;
    case FieldGeometry::kPrintColourMinor:
        return &set.minorColor;
    case FieldGeometry::kPrintColourStep:
        return &set.stepColor;
    case FieldGeometry::kPrintColourFieldNumbers:
        return &set.fieldNumbersColor;
    default:
        return nullptr;
    }
}

// An opaque grey from an 8-bit level: 110 gives 110 / 255, about 0.431, in red, green and blue.
VECTOR4 FieldGrey(int level)
{
    const float c = static_cast<float>(level) / 255.0f;
    return VECTOR4(c, c, c, 1.0f);
}
} // namespace

wxColour FieldGeometry::GetCanvasColour(int id) const
{
    // The id alone picks the set. 410 itself already falls on the print side, matches nothing
    // there and yields the invalid colour.
    if (id < 410)
    {
        const VECTOR4* colour = FieldCanvasColourOfId(canvasColors, id);
        if (colour == nullptr)
            return wxColour(0, 0, 0, 255);
        // The stored alpha is dropped, so a canvas colour reads back opaque even if
        // SetCanvasColourValue stored another alpha.
        const wxColour rgb = CanvasColourSet::ToColour(*colour);
        return wxColour(rgb.Red(), rgb.Green(), rgb.Blue(), 255);
    }
    const VECTOR4* colour = FieldPrintColourOfId(printColors, id);
    return colour ? CanvasColourSet::ToColour(*colour) : wxColour();
}

void FieldGeometry::SetCanvasColour(int id, const wxColour& colour)
{
    if (!colour.IsOk())
    {
        ZLOG_ERROR("FieldGeometry::SetCanvasColour", "An invalid colour for id %d is ignored", id);
        return;
    }
    if (id < 410)
    {
        // The id is checked here because SetCanvasColourValue rebuilds even when it matches
        // nothing; an unknown id must not cost a rebuild.
        if (id == kColourAllLines || FieldCanvasColourOfId(canvasColors, id) != nullptr)
            SetCanvasColourValue(id, VECTOR4(colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f,
                                             1.0f));
        return;
    }
    // Print colours skip the rebuild; raising the revision is enough to make pictures of the
    // canvas redraw.
    if (VECTOR4* target = FieldPrintColourOfId(printColors, id))
    {
        target->FromWxColour(colour);
        BumpCanvasRevision();
    }
}

void FieldGeometry::SetCanvasColourValue(int id, const VECTOR4& colour)
{
    // Checked before the first assignment, so a refused colour leaves all four line colours as
    // they were.
    if (!std::all_of(colour.v, colour.v + 4, [](float c) { return std::isfinite(c); }))
    {
        ZLOG_ERROR("FieldGeometry::SetCanvasColourValue", "A colour that is not finite is refused for id %d", id);
        return;
    }
    if (id == kColourAllLines)
    {
        canvasColors.majorColor = colour;
        canvasColors.hashColor = colour;
        canvasColors.minorColor = colour;
        canvasColors.stepColor = colour;
    }
    else if (VECTOR4* target = FieldCanvasColourOfId(canvasColors, id))
        *target = colour;
    prv_Rebuild();
}

void FieldGeometry::prv_SetDefaultCanvasColours()
{
    canvasColors.canvasColor = VECTOR4(0.45f, 0.5f, 0.12f, 1.0f);
    canvasColors.majorColor = VECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    canvasColors.hashColor = VECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    canvasColors.minorColor = VECTOR4(0.055f, 0.29f, 0.043f, 1.0f);
    canvasColors.stepColor = VECTOR4(0.176f, 0.36f, 0.094f, 1.0f);
}

void FieldGeometry::prv_SetDefaultPaperColours()
{
    paperColors.canvasColor = VECTOR4(1.0f, 0.957f, 0.902f, 1.0f);
    paperColors.majorColor = VECTOR4(0.594f, 0.614f, 0.661f, 1.0f);
    paperColors.hashColor = VECTOR4(0.544f, 0.564f, 0.611f, 1.0f);
    paperColors.minorColor = VECTOR4(0.65f, 0.65f, 0.792f, 1.0f);
    paperColors.stepColor = VECTOR4(0.65f, 0.65f, 0.792f, 1.0f);
}

// Heavier lines get darker greys: major 110 (about 0.43), minor and field numbers 140 (about
// 0.55), step 170 (about 0.67).
void FieldGeometry::prv_SetDefaultPrintColours()
{
    printColors.majorColor = FieldGrey(110);
    printColors.minorColor = FieldGrey(140);
    printColors.fieldNumbersColor = FieldGrey(140);
    printColors.stepColor = FieldGrey(170);
}

void FieldGeometry::ResetCanvasColours()
{
    prv_SetDefaultCanvasColours();
    prv_Rebuild();
}

void FieldGeometry::ResetPaperColours()
{
    prv_SetDefaultPaperColours();
    prv_Rebuild();
}

// Unlike the other two resets, this one only raises the revision, as SetCanvasColour does for
// print ids.
void FieldGeometry::ResetPrintColours()
{
    prv_SetDefaultPrintColours();
    BumpCanvasRevision();
}
