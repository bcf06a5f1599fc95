// Which key presses end a held mouse gesture before they act: every key that can be a command, but
// not the modifiers themselves nor the letters the field view's tools read while a drag goes on;
// and which events the filter counts as presses for the bell of refused input.
#include <gtest/gtest.h>

#include <wx/defs.h>
#include <wx/event.h>

#include "foundation/RefusedInput.h"
#include "frame/FrameInputFilter.h"

namespace
{
TEST(FrameInputFilter, KeysThatEndAHeldGesture)
{
    const struct
    {
        int key;
        int modifiers;
        bool ends;
    } cases[] = {
        {'Z', wxMOD_CONTROL, true},               // Undo
        {'J', wxMOD_CONTROL, true},               // Drill > Delete
        {'H', wxMOD_CONTROL | wxMOD_SHIFT, true}, // a flip
        {'L', wxMOD_ALT, true},                   // Forms > Line
        {WXK_DELETE, wxMOD_NONE, true},
        {WXK_BACK, wxMOD_NONE, true},
        {WXK_RIGHT, wxMOD_NONE, true}, // a nudge
        {WXK_HOME, wxMOD_NONE, true},  // File > Wizard
        {WXK_F3, wxMOD_NONE, true},
        {WXK_SPACE, wxMOD_NONE, true},
        {WXK_ESCAPE, wxMOD_NONE, true},
        {'Z', wxMOD_NONE, false}, // the rotate handle's key, read while dragging
        {'S', wxMOD_SHIFT, false},
        {'5', wxMOD_NONE, false},
        {WXK_SHIFT, wxMOD_SHIFT, false},
        {WXK_CONTROL, wxMOD_CONTROL, false},
        {WXK_ALT, wxMOD_ALT, false},
        {WXK_NONE, wxMOD_NONE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameInputFilter::KeyEndsGesture(c.key, c.modifiers), c.ends) << c.key << " with " << c.modifiers;
}

// A refused key gives its sign; an item then chosen in a menu comes with no key or button press of
// its own, only the menu's opening before it: that opening makes its refusal a sign of its own. The
// key's command, or a command alone, does not.
TEST(FrameInputFilter, AMenuOpenedMakesItsChoiceAPressOfItsOwn)
{
    FrameInputFilter filter;
    wxEvtHandler handler;
    const unsigned long before = zeq::refused_input::SignsGiven();
    const auto signs = [&] { return zeq::refused_input::SignsGiven() - before; };
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = ']';
    key.SetControlDown(true);
    handler.ProcessEvent(key);
    zeq::refused_input::Refuse();
    EXPECT_EQ(signs(), 1u) << "the refused key";
    wxCommandEvent command(wxEVT_MENU, 100);
    handler.ProcessEvent(command);
    zeq::refused_input::Refuse();
    EXPECT_EQ(signs(), 1u) << "the key's own command";
    for (unsigned long click = 2; click <= 3; ++click)
    {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, nullptr);
        handler.ProcessEvent(open);
        wxCommandEvent chosen(wxEVT_MENU, 100);
        handler.ProcessEvent(chosen);
        zeq::refused_input::Refuse();
        zeq::refused_input::Refuse();
        EXPECT_EQ(signs(), click) << "the item chosen in the menu, time " << click - 1;
    }
    zeq::refused_input::AllKeysReleased();
}
} // namespace
