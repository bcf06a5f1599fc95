/*
 * Turns the field's grid settings for one axis into two lists of line coordinates and steps
 * through them in field units or canvas pixels. Reset derives the spacings, the extent and the
 * label offset, then builds the big lines from a first line at or beyond the negative edge and the
 * small lines from the gaps between big lines. Each list has its own cursor, and
 * GetGridMarkerPruned reads the big one, so it describes the line that GetNext returned last. The
 * lists are a snapshot of the field: a changed grid shows only after another Reset.
 */
#include "drill/CanvasGridIterator.h"

#include <cmath>
#include <cstdlib>

#include "drill/FieldGeometry.h"
#include "foundation/GlobalSettings.h"
#include "platform/Log.h"

namespace
{
// Beyond this many steps from the origin to the field's edge the first line is computed instead of
// walked there.
constexpr double kGridIteratorMaxWalk = 100000.0;
// Label indices of points far off the grid are held within this.
constexpr double kGridIteratorMaxIndex = 1.0e9;
} // namespace

// An axis other than kWidthAxis counts as the depth axis. The field's pairs hold width first, so
// axis 1 reads entry 0 and axis 0 reads entry 1; pairIndex uses the already corrected _axis, which
// must therefore stay declared before it. The field is only pointed to and must outlive the
// iterator.
CanvasGridIterator::CanvasGridIterator(const FieldGeometry* field, int axis)
    : field(field), _axis(axis == kWidthAxis ? kWidthAxis : kDepthAxis), pairIndex(1 - _axis)
{
}

void CanvasGridIterator::Reset()
{
    _bigLines.clear();
    _smallLines.clear();
    _labelOffset = 0;
    _firstBig = 0.0f;
    const float major = field->GetMajorGridDistance(pairIndex) * 0.1f;
    const int divisions = field->GetMinorGridDivisions(pairIndex);
    _majorSpacing = major;
    _minorSpacing = divisions > 0 ? major / static_cast<float>(divisions) : 0.0f;
    // Lines run from about -_extent to +_extent, one major spacing beyond the field size value on
    // both sides.
    _extent = field->GetFieldSize().v[pairIndex] + major;
    const float origin = field->GetGridAlignment(pairIndex);
    // The spacing must be positive and finite because the steps below divide by it.
    const bool usable = std::isfinite(major) && major > 0.0f && std::isfinite(_extent) && _extent > 0.0f &&
                        std::isfinite(origin) &&
                        FieldGeometry::GridFits(field->GetFieldSize().v[pairIndex],
                                                field->GetMajorGridDistance(pairIndex), divisions);
    if (!usable)
    {
        ZLOG_ERROR("CanvasGridIterator::Reset", "%s Grid of axis %d has no usable spacing (%f feet, %d divisions)",
                   "CanvasGridIterator::Reset:", _axis, static_cast<double>(field->GetMajorGridDistance(pairIndex)),
                   divisions);
        // With a zero minor spacing GetHumanReadable skips its division and reports no distance.
        _minorSpacing = 0.0f;
        Rewind();
        return;
    }
    // Each step reads what the one before it stored, so the order is fixed.
    prv_CalculateFirstBig(origin);
    prv_CalculateBigValues();
    prv_CalculateSmallValues();
    // A centred numbering gives the big line nearest the centre line index 0; otherwise the first
    // labelled line has it.
    if (prv_Side().center)
        _labelOffset = static_cast<int>(std::lround(static_cast<double>(_firstBig) / _majorSpacing));
    else
        _labelOffset = std::fabs(_firstBig) >= _extent + _majorSpacing - _minorSpacing ? -2 : -1;
    Rewind();
}

// Moves from the origin in whole spacings until the value lies between -e - m and -e. Near origins
// are walked by repeated addition; far ones use a closed form in double, so the time taken does
// not grow with the distance.
void CanvasGridIterator::prv_CalculateFirstBig(float origin)
{
    const float m = _majorSpacing;
    const float e = _extent;
    // The big lines pass through the origin; the first lies at least one spacing past the edge.
    if (origin < -e)
    {
        if ((-e - origin) / m <= kGridIteratorMaxWalk)
        {
            float value = origin;
            while (value <= -e - m)
                value += m;
            _firstBig = value;
            return;
        }
        // The added 1 steps strictly past the bound, as the walk does: with e = 24, m = 8 and an
        // origin of -1000000, 124997 steps lead to -24, whereas one fewer would stop on -32.
        const double steps = std::floor((static_cast<double>(-e) - m - origin) / m) + 1.0;
        _firstBig = static_cast<float>(origin + steps * m);
    }
    else
    {
        if ((origin + e) / m <= kGridIteratorMaxWalk)
        {
            // With e = 24, m = 8 and origin 3 this visits 3, -5, -13 and -21 and stops at -29.
            float value = origin;
            while (value >= -e)
                value -= m;
            _firstBig = value;
            return;
        }
        const double steps = std::floor((static_cast<double>(origin) + e) / m) + 1.0;
        _firstBig = static_cast<float>(origin - steps * m);
    }
    // Far origins lose precision in the computation: keep the first line just past the edge.
    if (!(_firstBig >= -e - m && _firstBig <= -e))
        _firstBig = -e - m * 0.5f;
}

