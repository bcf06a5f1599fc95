#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/evtloop.h>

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

// While a mouse event is handled its modifiers count over the keyboard's; scopes nest, each giving
// back the one before, and an event loop opened inside the handler (a dialog's) reads the keyboard.
TEST(KeyStateTest, AnEventsModifiersCountWhileItIsHandled)
{
    using namespace zeq::keystate;
    SetModifiersOverride(wxMOD_CONTROL);
    {
        const EventModifiersScope plain(wxMOD_NONE);
        EXPECT_EQ(GetModifiers(), wxMOD_NONE);
        {
            const EventModifiersScope shifted(wxMOD_SHIFT);
            EXPECT_TRUE(IsShiftDown());
        }
        EXPECT_EQ(GetModifiers(), wxMOD_NONE);
        wxGUIEventLoop dialogs;
        const wxEventLoopActivator inside(&dialogs);
        EXPECT_TRUE(IsOnlyCtrlDown()) << "a loop opened by the handler read the event's modifiers";
    }
    EXPECT_TRUE(IsOnlyCtrlDown());
    ClearModifiersOverride();
}
