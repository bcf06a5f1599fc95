// Helpers shared by the form tests: identity snapping, archive and JSON round trips, outlines.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "forms/Form.h"
#include "forms/FormBlock.h"
#include "platform/Archive.h"

namespace form_test
{
// Field points go unsnapped while it lives.
struct IdentitySnap
{
    IdentitySnap() { Form::SetSnapFunction([](const VECTOR3& p) { return p; }); }
    ~IdentitySnap() { Form::SetSnapFunction(nullptr); }
};

inline std::string SaveToText(Form& form)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        form.SaveThisForm(*ar);
    }
    return out.str();
}

inline std::shared_ptr<Form> LoadFromText(const std::string& text)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    return Form::LoadThisForm(*ar);
}

inline std::string JsonText(const zeq::json::Value& v)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return buffer.GetString();
}

inline std::string EmitJson(Form& form)
{
    zeq::json::Document doc;
    zeq::json::Value value(rapidjson::kObjectType);
    form.EmitJsonRapid(value, doc.GetAllocator());
    return JsonText(value);
}

inline std::shared_ptr<Form> ImportJson(const std::string& text)
{
    zeq::json::Document doc;
    doc.Parse(text.c_str());
    EXPECT_FALSE(doc.HasParseError()) << text;
    return Form::ImportThisFormRapid(doc);
}

// A block drawn as the block tool draws one: from the press corner to the release corner.
inline std::shared_ptr<FormBlock> MakeBlock(float x0, float y0, float x1, float y1, float interval)
{
    auto block = std::make_shared<FormBlock>(interval);
    block->AddOutlineNode(VECTOR3(x0, y0, 0.0f));
    block->AddOutlineNode(VECTOR3(x0, y1, 0.0f));
    block->AddOutlineNode(VECTOR3(x1, y1, 0.0f));
    block->AddOutlineNode(VECTOR3(x1, y0, 0.0f));
    block->AddOutlineNode(VECTOR3(x0, y0, 0.0f));
    block->RecalculateAndFindDots();
    return block;
}
} // namespace form_test
