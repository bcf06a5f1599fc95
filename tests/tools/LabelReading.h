// What a user reads of a skinned label: the label drawn as it paints itself over its parent's
// background, checked for text cut at its edges, for a bar over the background beside its text,
// and for a text colour that stands out from the background under it.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "widgets/myStaticText.h"

namespace zeq::test
{
// The contrast of two colours as people read them (the ratio of their relative luminances).
inline double Contrast(const wxColour& a, const wxColour& b)
{
    auto channel = [](unsigned char v)
    {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto luminance = [&](const wxColour& c)
    { return 0.2126 * channel(c.Red()) + 0.7152 * channel(c.Green()) + 0.0722 * channel(c.Blue()); };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct LabelReading
{
    bool whole = false;       // the text's extent lies inside the label
    int stray = 0;            // pixels beside the text that differ from the background
    int inked = 0;            // pixels of the text that stand out from the background
    double contrast = 0.0;    // of the text colour against the mean background under the text
};

// Draws the label, and its parent's background (drawParent, in the parent's client coordinates),
// and compares them pixel by pixel.
inline LabelReading ReadLabel(myStaticText* label, const std::function<void(wxDC&)>& drawParent)
{
    LabelReading reading;
    const wxSize size = label->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return reading;
    wxBitmap drawn(size);
    {
        wxMemoryDC dc(drawn);
        label->DrawLabel(dc);
    }
    wxBitmap picture(label->GetParent()->GetClientSize());
    {
        wxMemoryDC dc(picture);
        drawParent(dc);
    }
    const wxImage shown = drawn.ConvertToImage();
    const wxImage under = picture.ConvertToImage();
    wxMemoryDC measure;
    measure.SetFont(label->GetFont());
    wxRect ink;
    for (const myStaticText::Line& line :
         myStaticText::LayoutLines(label->GetLabel(), label->GetWindowStyleFlag(), size.x,
                                   [&](const wxString& part) { return measure.GetTextExtent(part); }))
        ink.Union(wxRect(wxPoint(line.x, line.y), measure.GetTextExtent(line.text)));
    reading.whole = ink.x >= 0 && ink.y >= 0 && ink.GetRight() < size.x && ink.GetBottom() < size.y;

    // Antialiased edges of bold glyphs may reach a pixel or two past the measured extent.
    const wxRect edge = wxRect(ink).Inflate(2);
    const wxPoint at = label->GetPosition();
    double red = 0, green = 0, blue = 0;
    int underText = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
        {
            const int px = at.x + x, py = at.y + y;
            if (px < 0 || py < 0 || px >= under.GetWidth() || py >= under.GetHeight())
                continue;
            const int difference = std::abs(shown.GetRed(x, y) - under.GetRed(px, py)) +
                                   std::abs(shown.GetGreen(x, y) - under.GetGreen(px, py)) +
                                   std::abs(shown.GetBlue(x, y) - under.GetBlue(px, py));
            if (ink.Contains(x, y))
            {
                reading.inked += difference > 60 ? 1 : 0;
                red += under.GetRed(px, py);
                green += under.GetGreen(px, py);
                blue += under.GetBlue(px, py);
                ++underText;
            }
            else if (!edge.Contains(x, y))
                reading.stray += difference > 12 ? 1 : 0;
        }
    if (underText > 0)
        reading.contrast = Contrast(label->GetForegroundColour(),
                                    wxColour(red / underText, green / underText, blue / underText));
    return reading;
}

// The label reads on its parent: whole, transparent beside its text, drawn, and legible.
inline void ExpectLabelReads(myStaticText* label, const std::function<void(wxDC&)>& drawParent)
{
    const wxString text = label->GetLabel();
    const LabelReading reading = ReadLabel(label, drawParent);
    const wxRect rect = label->GetRect();
    const wxSize room = label->GetParent()->GetClientSize();
    EXPECT_TRUE(reading.whole) << "the text is cut: '" << text << "'";
    EXPECT_TRUE(wxRect(room).Contains(rect)) << "the label lies outside its parent: '" << text << "' at " << rect.x
                                             << "," << rect.y << " " << rect.width << "x" << rect.height
                                             << " in " << room.x << "x" << room.y;
    EXPECT_EQ(reading.stray, 0) << "the label covers its parent's background beside its text: '" << text << "'";
    EXPECT_GT(reading.inked, 0) << "no text drawn: '" << text << "'";
    EXPECT_GE(reading.contrast, 4.5) << "hard to read: '" << text << "'";
}
} // namespace zeq::test
