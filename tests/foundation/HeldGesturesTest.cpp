// The held gestures' registry and the sign given for refused input: what a command under a held
// gesture and a refused key rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/HeldGestures.h"
#include "foundation/RefusedInput.h"

namespace
{
// Ending every held gesture ends each once, the newest first, lets an ending release or end
// another's through it, and keeps a gesture that an ending begins.
TEST(HeldGestures, EndAllEndsEachOnceNewestFirstAndKeepsOneBegunMeanwhile)
{
    std::vector<std::string> ended;
    int a = 0, b = 0, c = 0, d = 0;
    zeq::gestures::Hold(&a, [&] {
        ended.push_back("a");
        zeq::gestures::Release(&a);
    });
    // b's ending ends a's too, as a window's own release would release both of its parts.
    zeq::gestures::Hold(&b, [&] {
        ended.push_back("b");
        zeq::gestures::Release(&a);
    });
    zeq::gestures::Hold(&c, [&] {
        ended.push_back("c");
        zeq::gestures::Hold(&d, [&] { ended.push_back("d"); });
    });
    // A second Hold replaces the first ending.
    zeq::gestures::Hold(&c, [&] {
        ended.push_back("c2");
        zeq::gestures::Hold(&d, [&] { ended.push_back("d"); });
    });
    EXPECT_TRUE(zeq::gestures::IsHeld(&a));
    EXPECT_TRUE(zeq::gestures::EndAll());
    EXPECT_EQ(ended, (std::vector<std::string> {"c2", "b", "a"}));
    EXPECT_TRUE(zeq::gestures::IsHeld(&d)) << "the gesture an ending began was dropped";
    EXPECT_FALSE(zeq::gestures::IsHeld(&a));
    zeq::gestures::Release(&d);
    EXPECT_FALSE(zeq::gestures::IsAnyHeld());
    EXPECT_FALSE(zeq::gestures::EndAll());
}

// A gesture held as a window's flag: the flag is set while the gesture is held, and the release
// (Finish) and an ending by a command leave it cleared and forgotten, the release saying whether the
// gesture was still live.
TEST(HeldGestures, AFlagsGestureEndsOnceByItsReleaseOrByACommand)
{
    bool live = false;
    int endings = 0;
    const auto end = [&] {
        ++endings;
        zeq::gestures::Finish(live);
    };
    zeq::gestures::Begin(live, end);
    EXPECT_TRUE(live);
    EXPECT_TRUE(zeq::gestures::IsHeld(&live));
    EXPECT_TRUE(zeq::gestures::Finish(live));
    EXPECT_FALSE(live);
    EXPECT_FALSE(zeq::gestures::IsAnyHeld());
    EXPECT_FALSE(zeq::gestures::Finish(live)) << "a second release found the gesture live";

    zeq::gestures::Begin(live, end);
    EXPECT_TRUE(zeq::gestures::EndAll());
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(live);
    EXPECT_FALSE(zeq::gestures::Finish(live)) << "the release after a command's ending found the gesture live";
    EXPECT_FALSE(zeq::gestures::IsAnyHeld());
}

// The bell for refused input rings once for each press of a key or a button: not again for the
// key's auto-repeats nor for a second handler refusing the same press.
TEST(RefusedInput, TheSignIsGivenOncePerPress)
{
    const unsigned long before = zeq::refused_input::SignsGiven();
    const auto signs = [&] { return zeq::refused_input::SignsGiven() - before; };
    zeq::refused_input::KeyPressed('V');
    zeq::refused_input::Refuse();
    zeq::refused_input::Refuse();
    EXPECT_EQ(signs(), 1u) << "two handlers refusing one press";
    for (int repeat = 0; repeat < 5; ++repeat)
    {
        zeq::refused_input::KeyPressed('V');
        zeq::refused_input::Refuse();
    }
    EXPECT_EQ(signs(), 1u) << "the key's auto-repeat";
    zeq::refused_input::KeyReleased('V');
    zeq::refused_input::KeyPressed('V');
    zeq::refused_input::Refuse();
    EXPECT_EQ(signs(), 2u) << "a second press";
    // Another key pressed while V is held is a press of its own.
    zeq::refused_input::KeyPressed(127);
    zeq::refused_input::Refuse();
    EXPECT_EQ(signs(), 3u);
    zeq::refused_input::ButtonPressed();
    zeq::refused_input::Refuse();
    EXPECT_EQ(signs(), 4u) << "a mouse button's press";
    // A key whose release the program never saw (the keyboard went to another program) is a new
    // press when it comes again.
    zeq::refused_input::AllKeysReleased();
    zeq::refused_input::KeyPressed('V');
    zeq::refused_input::Refuse();
    EXPECT_EQ(signs(), 5u);
    // A menu opened after the key's sign: the item chosen in it is a choice of its own, refused
    // once however many handlers refuse it, while the key is still held or after.
    zeq::refused_input::MenuOpened();
    zeq::refused_input::Refuse();
    zeq::refused_input::Refuse();
    EXPECT_EQ(signs(), 6u) << "a menu's item after a refused key";
    zeq::refused_input::KeyReleased('V');
    zeq::refused_input::MenuOpened();
    zeq::refused_input::Refuse();
    EXPECT_EQ(signs(), 7u) << "the item chosen again";
    zeq::refused_input::AllKeysReleased();
    // A key pressed with Shift ('+') and released after it ('='): its next press is a press of its
    // own, known by the physical key.
    zeq::refused_input::KeyPressed('+', 21);
    zeq::refused_input::Refuse();
    zeq::refused_input::KeyReleased('=', 21);
    zeq::refused_input::KeyPressed('+', 21);
    zeq::refused_input::Refuse();
    EXPECT_EQ(signs(), 9u) << "the second press of a key released as another code was taken for its repeat";
    zeq::refused_input::AllKeysReleased();
}
} // namespace
