/*
 * Writes and reads six field colours as JSON and turns a colour into 8-bit channels. Both JSON
 * directions walk one table of keys and member pointers, so they cannot disagree on a name.
 */
#include "drill/CanvasColourSet.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace
{
struct CanvasColourSetMember
{
    const char* key;
    VECTOR4 CanvasColourSet::*colour;
};

// A new colour needs an entry here and, separately, a place in the archive's save and load.
constexpr CanvasColourSetMember kCanvasColourSetMembers[] = {
    {"canvasColor", &CanvasColourSet::canvasColor}, {"hashColor", &CanvasColourSet::hashColor},
    {"fieldNumbersColor", &CanvasColourSet::fieldNumbersColor}, {"majorColor", &CanvasColourSet::majorColor},
    {"minorColor", &CanvasColourSet::minorColor}, {"stepColor", &CanvasColourSet::stepColor},
};
} // namespace

void CanvasColourSet::EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    value.SetObject();
    for (const CanvasColourSetMember& member : kCanvasColourSetMembers)
    {
        zeq::json::Value colour;
        (this->*member.colour).EmitJsonRapid(colour, allocator);
        // StringRef does not copy the key, which is fine for these literals.
        value.AddMember(rapidjson::StringRef(member.key), colour, allocator);
    }
}

void CanvasColourSet::ImportJsonRapid(const zeq::json::Value& object)
{
    for (const CanvasColourSetMember& member : kCanvasColourSetMembers)
    {
        const zeq::json::Value* array = zeq::json::ArrayMember(object, member.key);
        if (array == nullptr)
            continue;
        // Read into a local first, so a rejected colour leaves the member whole.
        VECTOR4 colour;
        colour.ImportJsonRapid(*array);
        if (!std::all_of(colour.v, colour.v + 4, [](float c) { return std::isfinite(c); }))
        {
            ZLOG_WARNING("CanvasColourSet::ImportJsonRapid", "%s does not fit a colour; kept", member.key);
            continue;
        }
        this->*member.colour = colour;
    }
}

wxColour CanvasColourSet::ToColour(const VECTOR4& colour)
{
    auto channel = [](float c) {
        // NaN is caught first because clamp would pass it on to the cast. 0.5 gives 127 and 1.2
        // gives 255.
        const float clamped = std::isnan(c) ? 0.0f : std::clamp(c, 0.0f, 1.0f);
        return static_cast<unsigned char>(static_cast<int>(clamped * 255.0f));
    };
    return wxColour(channel(colour.v[0]), channel(colour.v[1]), channel(colour.v[2]), channel(colour.v[3]));
}
