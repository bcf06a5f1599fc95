// The drill model's lenient JSON number readers: each takes a value and a default and gives the
// default for anything that is not a number; none of them fails.
#pragma once

#include <cstdint>

#include "foundation/Json.h"

namespace zeq::json
{
// A double, else any other number converted to double.
inline double DoubleOr(const Value& v, double fallback)
{
    if (v.IsDouble())
        return v.GetDouble();
    if (v.IsNumber())
        return v.IsInt64() ? static_cast<double>(v.GetInt64()) : v.GetDouble();
    return fallback;
}

// An int, else an int64, uint or uint64 cut to 32 bits.
inline int IntOr(const Value& v, int fallback)
{
    if (v.IsInt())
        return v.GetInt();
    if (v.IsInt64())
        return static_cast<int>(v.GetInt64());
    if (v.IsUint())
        return static_cast<int>(v.GetUint());
    if (v.IsUint64())
        return static_cast<int>(v.GetUint64());
    return fallback;
}

// An int64, else an int, uint64 or uint widened or taken as is.
inline std::int64_t Int64Or(const Value& v, std::int64_t fallback)
{
    if (v.IsInt64())
        return v.GetInt64();
    if (v.IsInt())
        return v.GetInt();
    if (v.IsUint64())
        return static_cast<std::int64_t>(v.GetUint64());
    if (v.IsUint())
        return v.GetUint();
    return fallback;
}
} // namespace zeq::json
