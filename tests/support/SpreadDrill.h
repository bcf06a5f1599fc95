// A drill for drawing the field full of performers, shared by the frame benchmarks and the frame
// tests: sets of eight counts at one tempo and the performers spread over the field, every set
// placing each performer somewhere else, tagged as a band's sections are. The roster is emptied
// rather than made anew, since a field view keeps the roster it was made with.
#pragma once

#include <string>

#include <wx/string.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"

namespace zeq::test
{
// Sets of eight counts at one tempo, at set 1, and an emptied roster to fill.
inline PerformerListSingleton* StartDrillOfSets(int sets, float tempo)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->ClearSetList();
    for (int s = 0; s < sets; ++s)
        setList->AddNewSet(8, -1, false, true);
    for (int s = 1; s <= sets; ++s)
        setList->GetDrillSetAt(s)->SetTempo(tempo);
    setList->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->Reset();
    return roster;
}

inline void BuildSpreadDrill(int sets, int performers, float tempo)
{
    PerformerListSingleton* roster = StartDrillOfSets(sets, tempo);
    static const char kSections[] = "TBSCFGX";
    for (int i = 0; i < performers; ++i)
    {
        auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
        performer->SetTag(std::string(1, kSections[i % 7]) + std::to_string(i / 7 + 1));
        for (int s = 1; s <= sets; ++s)
        {
            const float x = static_cast<float>((i * 7 + s * 13) % 200) * 0.2f - 20.0f;
            const float y = static_cast<float>((i * 11 + s * 5) % 80) * 0.2f - 8.0f;
            performer->SetPositionFromVector(VECTOR3(x, y, 0.0f), s, 0);
        }
    }
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
}
} // namespace zeq::test
