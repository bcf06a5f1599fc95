/*
 * Makes the label of a grid line from its index and converts the numbering settings to and from
 * JSON. Letters depend on the index alone, while numbers also use the start, step and direction,
 * so those three are written and read for a numbers side only.
 */
#include "drill/CanvasGridNumberingSide.h"

#include <cstdlib>

wxString CanvasGridNumberingSide::GetTypeName() const
{
    return type == kLetters ? wxString("letters") : wxString("numbers");
}

wxString CanvasGridNumberingSide::GetLabel(long long index) const
{
    const long long n = std::llabs(index);
    if (type != kLetters)
    {
        // Wide arithmetic: a step read from a file may be any int.
        const long long step = std::llabs(n * static_cast<long long>(increment));
        // With start 10, increment 5 and a falling direction, index -3 gives a step of 15 and the
        // label -5.
        const long long value = static_cast<long long>(startingValue) + (ascending ? step : -step);
        return wxString::Format("%lld", value);
    }
    // Index n is the letter numeral of n + 1 in the A = 1 ... Z = 26 count: A ... Z, AA ... ZZ,
    // then AAA onwards.
    wxString letters;
    // The count has no zero digit, hence the subtraction of 1 before each division. Index 27
    // starts with 28, which puts down B and leaves 1, which puts A in front: AB.
    for (long long rest = n + 1; rest > 0; rest = (rest - 1) / 26)
        letters.Prepend(wxUniChar(static_cast<int>('A' + (rest - 1) % 26)));
    return letters;
}

void CanvasGridNumberingSide::LoadJson(const zeq::json::Value& value)
{
    if (!value.IsObject())
        return;
    const zeq::json::Value* nested = zeq::json::ObjectMember(value, "numbering");
    const zeq::json::Value& source = nested ? *nested : value;
    const zeq::json::Value* typeName = zeq::json::StringMember(source, "type");
    const bool letters = typeName && zeq::json::BytesOf(*typeName) == "letters";
    type = letters ? kLetters : kNumbers;
    // Set before the read, so that an earlier value does not survive a missing member.
    center = false;
    zeq::json::ReadBool(source, "center", center);
    if (letters)
        return;
    startingValue = 1;
    zeq::json::ReadInt(source, "startingValue", startingValue);
    increment = 1;
    zeq::json::ReadInt(source, "increment", increment);
    ascending = true;
    zeq::json::ReadBool(source, "ascending", ascending);
}

void CanvasGridNumberingSide::EmitJson(zeq::json::Value& target, zeq::json::Allocator& allocator) const
{
    // AddMember needs an object, so any other kind of value is replaced by an empty one.
    if (!target.IsObject())
        target.SetObject();
    zeq::json::Value side(rapidjson::kObjectType);
    zeq::json::AddText(side, "type", GetTypeName(), allocator);
    side.AddMember("center", center, allocator);
    if (type != kLetters)
    {
        side.AddMember("startingValue", startingValue, allocator);
        side.AddMember("increment", increment, allocator);
        side.AddMember("ascending", ascending, allocator);
    }
    target.AddMember("numbering", side, allocator);
}
