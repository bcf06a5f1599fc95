// The large drill of the playback and editing benchmarks: sets of the given counts at tempo 160
// (375 ms a count), current at set 1, and a fresh roster of performers each standing at its own
// place in every set, set by set across the field. Each benchmark adds its own count events.
#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"

namespace bench
{
inline std::vector<std::shared_ptr<Performer>> BuildLargeDrill(int performers, int sets, int counts)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->ClearSetList();
    for (int s = 0; s < sets; ++s)
        setList->AddNewSet(counts, -1, false, true);
    for (int s = 1; s <= sets; ++s)
        setList->GetDrillSetAt(s)->SetTempo(160.0f);
    setList->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton::DestroyInstance();
    PerformerListSingleton* roster = GetPLS();
    std::vector<std::shared_ptr<Performer>> made;
    made.reserve(static_cast<size_t>(performers));
    for (int i = 0; i < performers; ++i)
    {
        std::shared_ptr<Performer> performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
        for (int s = 1; s <= sets; ++s)
        {
            const float x = static_cast<float>((i * 7 + s * 13) % 100) * 0.1f - 5.0f;
            const float y = static_cast<float>((i * 11 + s * 5) % 60) * 0.1f - 3.0f;
            performer->SetPositionFromVector(VECTOR3(x, y, 0.0f), s, 0);
        }
        made.push_back(performer);
    }
    return made;
}
} // namespace bench
