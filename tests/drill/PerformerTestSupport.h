// Shared set-up of the performer tests: a fresh set list of given counts and performers placed at
// a dot per set (each set's motion a straight move to the next set's dot).
#pragma once

#include "platform/Archive.h"

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CountControl.h"
#include "ensemble/EventState.h"
#include "ensemble/MotionControl.h"
#include "support/DrillBuilder.h"

namespace zeq::test
{
// Empties the set list and appends one set per entry with that many counts; current set 1, count 0.
inline DrillSetListSingleton* ResetSetList(const std::vector<int>& counts)
{
    DrillBuilder drill;
    for (int c : counts)
        drill.Sets(1, c);
    return drill.Build();
}

// A performer with one set per dot.
inline std::shared_ptr<Performer> MakePerformer(const std::vector<VECTOR3>& dots, const std::string& id = "1")
{
    auto performer = std::make_shared<Performer>();
    performer->SetName(id);
    for (size_t i = 0; i < dots.size(); ++i)
        performer->SetPositionFromVector(dots[i], static_cast<int>(i) + 1, 0);
    return performer;
}

inline std::string PerformerJsonText(const zeq::json::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

inline zeq::json::Document ParsePerformerJson(const std::string& text)
{
    zeq::json::Document doc;
    doc.Parse(text.c_str());
    return doc;
}

inline std::vector<int> MotionSubsets(const PerformerSetData& data)
{
    std::vector<int> subsets;
    for (const auto& mo : data.GetMotionControl()->GetMotionObjects())
        subsets.push_back(mo->GetSubset());
    return subsets;
}

inline std::vector<int> EntrySubsets(const PerformerSetData& data)
{
    std::vector<int> subsets;
    for (const auto& entry : data.GetSubsets())
        subsets.push_back(entry.GetSubset());
    return subsets;
}

inline bool SamePoint(const VECTOR3& a, const VECTOR3& b, float tolerance = 1e-4f)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a.v[i] - b.v[i]) > tolerance)
            return false;
    return true;
}

// The state of a performer as text, every event of the current and the next state with it.
inline std::string StatesOf(Performer& performer)
{
    rapidjson::Document json(rapidjson::kObjectType);
    zeq::json::Value current(rapidjson::kObjectType);
    zeq::json::Value next(rapidjson::kObjectType);
    performer.GetCurrentState().EmitJson(current, json.GetAllocator());
    performer.GetNextState().EmitJson(next, json.GetAllocator());
    json.AddMember("current", current, json.GetAllocator());
    json.AddMember("next", next, json.GetAllocator());
    return PerformerJsonText(json);
}
} // namespace zeq::test
