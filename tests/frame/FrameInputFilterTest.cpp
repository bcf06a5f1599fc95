// Which key presses end a held mouse gesture before they act: every key that can be a command, but
// not the modifiers themselves nor the letters the field view's tools read while a drag goes on.
#include <gtest/gtest.h>

#include <wx/defs.h>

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
} // namespace
