// The count ruler in the header of a print-layout page: where the set ticks, subset ticks, count
// ticks, ellipsis dots, labels and the current-location marker go. The ruler shows at most 16
// counts around the page's location (the previous and next set on a set's first page, the counts
// around the subset on a later subset's page), shortening long sets with three dots. A halt subset
// gets a warning instead. Computed without a drawing context; DrillPanel draws the items.
#pragma once

#include <vector>

struct PrintCountRuler
{
    // The drill as the ruler sees it: each set's subset counts (sets from 1) and the page's
    // location.
    struct Input
    {
        std::vector<std::vector<int>> subsetCounts;
        int set = 1;
        int subset = 0;
        bool subsetIsHalt = false;
        // Pixels per count and the ruler's left end for a ruler of 16 counts.
        int tick = 4;
        int left = 0;
    };

    enum class Kind
    {
        HaltWarning,
        SetTick,
        SetLabel,
        SubsetTick,
        SubsetLabel,
        Marker,
        CountTick,
        // A dot; the second of a pair also draws a third dot halfway back to the first.
        FirstDot,
        SecondDot,
        // "N cts" under a subset (start to end) and under a set.
        SubsetLength,
        SetLength,
    };

    struct Item
    {
        Kind kind;
        int x = 0;
        // The span's start for lengths; the first dot's x for a second dot.
        int from = 0;
        int set = 0;
        int subset = 0;
        int counts = 0;
        // The label of the page's own subset.
        bool current = false;
    };

    static std::vector<Item> Layout(const Input& input);
};
