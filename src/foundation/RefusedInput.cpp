#include "foundation/RefusedInput.h"

#include <set>

#include "foundation/WindowServices.h"
#include "platform/KeyState.h"

namespace
{
struct RefusedInputState
{
    std::set<long> keysDown;
    // The press being handled has given the sign.
    bool signGiven = false;
    unsigned long signs = 0;
};

RefusedInputState& RefusedInput()
{
    static RefusedInputState state;
    return state;
}
} // namespace

namespace zeq::refused_input
{
void KeyPressed(int keyCode, unsigned rawKey)
{
    // An auto-repeat (no release came between) belongs to the press before it.
    if (RefusedInput().keysDown.insert(zeq::keystate::HeldKeyIdentity(keyCode, rawKey)).second)
        RefusedInput().signGiven = false;
}

void KeyReleased(int keyCode, unsigned rawKey)
{
    RefusedInput().keysDown.erase(zeq::keystate::HeldKeyIdentity(keyCode, rawKey));
}

void AllKeysReleased()
{
    RefusedInput().keysDown.clear();
}

void ButtonPressed()
{
    RefusedInput().signGiven = false;
}

void MenuOpened()
{
    ButtonPressed();
}

void Refuse()
{
    RefusedInputState& state = RefusedInput();
    if (state.signGiven)
        return;
    state.signGiven = true;
    ++state.signs;
    GetWindowServices().RingBell();
}

unsigned long SignsGiven()
{
    return RefusedInput().signs;
}
} // namespace zeq::refused_input
