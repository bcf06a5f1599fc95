// A marching band for drawing its figures in 3-D, shared by the figure benchmarks and tests: blocks
// of 25 performers (every eighth block a colour guard of "Sally" figures, the others "James"
// musicians) that move together set by set, each block by its own step (some hold), as a band's
// forms do; sets of eight counts at one tempo. The members of a block thus step alike, and a few
// poses serve the whole band at any count. The roster is emptied rather than made anew, since a
// field view keeps the roster it was made with.
#pragma once

#include <string>

#include <wx/string.h>

#include "support/SpreadDrill.h"

namespace zeq::test
{
inline void BuildMarchingBand(int sets, int performers, float tempo)
{
    PerformerListSingleton* roster = StartDrillOfSets(sets, tempo);
    // The blocks' moves over a set (field units): held, and steps of the three speed bands, in
    // several directions; a block goes out on one set and back on the next.
    static const float kMoves[][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.6f}, {-2.4f, 0.0f},
                                      {1.6f, -1.2f}, {0.0f, 0.0f}, {0.0f, -1.0f}, {2.4f, 0.0f}};
    constexpr int kBlockSide = 5;
    constexpr int kColumns = 8;
    constexpr float kSpacing = 0.45f;
    for (int i = 0; i < performers; ++i)
    {
        const int block = i / (kBlockSide * kBlockSide);
        const int member = i % (kBlockSide * kBlockSide);
        const bool guard = block % 8 == 7;
        auto performer = roster->CreatePerformer(0.0f, 0.0f, guard ? wxS("Sally") : wxS("James"));
        performer->SetTag((guard ? std::string("G") : std::string("B")) + std::to_string(i + 1));
        const float x0 = static_cast<float>(block % kColumns) * 5.0f - 19.0f +
                         static_cast<float>(member % kBlockSide) * kSpacing;
        const float y0 = static_cast<float>(block / kColumns % 5) * 3.2f - 8.0f +
                         static_cast<float>(member / kBlockSide) * kSpacing;
        const float* move = kMoves[block % 8];
        for (int s = 1; s <= sets; ++s)
        {
            const float out = s % 2 == 0 ? 1.0f : 0.0f;
            performer->SetPositionFromVector(VECTOR3(x0 + out * move[0], y0 + out * move[1], 0.0f), s, 0);
        }
    }
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
}
} // namespace zeq::test
