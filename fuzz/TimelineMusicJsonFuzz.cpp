// The "music" object of a drill's JSON, in "productionData" or at the root, read into a time model
// as a drill is read, then laid out, queried and written back.
#include "FuzzTarget.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "TimelineFuzzSupport.h"
#include "ensemble/TimelineModel.h"
#include "platform/ScriptedPromptService.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    ScriptedPromptService prompts;
    TimelineModel model;
    FillSeedModel(model, true);
    std::vector<std::string> seeds;
    for (bool inProduction : {true, false})
    {
        zeq::json::Document doc;
        doc.SetObject();
        if (inProduction)
        {
            zeq::json::Value production(rapidjson::kObjectType);
            model.EmitJsonRapid(production, doc.GetAllocator());
            doc.AddMember("productionData", production, doc.GetAllocator());
        }
        else
            model.EmitJsonRapid(doc, doc.GetAllocator());
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        doc.Accept(writer);
        seeds.emplace_back(text.GetString(), text.GetSize());
    }
    return seeds;
}

void Read(const std::string& input)
{
    zeq::json::Document doc;
    doc.Parse(input.c_str(), input.size());
    if (doc.HasParseError())
        return;
    ResetDrill();
    ScriptedPromptService prompts;
    TimelineModel model;
    model.Reset();
    model.ImportJsonRapid(doc);
    UseTimeline(model);
}
} // namespace zeq::fuzz
