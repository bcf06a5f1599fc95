// The end-to-end tests' hands and eyes on an X desktop: pointer moves, clicks, drags, wheel
// notches, keys and typed text sent through the XTest extension (the server treats them as a real
// user's input, so the window manager's focus and stacking apply), the window manager's client list,
// and pictures of windows read back from the server.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

typedef struct _XDisplay Display;

namespace e2e
{
struct Rect
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int CentreX() const { return x + w / 2; }
    int CentreY() const { return y + h / 2; }
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const Rect&) const = default;
};

struct Colour
{
    int r = 0;
    int g = 0;
    int b = 0;
};

// A picture of a window or a part of the screen, 8-bit RGB, rows from the top.
class Image
{
public:
    Image() = default;
    Image(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width) * height * 3) {}
    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    Colour At(int x, int y) const;
    void Set(int x, int y, Colour c);
    // Pixels within the tolerance (on every channel) of the colour, inside the rectangle (the whole
    // picture when empty).
    int CountNear(Colour c, int tolerance, Rect area = {}) const;
    int CountWhere(const std::function<bool(Colour)>& test, Rect area = {}) const;
    // The bounding box of the pixels that pass the test (empty when none does).
    Rect BoundsWhere(const std::function<bool(Colour)>& test, Rect area = {}) const;
    // Pixels whose colours differ by more than the tolerance on some channel (pictures of one size).
    int CountDifferent(const Image& other, int tolerance) const;
    // Writes the picture as a binary PPM (for a person to look at a failure).
    bool SavePpm(const std::string& path) const;
    // Reads a binary PPM (8-bit, as pdftoppm writes it); an empty picture when it cannot.
    static Image LoadPpm(const std::string& path);

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// A top-level window of a client, as the window manager lists it.
struct ClientWindow
{
    unsigned long id = 0;
    std::string title;
    long pid = -1;
    Rect rect;
    bool viewable = false;
};

class Desktop
{
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool Ok() const { return display != nullptr; }
    Rect Screen() const;

    // ---- Input ----
    void MoveTo(int x, int y);
    void Press(int button = 1);
    void Release(int button = 1);
    void Click(int x, int y, int button = 1);
    void DoubleClick(int x, int y);
    // A press at the start, a move in steps, a release at the end, with the keys held (names as for
    // Key: "ctrl", "shift"). The release waits until the program has handled the moves, and the
    // keys until it has handled the release (SetInputHandled).
    void Drag(int x0, int y0, int x1, int y1, int button = 1, const std::vector<std::string>& held = {},
              int steps = 16);
    // Wheel notches at the point: positive away from the user (zoom in), negative towards.
    void Wheel(int x, int y, int notches);
    // A key combination such as "ctrl+shift+p", "Return", "alt+f", "Escape", "Tab".
    void Key(const std::string& combination);
    // A key combination whose last key is a symbol that the desktop's keyboard types only with Shift
    // ("ctrl+parenright"), pressed as on a keyboard that has it on a key of its own: a spare key
    // code is given the symbol for the press, no Shift held.
    void KeyOfItsOwn(const std::string& combination);
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    // Whether Num Lock is on (the keypad's keys type digits).
    bool NumLockOn();
    // Num Lock on or off, whatever it was: its key is pressed only when the X keyboard's state
    // differs, and this returns once the state is the one asked for.
    void SetNumLock(bool on);
    // Types the text character by character (ASCII).
    void Type(const std::string& text);
    // Waits until the server has handled everything sent.
    void Sync();
    // How to wait until the program under test has handled the input sent so far (the program's own
    // sign that it is idle); without it, the gestures that wait for that go on at once.
    void SetInputHandled(std::function<void()> wait) { inputHandled = std::move(wait); }
    void WaitUntilHandled() const;
    // The text selected now (the primary selection, as a middle click would paste it); empty when
    // nothing is selected or its owner does not answer within the timeout.
    std::string SelectedText(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The desktop's bells rung since it was opened (the X keyboard extension's bell notices, which
    // a program's beep makes), once the server has handled everything sent before the call.
    int BellsRung();

    // ---- Windows ----
    std::vector<ClientWindow> Clients() const;
    // The viewable client whose title matches exactly (and of the process, when pid > 0); the one
    // on top when several do; id 0 when none.
    ClientWindow FindClient(const std::string& title, long pid = -1) const;
    // The viewable pop-up windows (menus, tooltips: windows the window manager does not manage),
    // in stacking order, the top last.
    std::vector<Rect> Popups() const;
    // The client that has the input focus (id 0 when none of them has it).
    ClientWindow Focused() const;
    // Asks the window to close as the window manager's close button does.
    void CloseWindow(unsigned long id);
    // Asks the window manager to size and place a client (its frame's contents).
    void MoveResize(unsigned long id, Rect rect);
    void SetMaximized(unsigned long id, bool maximized);
    void Activate(unsigned long id);

    // ---- Pictures ----
    Image Capture(unsigned long id) const;
    // The screen rectangle as the user sees it: each viewable client's own picture, then each
    // pop-up's (menus), laid over the root in stacking order (windows of another depth read back
    // from the root come out black).
    Image CaptureScreen(Rect area = {}) const;

private:
    void prv_KeyByName(const std::string& name, bool down);
    // The viewable pop-up windows with their places, in stacking order.
    std::vector<std::pair<unsigned long, Rect>> prv_PopupWindows() const;
    Display* display = nullptr;
    // A connection of its own for the bell notices, so that no other wait for events reads them.
    Display* bellDisplay = nullptr;
    int xkbEventBase = 0;
    int bells = 0;
    std::function<void()> inputHandled;
};

// Waits for the condition with a bound; the condition is tried every 20 ms.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
} // namespace e2e
