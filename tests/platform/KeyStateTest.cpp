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

// A held key is known by its physical key: its release clears it whatever code the release
// carries (a key pressed with Shift and released after it, a key whose symbol the keyboard's map
// took away meanwhile), and another key with the same code is another key.
TEST(KeyStateTest, AKeysReleaseClearsItWhateverCodeItCarries)
{
    using namespace zeq::keystate;
    ReleaseAll();
    const struct
    {
        int pressed;
        int released;
    } cases[] = {{'+', '='}, {'_', '-'}, {')', 0}, {'s', 'S'}};
    for (const auto& c : cases)
    {
        KeyDown(c.pressed, 21);
        EXPECT_TRUE(IsKeyDown(c.pressed)) << char(c.pressed);
        KeyUp(c.released, 21);
        EXPECT_FALSE(IsKeyDown(c.pressed)) << char(c.pressed) << " released as " << c.released << " stays held";
    }
    KeyDown('Z', 52);
    KeyDown('Z', 0);
    KeyUp('Z', 52);
    EXPECT_TRUE(IsKeyDown('Z')) << "a key of the same code still held";
    KeyUp('Z', 0);
    EXPECT_FALSE(IsKeyDown('Z'));
    ReleaseAll();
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