void CanvasGridIterator::prv_CalculateBigValues()
{
    const std::size_t cap = static_cast<std::size_t>(FieldGeometry::kMaxGridLines) + 2;
    // A line exactly on _extent is kept. The cap also ends the loop if the value is so large that
    // adding the spacing no longer changes it.
    for (float value = _firstBig; value <= _extent && _bigLines.size() < cap; value += _majorSpacing)
        _bigLines.push_back(value);
}

void CanvasGridIterator::prv_CalculateSmallValues()
{
    if (_bigLines.size() < 2)
    {
        ZLOG_ERROR("CanvasGridIterator::prv_CalculateSmallValues", "%s Not enough big lines",
                   "CanvasGridIterator::prv_CalculateSmallValues:");
        return;
    }
    if (_minorSpacing <= 0.0f)
        return;
    const int divisions = field->GetMinorGridDivisions(pairIndex);
    for (std::size_t i = 0; i < _bigLines.size(); ++i)
    {
        // Behind the last big line the range goes on to the extent, with one minor spacing added
        // so that a small line exactly on the extent passes the strict comparison.
        const float next = i + 1 < _bigLines.size() ? _bigLines[i + 1] : _extent + _minorSpacing;
        float value = _bigLines[i] + _minorSpacing;
        // Rounding may add a step; never more.
        for (int step = 0; value < next && step <= divisions; ++step, value += _minorSpacing)
        {
            // Drops the small lines that lie between the first big line and the negative extent.
            if (std::fabs(value) <= _extent)
                _smallLines.push_back(value);
        }
    }
}

// The small cursor has a flag that lets its first call return element 0. The big cursor has none,
// so the first GetNext returns element 1 and skips the line at or beyond the negative extent.
void CanvasGridIterator::Rewind()
{
    _currentBig = 0;
    _currentSmall = 0;
    _firstSmall = true;
}

bool CanvasGridIterator::HasNext() const
{
    // Adding 1 to the cursor, instead of subtracting 1 from the size, keeps an empty list from
    // wrapping round in unsigned arithmetic.
    return static_cast<std::size_t>(_currentBig) + 1 < _bigLines.size();
}

float CanvasGridIterator::GetNext()
{
    if (static_cast<std::size_t>(_currentBig) + 1 >= _bigLines.size())
    {
        ZLOG_ERROR("CanvasGridIterator::GetNext", "%s Current(%d) is higher than highest(%f)",
                   "CanvasGridIterator::GetNext:", _currentBig + 1, static_cast<double>(_extent));
        // With the cursor past the end, GetGridMarkerPruned appends nothing until the next rewind.
        _currentBig = static_cast<int>(_bigLines.size());
        return 0.0f;
    }
    return _bigLines[static_cast<std::size_t>(++_currentBig)];
}

bool CanvasGridIterator::HasNextSmall() const
{
    return static_cast<std::size_t>(_currentSmall) + 1 < _smallLines.size();
}

float CanvasGridIterator::GetNextSmall()
{
    // The first call leaves the cursor at 0 and later calls advance before reading, so three lines
    // come out as indices 0, 1 and 2.
    if (_firstSmall && !_smallLines.empty())
    {
        _firstSmall = false;
        return _smallLines.front();
    }
    if (static_cast<std::size_t>(_currentSmall) + 1 >= _smallLines.size())
    {
        ZLOG_ERROR("CanvasGridIterator::GetNextSmall", "%s Current(%d) is higher than highest(%f)",
                   "CanvasGridIterator::GetNextSmall:", _currentSmall + 1, static_cast<double>(_extent));
        _firstSmall = false;
        _currentSmall = static_cast<int>(_smallLines.size());
        return 0.0f;
    }
    return _smallLines[static_cast<std::size_t>(++_currentSmall)];
}

float CanvasGridIterator::prv_ToPixel(float value) const
{
    // With an image origin of (500, 400), the value 2 becomes 700 on the width axis and 200 on the
    // depth axis.
    const int* origin = field->GetCanvasImageOrigin();
    if (_axis == kWidthAxis)
        return value * 100.0f + static_cast<float>(origin[0]);
    return static_cast<float>(origin[1]) - value * 100.0f;
}

float CanvasGridIterator::GetNextPixel()
{
    return prv_ToPixel(GetNext());
}

float CanvasGridIterator::GetNextSmallPixel()
{
    return prv_ToPixel(GetNextSmall());
}

