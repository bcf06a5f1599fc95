// What the timeline targets do with a time model they have read: what opening a drill does with it.
#pragma once

#include <rapidjson/document.h>

#include "drill/DrillSetListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/Json.h"

namespace zeq::fuzz
{
// Puts the read set times in force, lays the drill out, asks every count's time and position and
// writes the model's JSON.
inline void UseTimeline(TimelineModel& model)
{
    model.ApplySetTimes();
    model.CalculateSetAndCount();
    const int sets = DrillSetListSingleton::Instance()->GetNumberOfSets();
    int set = 0, subset = 0, count = 0;
    for (int s = 0; s <= sets + 1; ++s)
        for (int c = 0; c <= 13; ++c)
            model.FindClosestCountPos(model.TimeToPosition(static_cast<double>(model.GetTimeOfCount(s, c))), &set,
                                      &subset, &count);
    zeq::json::Document doc;
    doc.SetObject();
    model.EmitJsonRapid(doc, doc.GetAllocator());
    model.Reset();
}
} // namespace zeq::fuzz
