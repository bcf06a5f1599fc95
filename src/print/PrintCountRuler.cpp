#include "print/PrintCountRuler.h"

#include <algorithm>
#include <numeric>

namespace printcountruler
{
enum class Step
{
    Skip,
    Tick,
    FirstDot,
    SecondDot,
    Blank
};

int CountsOf(const PrintCountRuler::Input& input, int set)
{
    if (set < 1 || set > static_cast<int>(input.subsetCounts.size()))
        return 0;
    const std::vector<int>& counts = input.subsetCounts[static_cast<size_t>(set - 1)];
    return std::accumulate(counts.begin(), counts.end(), 0);
}
} // namespace printcountruler

std::vector<PrintCountRuler::Item> PrintCountRuler::Layout(const Input& input)
{
    using printcountruler::CountsOf;
    using printcountruler::Step;
    std::vector<Item> items;
    const int n = static_cast<int>(input.subsetCounts.size());
    const int S = input.set;
    const int sub = input.subset;
    if (n < 1 || S < 1 || S > n)
        return items;
    if (sub >= 1 && input.subsetIsHalt)
    {
        items.push_back({Kind::HaltWarning});
        return items;
    }

    std::vector<bool> start(static_cast<size_t>(n + 2), false);
    std::vector<bool> end(static_cast<size_t>(n + 2), false);
    int first = S;
    int last = S;
    int limit1 = 8;
    int shown = 0;
    int p = 0;
    const bool subsetPage = sub >= 1;
    if (subsetPage)
    {
        // The set after this one, when there is one: the ruler never reads past the last set.
        first = S;
        last = std::min(S + 1, n);
        const int c = CountsOf(input, S);
        if (c > 16)
        {
            const std::vector<int>& counts = input.subsetCounts[static_cast<size_t>(S - 1)];
            const int upTo = std::min(sub, static_cast<int>(counts.size()));
            p = std::accumulate(counts.begin(), counts.begin() + upTo, 0);
            start[static_cast<size_t>(S)] = p > 8;
            end[static_cast<size_t>(S)] = c - p > 8;
            shown = 16;
        }
        else
            shown = c;
    }
    else
    {
        first = S == 1 ? 1 : S - 1;
        last = S == n ? S : S + 1;
        if (last >= first + 2)
        {
            int c1 = CountsOf(input, first);
            int c2 = CountsOf(input, S);
            if (c1 > 8)
            {
                start[static_cast<size_t>(first)] = true;
                c1 = 8;
            }
            if (c2 > 8)
            {
                end[static_cast<size_t>(S)] = true;
                c2 = 8;
            }
            shown = c1 + c2;
        }
        else
        {
            const int c = CountsOf(input, first);
            if (c > 16)
            {
                if (S == 1)
                    end[static_cast<size_t>(first)] = true;
                else if (S == n)
                    start[static_cast<size_t>(first)] = true;
                limit1 = 16;
                shown = 16;
            }
            else
            {
                limit1 = c;
                shown = c;
            }
        }
    }
    if (n == 1)
        shown = 0;
    shown = std::min(shown, 16);

    int x = input.left + (16 - shown) * input.tick;
    for (int j = first; j <= last; ++j)
    {
        const std::vector<int>& counts = input.subsetCounts[static_cast<size_t>(j - 1)];
        const int setStart = x;
        items.push_back({Kind::SetTick, x, x, j});
        int i = 1;
        bool showPrev = true;
        int k = 0;
        int firstDotX = x;
        const int limit = j == first ? limit1 : 8;
        const int cj = CountsOf(input, j);
        // The last set shows only its tick and label, unless it is the page's own set.
        const bool onlyHead = j == last && !(subsetPage && j == S);
        for (int l = 0; l < static_cast<int>(counts.size()); ++l)
        {
            const int subStart = x;
            const bool current = j == S && l == sub;
            if (l == 0)
                items.push_back({Kind::SetLabel, setStart, setStart, j, 0});
            else if (showPrev)
            {
                items.push_back({Kind::SubsetTick, x, x, j, l});
                items.push_back({Kind::SubsetLabel, subStart, subStart, j, l, 0, current});
            }
            if (current)
                items.push_back({Kind::Marker, x, x, j, l});
            if (onlyHead)
                break;

            bool lastDrewTick = false;
            const int subsetCounts = counts[static_cast<size_t>(l)];
            for (int count = 0; count < subsetCounts; ++count)
            {
                Step step = Step::Tick;
                if (subsetPage)
                {
                    if (l < sub && start[static_cast<size_t>(S)])
                    {
                        if (i <= p - 8)
                            step = Step::Skip;
                        else if (i == p - 7)
                            step = Step::FirstDot;
                        else if (i == p - 6)
                            step = Step::SecondDot;
                    }
                    else if (l >= sub)
                    {
                        ++k;
                        if (end[static_cast<size_t>(S)])
                        {
                            if (k > 8)
                                step = Step::Skip;
                            else if (k == 6)
                                step = Step::FirstDot;
                            else if (k == 7)
                                step = Step::SecondDot;
                            else if (k == 8)
                                step = Step::Blank;
                        }
                    }
                }
                else if (start[static_cast<size_t>(j)])
                {
                    if (i <= cj - limit)
                        step = Step::Skip;
                    else if (i == cj - limit + 1)
                        step = Step::FirstDot;
                    else if (i == cj - limit + 2)
                        step = Step::SecondDot;
                }
                else if (end[static_cast<size_t>(j)])
                {
                    if (i > limit)
                        step = Step::Skip;
                    else if (i == limit - 2)
                        step = Step::FirstDot;
                    else if (i == limit - 1)
                        step = Step::SecondDot;
                    else if (i == limit)
                        step = Step::Blank;
                }
                if (step != Step::Skip)
                {
                    x += input.tick;
                    switch (step)
                    {
                    case Step::Tick:
                        items.push_back({Kind::CountTick, x, x, j, l});
                        break;
                    case Step::FirstDot:
                        firstDotX = x;
                        items.push_back({Kind::FirstDot, x, x, j, l});
                        break;
                    case Step::SecondDot:
                        items.push_back({Kind::SecondDot, x, firstDotX, j, l});
                        break;
                    default:
                        break;
                    }
                }
                lastDrewTick = step == Step::Tick;
                ++i;
            }
            if (counts.size() > 1 && subsetCounts >= 3 && (showPrev || lastDrewTick || l == sub - 1) &&
                !(start[static_cast<size_t>(S)] && l == 0 && (sub > 1 || S > j)))
                items.push_back({Kind::SubsetLength, x, subStart, j, l, subsetCounts});
            showPrev = lastDrewTick;
        }
        if (j < last)
            items.push_back({Kind::SetLength, x, setStart, j, 0, cj});
    }
    return items;
}
