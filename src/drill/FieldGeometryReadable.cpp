// Field points in words, as the status bar, dot sheets and the print layout show them.
#include "drill/FieldGeometry.h"

#include <cmath>

#include "foundation/GlobalSettings.h"

wxString FieldGeometry::GetHumanReadablePosition(const VECTOR3& point, wxString& frontBack, bool shortNames)
{
    if (type == kCustom)
    {
        widthIterator.Reset();
        depthIterator.Reset();
        wxString sideToSide;
        widthIterator.GetHumanReadable(point.v[0], sideToSide, shortNames);
        depthIterator.GetHumanReadable(point.v[1], frontBack, shortNames);
        return sideToSide;
    }
    frontBack += prv_FootballFrontToBack(point.v[1], shortNames);
    return prv_FootballSideToSide(point.v[0], shortNames);
}

float FieldGeometry::prv_QuarterSteps(int axis, float distance) const
{
    const double quarter =
        minorDivisions[axis] != 0 ? majorDistance[axis] / (minorDivisions[axis] * 10.0) / 4.0 : 0.0;
    if (quarter == 0.0)
        return 0.0f;
    const double units = std::fabs(distance / quarter);
    if (!std::isfinite(units))
        return 0.0f;
    // Whole quarters, plus one when more than half a quarter is left over.
    const double whole = std::floor(units);
    return static_cast<float>(whole / 4.0 + (units - whole > 0.5 ? 0.25 : 0.0));
}

wxString FieldGeometry::prv_FootballSideToSide(float x, bool shortNames) const
{
    const GlobalSettings* settings = GlobalSettings::Instance();
    wxString side;
    if (x > 0.0f)
        side = settings->GetGridName(GlobalSettings::kStageLeft, shortNames);
    else if (x < 0.0f)
        side = settings->GetGridName(GlobalSettings::kStageRight, shortNames);
    // Yard lines every 1.5 units, counted in fives from the centre.
    // Points far off the field are held to a distance whose yard count still fits the label.
    const double t = std::fmin(std::fabs(static_cast<double>(x)) / 1.5, 1.0e12);
    const double lines = std::floor(t);
    const bool inside = t - lines > 0.5;
    const double yards = 5.0 * lines + (inside ? 5.0 : 0.0);
    const wxString direction = settings->GetGridName(inside ? GlobalSettings::kInside : GlobalSettings::kOutside,
                                                     shortNames);
    const long long label = static_cast<long long>(50.0 - yards);
    const float steps = prv_QuarterSteps(kWidth, static_cast<float>(std::fabs(static_cast<double>(x)) - yards * 0.3));
    wxString text;
    if (steps != 0.0f)
        text << wxString::Format("%4.2f", static_cast<double>(steps)) << " " << direction << " ";
    else
        text << wxGetTranslation("On") << " ";
    text << wxString::Format("%lld", label) << " " << side;
    return text;
}

wxString FieldGeometry::prv_FootballFrontToBack(float y, bool shortNames) const
{
    const GlobalSettings* settings = GlobalSettings::Instance();
    const bool back = y >= 0.0f;
    const float depth = size.v[1];
    const float middle = (depth - hashOffset) / 2.0f + hashOffset;
    const bool nearHash = std::fabs(y) < middle;
    const float reach = nearHash ? hashOffset : depth;
    const float reference = back ? reach : -reach;
    GlobalSettings::GridName name;
    if (nearHash)
        name = back ? GlobalSettings::kBackHash : GlobalSettings::kFrontHash;
    else
        name = back ? GlobalSettings::kSidelineBack : GlobalSettings::kSidelineFront;
    // Between the reference and the centre line is in front of it on the back half and behind it
    // on the front half.
    const bool between = std::fabs(y) < reach;
    const bool inFront = back ? between : !between;
    const float steps = prv_QuarterSteps(kDepth, reference - y);
    wxString text;
    if (steps != 0.0f)
        text << wxString::Format("%4.2f", static_cast<double>(steps)) << " "
             << settings->GetGridName(inFront ? GlobalSettings::kInFront : GlobalSettings::kBehind, shortNames) << " "
             << settings->GetGridName(name, shortNames);
    else
        text << "On " << settings->GetGridName(name, shortNames);
    return text;
}
