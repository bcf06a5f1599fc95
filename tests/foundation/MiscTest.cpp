/*
 * Checks the angle conversions, the larger and smaller of two floats, the placing of text and its
 * shortening to a width. The text helpers are given FakeDC in place of a real drawing context: it
 * measures by fixed arithmetic and records what is drawn, and the tests look at the latest record.
 * Expected positions therefore follow from its numbers alone and need no display or font.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Misc.h"

namespace
{
// A fixed-width measurer: every character is charWidth wide, the line height 10 with descent 2.
struct FakeDC
{
    int charWidth = 7;
    struct Drawn
    {
        wxString text;
        wxPoint at;
        double angle;
    };
    // Grows with each drawing call and is not cleared between checks, so the latest call is at the
    // back.
    std::vector<Drawn> drawn;

    void GetTextExtent(const wxString& text, wxCoord* w, wxCoord* h, wxCoord* d) const
    {
        *w = static_cast<wxCoord>(text.length()) * charWidth;
        *h = 10;
        *d = 2;
    }
    void DrawText(const wxString& text, const wxPoint& at) { drawn.push_back({text, at, 0.0}); }
    void DrawRotatedText(const wxString& text, const wxPoint& at, double angle) { drawn.push_back({text, at, angle}); }
};
} // namespace

TEST(Misc, AnglesUseStoredConstants)
{
    EXPECT_DOUBLE_EQ(zeq::misc::DegToRad(180), 180 * 0.01745329251);
    // The stored constant is rounded: 180 degrees give 3.1415926518, about 1.8e-9 below pi. The
    // tolerance of 1e-10 is tight enough to notice if a more exact constant were used.
    EXPECT_NEAR(zeq::misc::DegToRad(180), 3.1415926518, 1e-10);
    EXPECT_NEAR(zeq::misc::RadToDeg(M_PI), 180.00000000005554, 1e-9);
    // The two constants are rounded separately, so converting there and back does not give exactly
    // 1.
    EXPECT_NEAR(zeq::misc::RadToDeg(zeq::misc::DegToRad(1.0)), 0.9999999994305997, 1e-15);
}

TEST(Misc, MaxMin)
{
    struct Case
    {
        float a, b, max, min;
    };
    const Case cases[] = {{3, 3, 3, 3}, {1, 2, 2, 1}, {5, -1, 5, -1}};
    for (const auto& c : cases)
    {
        float mx = 0, mn = 0;
        zeq::misc::MaxMin(c.a, c.b, &mx, &mn);
        EXPECT_EQ(mx, c.max);
        EXPECT_EQ(mn, c.min);
    }
    float mx = 0, mn = 0;
    // Every ordered comparison with NaN is false, so the result depends on how the comparison is
    // written. Here the second value becomes the maximum and the NaN the minimum.
    zeq::misc::MaxMin(NAN, 4, &mx, &mn);
    EXPECT_EQ(mx, 4);
    EXPECT_TRUE(std::isnan(mn));
}

TEST(Misc, TextPlacement)
{
    FakeDC dc;
    dc.charWidth = 7;
    zeq::misc::DrawTextCentred(dc, "a", wxPoint(10, 10), false);
    EXPECT_EQ(dc.drawn.back().at, wxPoint(7, 10)); // width 7 moves x by 3
    // Two characters are 14 wide, so x moves back by 7 to 3. The flag adds the height without the
    // descent, 10 - 2 = 8, which takes y from 10 to 18.
    zeq::misc::DrawTextCentred(dc, "ab", wxPoint(10, 10), true);
    EXPECT_EQ(dc.drawn.back().at, wxPoint(3, 18));
    zeq::misc::DrawTextAtBaseline(dc, "abc", wxPoint(5, 5), false);
    EXPECT_EQ(dc.drawn.back().at, wxPoint(5, 5));
    zeq::misc::DrawTextAtBaseline(dc, "abc", wxPoint(5, 5), true);
    EXPECT_EQ(dc.drawn.back().at, wxPoint(5, 13));

    struct Rot
    {
        double angle;
        int y;
    };
    // The shift of 8 changes sign only strictly between 175 and 185 degrees, where the text is
    // nearly upside down: 176 gives -8, while 175 and 185 still give 8. The x position is not
    // changed at any of these angles, not even at 90.
    const Rot rotations[] = {{175, 8}, {185, 8}, {180, -8}, {90, 8}, {176, -8}};
    for (const auto& r : rotations)
    {
        zeq::misc::DrawRotatedTextAtBaseline(dc, "x", wxPoint(4, 0), r.angle, true);
        EXPECT_EQ(dc.drawn.back().at, wxPoint(4, r.y)) << r.angle;
        EXPECT_EQ(dc.drawn.back().angle, r.angle);
    }
    // Without the flag nothing is shifted, even for text that is upside down.
    zeq::misc::DrawRotatedTextAtBaseline(dc, "x", wxPoint(4, 0), 180, false);
    EXPECT_EQ(dc.drawn.back().at, wxPoint(4, 0));
}

TEST(Misc, FitTextToWidth)
{
    FakeDC dc;
    dc.charWidth = 10;
    struct Case
    {
        const char* text;
        float width;
        const char* ellipsis;
        const char* expected;
    };
    // Each character is 10 wide and the ellipsis counts towards the width. At 65 six characters
    // fit, three of them dots, which leaves "hel". The first character is kept even if the result
    // is then too wide: "h..." takes 40 where 5 were allowed.
    const Case cases[] = {
        {"hello", 50, "...", "hello"},         // fits exactly
        {"hello", 49, "", "hell"},             // empty ellipsis: longest prefix
        {"hello world", 60, "...", "hel..."},  // 6 characters fit
        {"hello world", 65, "...", "hel..."},
        {"hello", 5, "...", "h..."},           // nothing fits: first character anyway
        {"", 0, "...", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zeq::misc::FitTextToWidth(dc, c.text, c.width, c.ellipsis), c.expected) << c.text << " " << c.width;
    // Never longer than the width allows, for every width.
    for (int w = 40; w <= 120; ++w)
    {
        const wxString fitted = zeq::misc::FitTextToWidth(dc, "abcdefghijkl", static_cast<float>(w), "..");
        // At width 120 all twelve characters fit and nothing is cut. Below that the result is
        // checked from both sides: at 57, "abc.." is 50 wide and one more character would make it
        // 60.
        if (fitted != "abcdefghijkl")
        {
            EXPECT_LE(static_cast<int>(fitted.length()) * 10, w);
            EXPECT_GT(static_cast<int>(fitted.length() + 1) * 10, w);
        }
    }
}
