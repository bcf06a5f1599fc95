// RapidJSON conveniences shared by every JSON reader and writer of the program.
#pragma once

#include <rapidjson/document.h>

namespace zeq::json
{
using Value = rapidjson::Value;
using Document = rapidjson::Document;
using Allocator = rapidjson::Document::AllocatorType;

// A number as the value types read it: a double, or an int that fits 32 bits; anything else is 0.
inline double NumberOrZero(const Value& v)
{
    if (v.IsDouble())
        return v.GetDouble();
    if (v.IsInt())
        return v.GetInt();
    return 0.0;
}
} // namespace zeq::json
