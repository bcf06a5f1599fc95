/*
 * Parses JSON text under a nesting limit, reads typed values out of the resulting tree and builds
 * new values for writing. ParseLimited scans the text with a handler that only counts depth, and
 * fills the document in a second pass once the scan succeeds. The Read functions write their
 * output only when the member exists and has the right type, so a caller can set defaults first
 * and read over them. Text functions convert through the codec, while the byte functions pass
 * strings on unchanged.
 */
#include "foundation/Json.h"

#include <functional>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include "platform/TextCodec.h"

namespace zeq::json
{
namespace
{
// Counts the nesting while a reader scans the text, and stops it past the limit.
struct JsonDepthCheck : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonDepthCheck>
{
    int depth = 0;
    int limit = 0;
    bool tooDeep = false;
    // Scalars and keys arrive here through the base class and leave the depth alone.
    bool Default() { return true; }
    bool StartObject() { return Enter(); }
    bool StartArray() { return Enter(); }
    bool EndObject(rapidjson::SizeType) { return Leave(); }
    bool EndArray(rapidjson::SizeType) { return Leave(); }
    bool Enter()
    {
        // With a limit of 2, [[1]] passes and [[[1]]] fails at the third bracket. Returning false
        // stops the reader at once, so no later bracket can reset tooDeep.
        tooDeep = ++depth > limit;
        return !tooDeep;
    }
    bool Leave()
    {
        --depth;
        return true;
    }
};
} // namespace

bool ParseLimited(const std::string& text, Document& document, int maxDepth, std::string& error)
{
    JsonDepthCheck check;
    check.limit = maxDepth;
    rapidjson::Reader reader;
    rapidjson::StringStream scan(text.c_str());
    // The iterative parser keeps its state in allocated memory instead of recursing, so nesting
    // does not use up the call stack.
    const rapidjson::ParseResult scanned = reader.Parse<rapidjson::kParseIterativeFlag>(scan, check);
    // A stop by the handler is also reported as a parse error, so depth is tested first to give
    // the more exact message.
    if (check.tooDeep)
    {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    if (scanned.IsError())
    {
        error = std::string(rapidjson::GetParseError_En(scanned.Code())) + " at offset " +
                std::to_string(scanned.Offset());
        return false;
    }
    // Until here document is untouched, so text that fails the scan leaves it as it was.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError())
    {
        error = rapidjson::GetParseError_En(document.GetParseError());
        return false;
    }
    return true;
}

const Value* Member(const Value& object, const char* key)
{
    // FindMember may be called on an object only. The pointer returned leads into object and must
    // not be kept once its members change.
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

const Value* StringMember(const Value& object, const char* key)
{
    const Value* member = Member(object, key);
    return member && member->IsString() ? member : nullptr;
}

const Value* ObjectMember(const Value& object, const char* key)
{
    const Value* member = Member(object, key);
    return member && member->IsObject() ? member : nullptr;
}

const Value* ArrayMember(const Value& object, const char* key)
{
    const Value* member = Member(object, key);
    return member && member->IsArray() ? member : nullptr;
}

namespace
{
// Sets out from the member named key when check passes on it; whether it did.
template <class Out, class Check, class Convert>
bool JsonReadMember(const Value& object, const char* key, Out& out, Check check, Convert convert)
{
    // std::invoke accepts both member functions of Value, such as IsBool, and free functions
    // taking a Value, such as JsonFloatOf. A missing member and one of the wrong type look the
    // same to the caller.
    const Value* member = Member(object, key);
    if (!member || !std::invoke(check, *member))
        return false;
    out = std::invoke(convert, *member);
    return true;
}

bool JsonIsDoubleOrInt(const Value& v)
{
    // Narrower than IsNumber: 3000000000 fits neither test, so ReadFloat refuses it while
    // ReadNumber accepts it.
    return v.IsDouble() || v.IsInt();
}

float JsonFloatOf(const Value& v)
{
    return static_cast<float>(NumberOrZero(v));
}
} // namespace

bool ReadBool(const Value& object, const char* key, bool& out)
{
    return JsonReadMember(object, key, out, &Value::IsBool, &Value::GetBool);
}

bool ReadInt(const Value& object, const char* key, int& out)
{
    // 5 is accepted; 5.0, which is stored as a double, and 3000000000 are refused.
    return JsonReadMember(object, key, out, &Value::IsInt, &Value::GetInt);
}

bool ReadNumber(const Value& object, const char* key, double& out)
{
    return JsonReadMember(object, key, out, &Value::IsNumber, &Value::GetDouble);
}

bool ReadFloat(const Value& object, const char* key, float& out)
{
    return JsonReadMember(object, key, out, JsonIsDoubleOrInt, JsonFloatOf);
}

bool ReadBytes(const Value& object, const char* key, std::string& out)
{
    return JsonReadMember(object, key, out, &Value::IsString, BytesOf);
}

bool ReadText(const Value& object, const char* key, wxString& out)
{
    return JsonReadMember(object, key, out, &Value::IsString, TextOf);
}

std::string BytesOf(const Value& string)
{
    // The explicit length keeps a null character inside the string from cutting it short.
    return std::string(string.GetString(), string.GetStringLength());
}

wxString TextOf(const Value& string)
{
    return zeq::codec::FromNarrow(std::string_view(string.GetString(), string.GetStringLength()));
}

std::vector<std::string> StringsOf(const Value& array)
{
    std::vector<std::string> strings;
    if (!array.IsArray())
        return strings;
    for (const Value& element : array.GetArray())
    {
        // Other elements are dropped, so positions can shift: ["a", 1, "b"] gives two strings.
        if (element.IsString())
            strings.push_back(BytesOf(element));
    }
    return strings;
}

Value BytesValue(std::string_view bytes, Allocator& allocator)
{
    // Given the allocator, Value copies the bytes; TextValue relies on this, since its converted
    // text is gone after the call.
    return Value(bytes.data(), static_cast<rapidjson::SizeType>(bytes.size()), allocator);
}

Value TextValue(const wxString& text, Allocator& allocator)
{
    return BytesValue(zeq::codec::ToNarrow(text), allocator);
}

Value StringsValue(const std::vector<std::string>& strings, Allocator& allocator)
{
    Value array(rapidjson::kArrayType);
    for (const std::string& text : strings)
        array.PushBack(BytesValue(text, allocator), allocator);
    return array;
}

void AddBytes(Value& object, const char* key, std::string_view bytes, Allocator& allocator)
{
    // The key is stored as a pointer, not copied, so it must outlive object, as a literal does.
    object.AddMember(rapidjson::StringRef(key), BytesValue(bytes, allocator), allocator);
}

void AddText(Value& object, const char* key, const wxString& text, Allocator& allocator)
{
    AddBytes(object, key, zeq::codec::ToNarrow(text), allocator);
}

void AddFloat(Value& object, const char* key, float value, Allocator& allocator)
{
    // Stored as a double even for whole values, and the widening is exact, so ReadFloat gets the
    // same float back.
    object.AddMember(rapidjson::StringRef(key), Value(static_cast<double>(value)), allocator);
}

double NumberOrZero(const Value& v)
{
    if (v.IsDouble())
        return v.GetDouble();
    if (v.IsInt())
        return v.GetInt();
    // Integers outside the range of int end here too: 3000000000 gives 0, where DoubleOr returns
    // it.
    return 0.0;
}

double DoubleOr(const Value& v, double fallback)
{
    if (v.IsDouble())
        return v.GetDouble();
    if (v.IsNumber())
        return v.IsInt64() ? static_cast<double>(v.GetInt64()) : v.GetDouble();
    return fallback;
}

int IntOr(const Value& v, int fallback)
{
    if (v.IsInt())
        return v.GetInt();
    // An integer too wide for int is cast, not replaced by the fallback: 4294967297 gives 1. The
    // fallback is for values not stored as integers, 5.0 included.
    if (v.IsInt64())
        return static_cast<int>(v.GetInt64());
    if (v.IsUint())
        return static_cast<int>(v.GetUint());
    if (v.IsUint64())
        return static_cast<int>(v.GetUint64());
    return fallback;
}

std::int64_t Int64Or(const Value& v, std::int64_t fallback)
{
    // Any integer that fits 64 signed bits passes this test, however small; larger unsigned ones
    // go on to the cast below.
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
