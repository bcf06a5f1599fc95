// The arithmetic the two skinned spin controls share: a step up or down, a wheel notch and the
// clamping of typed numbers, each telling whether the change is reported. A value left outside
// the bounds by SetValue comes back to the nearest bound, or wraps, on the next step.
#pragma once

#include <algorithm>

namespace zeq::spin
{
// value + step; beyond the maximum: the minimum with wrap (reported), else the maximum (silent).
template <typename T> bool StepUp(T& value, T step, T minimum, T maximum, bool wrap)
{
    value = value + step;
    if (value <= maximum)
        return true;
    value = wrap ? minimum : maximum;
    return wrap;
}

// The mirror of StepUp.
template <typename T> bool StepDown(T& value, T step, T minimum, T maximum, bool wrap)
{
    value = value - step;
    if (value >= minimum)
        return true;
    value = wrap ? maximum : minimum;
    return wrap;
}

// One step in the rotation's direction whatever its size (none for zero); then below the minimum
// or above the maximum as for the arrows; a value within the bounds is reported, even unchanged.
template <typename T> bool Wheel(T& value, int rotation, T step, T minimum, T maximum, bool wrap)
{
    if (rotation < 0)
        value = value - step;
    else if (rotation > 0)
        value = value + step;
    if (value < minimum)
    {
        value = wrap ? maximum : minimum;
        return wrap;
    }
    if (value <= maximum)
        return true;
    value = wrap ? minimum : maximum;
    return wrap;
}

// A typed number becomes the value clamped to the bounds; false (nothing taken) when it equals
// the value.
template <typename T, typename N> bool Take(T& value, N typed, T minimum, T maximum)
{
    if (typed == N(value))
        return false;
    if (typed > N(maximum))
        value = maximum;
    else if (typed < N(minimum))
        value = minimum;
    else
        value = T(typed);
    return true;
}
} // namespace zeq::spin
