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
        const long long value = static_cast<long long>(startingValue) + (ascending ? step : -step);
        return wxString::Format("%lld", value);
    }
    // Index n is the letter numeral of n + 1 in the A = 1 ... Z = 26 count: A ... Z, AA ... ZZ,
    // then AAA onwards.
    wxString letters;
    for (long long rest = n + 1; rest > 0; rest = (rest - 1) / 26)
        letters.Prepend(wxUniChar(static_cast<int>('A' + (rest - 1) % 26)));
    return letters;
}

void CanvasGridNumberingSide::LoadJson(const zeq::json::Value& value)
{
    const zeq::json::Value* source = nullptr;
    if (value.IsObject())
    {
        const auto nested = value.FindMember("numbering");
        source = nested != value.MemberEnd() && nested->value.IsObject() ? &nested->value : &value;
    }
    if (source == nullptr)
        return;
    const auto member = [source](const char* key) -> const zeq::json::Value* {
        const auto it = source->FindMember(key);
        return it == source->MemberEnd() ? nullptr : &it->value;
    };
    const zeq::json::Value* typeValue = member("type");
    const bool letters = typeValue && typeValue->IsString() && std::string(typeValue->GetString()) == "letters";
    type = letters ? kLetters : kNumbers;
    const zeq::json::Value* centerValue = member("center");
    center = centerValue && centerValue->IsBool() ? centerValue->GetBool() : false;
    if (letters)
        return;
    const zeq::json::Value* start = member("startingValue");
    startingValue = start && start->IsInt() ? start->GetInt() : 1;
    const zeq::json::Value* step = member("increment");
    increment = step && step->IsInt() ? step->GetInt() : 1;
    const zeq::json::Value* rising = member("ascending");
    ascending = rising && rising->IsBool() ? rising->GetBool() : true;
}

void CanvasGridNumberingSide::EmitJson(zeq::json::Value& target, zeq::json::Allocator& allocator) const
{
    if (!target.IsObject())
        target.SetObject();
    zeq::json::Value side(rapidjson::kObjectType);
    side.AddMember("type", zeq::json::Value(GetTypeName().utf8_string().c_str(), allocator), allocator);
    side.AddMember("center", center, allocator);
    if (type != kLetters)
    {
        side.AddMember("startingValue", startingValue, allocator);
        side.AddMember("increment", increment, allocator);
        side.AddMember("ascending", ascending, allocator);
    }
    target.AddMember("numbering", side, allocator);
}