void CanvasGridIterator::GetGridMarkerPruned(wxString& text) const
{
    if (_currentBig < 0 || static_cast<std::size_t>(_currentBig) >= _bigLines.size())
    {
        ZLOG_ERROR("CanvasGridIterator::GetGridMarkerPruned",
                   "CanvasGridIterator::GetGridMarkerPruned: _currentBig(%d) is bigger than the _bigLines vector.",
                   _currentBig);
        return;
    }
    // The lines at the very edge of the grid carry no label.
    if (std::fabs(_bigLines[static_cast<std::size_t>(_currentBig)]) >= _extent - _minorSpacing)
        return;
    // With offset -3, cursor 1 asks for label index -2, which reads the same as index 2 on the
    // other side of the centre.
    GetLabel(static_cast<long long>(_labelOffset) + _currentBig, text);
}

void CanvasGridIterator::GetLabel(long long index, wxString& text) const
{
    text += prv_Side().GetLabel(index);
}

const CanvasGridNumberingSide& CanvasGridIterator::prv_Side() const
{
    const CanvasGridNumbering& numbering = field->GetNumbering();
    return _axis == kWidthAxis ? numbering.widthNumbering : numbering.depthNumbering;
}

float CanvasGridIterator::GetAlignment() const
{
    return field->GetGridAlignment(pairIndex);
}

// Works from _firstBig and the spacing, not from the cursor, so it needs a Reset but no walk.
void CanvasGridIterator::GetHumanReadable(float value, wxString& text, bool shortNames) const
{
    const GlobalSettings* settings = GlobalSettings::Instance();
    const bool width = _axis == kWidthAxis;
    wxString minusName;
    wxString plusName;
    if (width)
    {
        minusName = settings->GetGridName(GlobalSettings::kStageRight, shortNames);
        plusName = settings->GetGridName(GlobalSettings::kStageLeft, shortNames);
    }
    else
    {
        minusName = wxGetTranslation(shortNames ? "St.F" : "Stage Front");
        plusName = wxGetTranslation(shortNames ? "St.B" : "Stage Back");
    }
    const wxString towardsAbove =
        settings->GetGridName(width ? GlobalSettings::kInside : GlobalSettings::kInFront, shortNames);
    const wxString towardsBelow =
        settings->GetGridName(width ? GlobalSettings::kOutside : GlobalSettings::kBehind, shortNames);

    // The nearest big line; an exact half refers to the lower line.
    double t = _majorSpacing != 0.0f ? (static_cast<double>(value) - _firstBig) / _majorSpacing : 0.0;
    if (!std::isfinite(t))
        t = 0.0;
    // Limited before the cast, because converting a double outside the integer's range is
    // undefined.
    t = std::fmax(-kGridIteratorMaxIndex, std::fmin(kGridIteratorMaxIndex, t));
    long long k = static_cast<long long>(t);
    const double fraction = t - static_cast<double>(k);
    bool lineAbove = false;
    // With the first line at -32 and a spacing of 8, -13 gives t = 2.375 and refers down to -16,
    // while -11 gives 2.625 and refers up to -8.
    if (fraction > 0.5)
    {
        ++k;
        lineAbove = true;
    }
    wxString label;
    GetLabel(_labelOffset + k, label);

    wxString side;
    if (prv_Side().center)
    {
        // The magnitude of the offset is the list index of the centre line.
        const long long centre = std::llabs(static_cast<long long>(_labelOffset));
        if (centre < static_cast<long long>(_bigLines.size()))
        {
            // A value exactly on the centre line counts as the minus side.
            const bool plus = value > _bigLines[static_cast<std::size_t>(centre)];
            side = plus ? plusName : minusName;
            // On the -x side the words for towards and away from the centre trade places.
            if (width && !plus)
                lineAbove = !lineAbove;
        }
        else
        {
            ZLOG_ERROR("CanvasGridIterator::GetHumanReadable", "%s Current(%d) is higher than highest(%f)",
                       "CanvasGridIterator::GetNext:", _currentBig, static_cast<double>(_extent));
        }
    }

    const double line = static_cast<double>(k) * _majorSpacing + _firstBig;
    const double quarter = _minorSpacing / 4.0f;
    double steps = 0.0;
    if (quarter != 0.0)
    {
        // The distance is rounded to quarter steps, an exact half downwards. With a minor spacing
        // of 2 a quarter is 0.5: a distance of 3 is 6 units or 1.50 steps, and 3.3 is 6.6 units or
        // 1.75 steps.
        const double units = std::fabs((line - value) / quarter);
        const double whole = std::floor(units);
        steps = whole / 4.0 + (units - whole > 0.5 ? 0.25 : 0.0);
    }
    // Distances up to an eighth of a step have been rounded to zero and read as "On".
    if (steps != 0.0)
        text += wxString::Format("%4.2f", steps) + " " + (lineAbove ? towardsAbove : towardsBelow);
    else
        text += "On";
    text += " '" + label + "' " + side;
}
