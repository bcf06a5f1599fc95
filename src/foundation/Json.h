// RapidJSON conveniences shared by every JSON reader and writer of the program: finding members,
// reading them leniently, and turning text into JSON strings and back. Text is written as UTF-8
// and read as UTF-8, falling back to Windows-1252 for bytes that are not valid UTF-8 (the rule of
// the text codec), so every reader decodes alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>
#include <wx/string.h>

namespace zeq::json
{
using Value = rapidjson::Value;
using Document = rapidjson::Document;
using Allocator = rapidjson::Document::AllocatorType;

// ---- parsing untrusted text

// Parses text with the iterative parser after checking that no array or object nests deeper than
// maxDepth. False with a short English reason in error for text that is not JSON or too deep.
bool ParseLimited(const std::string& text, Document& document, int maxDepth, std::string& error);

// ---- members

// The member named key; null when value is not an object or has no such member.
const Value* Member(const Value& object, const char* key);
// The member when it is a string, an object or an array; null otherwise.
const Value* StringMember(const Value& object, const char* key);
const Value* ObjectMember(const Value& object, const char* key);
const Value* ArrayMember(const Value& object, const char* key);

// Each reader sets out and returns true when the member exists with its type; otherwise out is
// left as it was and the result is false.
bool ReadBool(const Value& object, const char* key, bool& out);
// A number stored as a 32-bit int.
bool ReadInt(const Value& object, const char* key, int& out);
// Any number, as a double.
bool ReadNumber(const Value& object, const char* key, double& out);
// A double or a 32-bit int (NumberOrZero's rule), as a float.
bool ReadFloat(const Value& object, const char* key, float& out);
// A string member's bytes, and its text decoded.
bool ReadBytes(const Value& object, const char* key, std::string& out);
bool ReadText(const Value& object, const char* key, wxString& out);

// ---- strings

// A string value's bytes and its decoded text.
std::string BytesOf(const Value& string);
wxString TextOf(const Value& string);
// The string elements of an array, as bytes; other elements and non-arrays give nothing.
std::vector<std::string> StringsOf(const Value& array);

// A JSON string of the bytes, and of the text encoded as UTF-8.
Value BytesValue(std::string_view bytes, Allocator& allocator);
Value TextValue(const wxString& text, Allocator& allocator);
// An array of strings.
Value StringsValue(const std::vector<std::string>& strings, Allocator& allocator);

// Adds key (a literal, not copied) with the value to an object.
void AddBytes(Value& object, const char* key, std::string_view bytes, Allocator& allocator);
void AddText(Value& object, const char* key, const wxString& text, Allocator& allocator);
void AddFloat(Value& object, const char* key, float value, Allocator& allocator);

// ---- lenient numbers: each takes a value and gives a default for anything that is not a number
// of the kinds it reads; none of them fails.

// A number as the value types read it: a double, or an int that fits 32 bits; anything else is 0.
double NumberOrZero(const Value& v);
// A double, else any other number converted to double.
double DoubleOr(const Value& v, double fallback);
// An int, else an int64, uint or uint64 cut to 32 bits.
int IntOr(const Value& v, int fallback);
// An int64, else an int, uint64 or uint widened or taken as is.
std::int64_t Int64Or(const Value& v, std::int64_t fallback);
} // namespace zeq::json
