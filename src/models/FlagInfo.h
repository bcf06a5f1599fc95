// What the flag editor's undo records keep of a flag: its texture and shape images, scale,
// colours, alpha and colour overlay.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

class Flag;

class FlagInfo
{
public:
    FlagInfo() = default;
    explicit FlagInfo(Flag* flag);

    // Colours, overlay, alpha, shape, texture (which resets the scale), then the recorded scale.
    void ApplyTo(Flag* flag) const;

    wxImage texture;
    wxImage shape;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    wxColour colour;
    wxColour poleColour;
    unsigned char alpha = 255;
    bool colourOverlay = false;
};
