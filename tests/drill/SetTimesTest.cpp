// The music set times: the edits the timeline forwards and the set list makes when sets change.
#include <vector>

#include <gtest/gtest.h>

#include "drill/SetTimes.h"
#include "support/TestSupport.h"

namespace set_times_test
{
using Times = std::vector<int>;

// InsertSetTime leaves the list alone while music tempo is off, so lists meant for editing are
// built with it on.
SetTimes InForce(Times times)
{
    SetTimes list;
    list.SetSetTimes(std::move(times));
    list.SetUseMusicTempo(true);
    return list;
}

// The new time lies one interval before the old first: for 2000 and 5000 the interval is 3000,
// giving 2000 - 3000 = -1000, and negative results are kept. A lone time uses an interval of 5000,
// and an empty list gets 0.
TEST(SetTimes, PrependRepeatsTheFirstInterval)
{
    const struct
    {
        Times before;
        Times after;
    } cases[] = {
        {{}, {0}},
        {{2000}, {-3000, 2000}},
        {{2000, 5000}, {-1000, 2000, 5000}},
    };
    for (const auto& c : cases)
    {
        SetTimes list;
        list.SetSetTimes(c.before);
        list.PrependSetTime();
        EXPECT_EQ(list.GetSetTimes(), c.after);
    }
}

// Set numbers count from 1. Set 2 stands at 5000, so 7000 goes in unchanged, while 3000 is too
// early and becomes 5000 + 100 = 5100. A number past the end works from the last time, 9000 + 100
// = 9100.
TEST(SetTimes, InsertNeverLandsAtOrBeforeTheSetsOwnTime)
{
    const struct
    {
        int set;
        int ms;
        Times after;
    } cases[] = {
        {2, 3000, {1000, 5000, 5100, 9000}},
        {2, 7000, {1000, 5000, 7000, 9000}},
        {0, 500, {500, 1000, 5000, 9000}},
        {3, 9500, {1000, 5000, 9000, 9500}},
        {7, 2000, {1000, 5000, 9000, 9100}},
    };
    for (const auto& c : cases)
    {
        SetTimes list = InForce({1000, 5000, 9000});
        list.InsertSetTime(c.set, c.ms);
        EXPECT_EQ(list.GetSetTimes(), c.after) << c.set << ", " << c.ms;
    }

    zeq::test::LogCapture log;
    // Music tempo is never switched on for this list, so the insert must change nothing and log
    // the reason.
    SetTimes tempoTiming;
    tempoTiming.SetSetTimes({1000, 5000});
    tempoTiming.InsertSetTime(1, 3000);
    EXPECT_EQ(tempoTiming.GetSetTimes(), (Times{1000, 5000}));
    EXPECT_TRUE(log.Contains("PanelTimeline::InsertSetTime Not using music tempo."));
}

TEST(SetTimes, SetReplacesOrAppendsAndRemoveErases)
{
    SetTimes list = InForce({1000, 5000});
    EXPECT_TRUE(list.SetSetTime(2, 6000));
    // With two times in the list, 3 is one past the end and appends. Later 5 would leave a gap and
    // is refused, as is 0.
    EXPECT_TRUE(list.SetSetTime(3, 9000));
    EXPECT_FALSE(list.SetSetTime(5, 1));
    EXPECT_FALSE(list.SetSetTime(0, 1));
    EXPECT_EQ(list.GetSetTimes(), (Times{1000, 6000, 9000}));

    EXPECT_TRUE(list.RemoveSetTime(1));
    EXPECT_FALSE(list.RemoveSetTime(3));
    EXPECT_EQ(list.GetSetTimes(), (Times{6000, 9000}));
    EXPECT_TRUE(list.IsUsingMusicTempo());
    EXPECT_TRUE(list.RemoveSetTime(1));
    EXPECT_TRUE(list.RemoveSetTime(1));
    EXPECT_FALSE(list.IsUsingMusicTempo()) << "an empty list returns to tempo timing";
}
} // namespace set_times_test
