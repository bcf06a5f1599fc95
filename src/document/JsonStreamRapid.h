// One-call write and parse of a whole JSON value over the toolkit's byte streams (files, zip
// entries). Both report every failure, exceptions included, as false, and show and log nothing.
// Parsing is iterative and nesting is capped, so no input can exhaust the stack.
#pragma once

#include <ostream>

#include <rapidjson/document.h>

class wxInputStream;
class wxOutputStream;

// Writes the value compact, or pretty with two-space indents; true when the stream took it all.
bool WriteJsonToStreamRapid(const rapidjson::Value& value, wxOutputStream& stream, bool pretty);
// The same onto a standard stream.
bool WriteJsonToStreamRapid(const rapidjson::Value& value, std::ostream& out, bool pretty);

// Parses the whole stream (one root value, whitespace around it only) into the document.
bool ParseJsonFromStreamRapid(rapidjson::Document& document, wxInputStream& stream);
