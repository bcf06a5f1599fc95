// What the timeline targets do with a time model they have read: what opening a drill does with it.
#pragma once

#include <rapidjson/document.h>

#include "drill/DrillSetListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/Json.h"

namespace zeq::fuzz
{
// The seeds' model: three set times and a music start; with music, music timing in force and a
// music file that is not there, which the model keeps naming. Needs a prompt service that answers.
inline void FillSeedModel(TimelineModel& model, bool withMusic)
{
    model.Reset();
    model.SetSetTimes({1000, 5000, 9000});
    model.SetMusicStart(1500);
    model.SetUseMusicTempo(withMusic);
    if (withMusic)
        model.LoadMusicFile(wxS("/nonexistent/music/show.wav"));
}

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
