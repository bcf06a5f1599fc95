#include <gtest/gtest.h>
#include <wx/defs.h>

#include "platform/KeyState.h"

TEST(KeyStateTest, LettersAreTrackedFromEventsWhateverTheirCase)
{
    zeq::keystate::ReleaseAll();
    EXPECT_FALSE(zeq::keystate::IsKeyDown('Z'));
    zeq::keystate::KeyDown('z');
    EXPECT_TRUE(zeq::keystate::IsKeyDown('Z'));
    EXPECT_TRUE(zeq::keystate::IsKeyDown('z'));
    EXPECT_FALSE(zeq::keystate::IsKeyDown('A'));
    zeq::keystate::KeyDown('A');
    zeq::keystate::KeyUp('Z');
    EXPECT_FALSE(zeq::keystate::IsKeyDown('z'));
    EXPECT_TRUE(zeq::keystate::IsKeyDown('a'));
    zeq::keystate::ReleaseAll();
    EXPECT_FALSE(zeq::keystate::IsKeyDown('A'));
}

TEST(KeyStateTest, ModifiersWithoutDisplayAreNoneUnlessSet)
{
    EXPECT_EQ(zeq::keystate::GetModifiers(), wxMOD_NONE);
    EXPECT_FALSE(zeq::keystate::IsOnlyCtrlDown());

    zeq::keystate::SetModifiersOverride(wxMOD_CONTROL);
    EXPECT_TRUE(zeq::keystate::IsOnlyCtrlDown());
    EXPECT_FALSE(zeq::keystate::IsShiftDown());
    zeq::keystate::SetModifiersOverride(wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_FALSE(zeq::keystate::IsOnlyCtrlDown());
    EXPECT_TRUE(zeq::keystate::IsShiftDown());
    zeq::keystate::ClearModifiersOverride();
    EXPECT_EQ(zeq::keystate::GetModifiers(), wxMOD_NONE);
}
