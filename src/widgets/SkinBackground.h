// A window that paints its own background (a picture) under the skinned controls it holds, so
// that their transparent parts show it.
#pragma once

class wxDC;

class SkinBackground
{
public:
    virtual ~SkinBackground() = default;
    // Draws the background in the window's client coordinates; false when there is none to draw.
    virtual bool DrawSkinBackground(wxDC& dc) = 0;
};
