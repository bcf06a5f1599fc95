// Small free helpers of zeq::misc shared by the geometry and drawing code: angles, ranges and
// placing text on a drawing context. The text helpers work on any context that offers the
// toolkit's GetTextExtent, DrawText and DrawRotatedText, so they can be checked with a measurer.
#pragma once

#include <wx/dc.h>
#include <wx/string.h>

namespace zeq::misc
{
// The constants as the program has always stored them (not exactly pi/180 and 180/pi).
constexpr double kDegToRad = 0.01745329251;
constexpr double kRadToDeg = 57.2957795131;

inline double DegToRad(double degrees) { return degrees * kDegToRad; }
inline double RadToDeg(double radians) { return radians * kRadToDeg; }

// outMax gets a when a > b, else b; outMin the other (so NaN or equal values give max b, min a).
inline void MaxMin(float a, float b, float* outMax, float* outMin)
{
    if (a > b)
    {
        *outMax = a;
        *outMin = b;
    }
    else
    {
        *outMax = b;
        *outMin = a;
    }
}

namespace detail
{
template <class DC>
void Measure(DC& dc, const wxString& text, wxCoord& width, wxCoord& height, wxCoord& descent)
{
    width = height = descent = 0;
    dc.GetTextExtent(text, &width, &height, &descent);
}
} // namespace detail

template <class DC>
void DrawTextAtBaseline(DC& dc, const wxString& text, wxPoint point, bool baseline)
{
    wxCoord w, h, d;
    detail::Measure(dc, text, w, h, d);
    if (baseline)
        point.y += h - d;
    dc.DrawText(text, point);
}

template <class DC>
void DrawTextCentred(DC& dc, const wxString& text, wxPoint point, bool baseline)
{
    wxCoord w, h, d;
    detail::Measure(dc, text, w, h, d);
    point.x -= w / 2;
    if (baseline)
        point.y += h - d;
    dc.DrawText(text, point);
}

template <class DC>
void DrawRotatedTextAtBaseline(DC& dc, const wxString& text, wxPoint point, double angle, bool baseline)
{
    wxCoord w, h, d;
    detail::Measure(dc, text, w, h, d);
    if (baseline)
    {
        if (angle > 175.0 && angle < 185.0)
            point.y -= h - d;
        else
            point.y += h - d;
    }
    dc.DrawRotatedText(text, point, angle);
}

// The text itself when it fits maxWidth, otherwise its longest prefix that fits followed by the
// ellipsis (never less than the first character and the ellipsis).
template <class DC>
wxString FitTextToWidth(DC& dc, const wxString& text, float maxWidth, const wxString& ellipsis)
{
    wxCoord w, h, d;
    detail::Measure(dc, text, w, h, d);
    if (maxWidth >= static_cast<float>(w))
        return text;
    long low = 1;
    long high = static_cast<long>(text.length());
    wxString best = text.Left(1) + ellipsis;
    while (low < high)
    {
        const long mid = (low + high + 1) / 2;
        const wxString candidate = text.Left(static_cast<size_t>(mid)) + ellipsis;
        detail::Measure(dc, candidate, w, h, d);
        if (maxWidth >= static_cast<float>(w))
        {
            best = candidate;
            low = mid;
        }
        else
            high = mid - 1;
    }
    return best;
}
} // namespace zeq::misc
