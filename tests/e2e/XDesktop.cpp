/*
 * Drives an X11 desktop as a user would and reads back what it shows. Mouse and key input is faked
 * through the XTEST extension, window requests go as client messages to the root window for the
 * window manager, and pictures come back as RGB images that can be searched, compared and stored.
 * All of this shares one display connection; a second one only gathers bell events. Input calls
 * sync with the server and then pause, which shows that the server has taken the input, not that
 * the program has acted on it. For that a test polls with WaitFor, or supplies the inputHandled
 * callback that drags and remapped keys wait on.
 */
#include "e2e/XDesktop.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "support/AskToClose.h"
#include "support/XWindowProperty.h"

namespace e2e
{
namespace
{
// Input arrives faster than a person gives it; a short pause after each step lets the toolkit's
// motion compression and double-click timing see separate events.
void Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Xlib hands out format 32 items as longs, eight bytes each on a 64-bit system, so the bytes are
// divided by the size of a long and not by four. A property that is absent gives an empty list.
std::vector<unsigned long> WindowListProperty(Display* display, Window window, const char* name)
{
    const std::string bytes =
        zeq::test::WindowProperty(display, window, XInternAtom(display, name, False), AnyPropertyType, 32, 4096);
    std::vector<unsigned long> list(bytes.size() / sizeof(unsigned long));
    if (!list.empty())
        std::memcpy(list.data(), bytes.data(), list.size() * sizeof(unsigned long));
    return list;
}

std::string TitleOf(Display* display, Window window)
{
    std::string title = zeq::test::WindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                                  XInternAtom(display, "UTF8_STRING", False), 8);
    // Windows that set only the older WM_NAME are still found by title through this fallback; with
    // neither property the title stays empty.
    if (title.empty())
    {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr)
        {
            title = name;
            // XFetchName allocates the string, so it is freed once it has been copied.
            XFree(name);
        }
    }
    return title;
}

// Gives -1 for a window that names no process; such a window then fails a search in FindClient for
// a given process.
long PidOf(Display* display, Window window)
{
    const std::vector<unsigned long> values = WindowListProperty(display, window, "_NET_WM_PID");
    return values.empty() ? -1 : static_cast<long>(values.front());
}

// On failure the rectangle keeps its default values and viewable, where given, turns false, so a
// window that has just closed is not taken for one on the screen.
Rect AbsoluteRect(Display* display, Window window, bool* viewable)
{
    XWindowAttributes attributes;
    Rect rect;
    if (!XGetWindowAttributes(display, window, &attributes))
    {
        if (viewable != nullptr)
            *viewable = false;
        return rect;
    }
    Window child = 0;
    // The x and y among the attributes are relative to the parent, which is often a frame of the
    // window manager. Translating the window's own origin to the root gives screen coordinates in
    // either case.
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &rect.x, &rect.y, &child);
    rect.w = attributes.width;
    rect.h = attributes.height;
    if (viewable != nullptr)
        *viewable = attributes.map_state == IsViewable;
    return rect;
}

// Passes a request about a window to the window manager. It is flushed but not answered, so the
// effect comes some time after the return.
void SendClientMessage(Display* display, Window window, const char* type, long a, long b, long c, long d, long e)
{
    XEvent event;
    std::memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    event.xclient.data.l[3] = d;
    event.xclient.data.l[4] = e;
    // The event goes to the root window with the substructure masks because the window manager
    // listens there; sent to the window itself it would reach the program instead.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

// Counts the zero bits below a channel's mask: 0xff00 gives 8. The test for zero keeps an empty
// mask from looping forever.
int ChannelShift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Scales a channel of any width to 0..255, so pictures from screens of different depths compare
// alike. With mask 0xf800 the shift is 11 and the largest value 31; a stored 16 becomes 16 * 255 /
// 31 = 131.
int ChannelValue(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const int shift = ChannelShift(mask);
    const unsigned long bits = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<int>(value * 255 / bits);
}

// Copies pixel by pixel through XGetPixel, which takes care of the byte order and row padding of
// the server's picture. The caller still owns the XImage and destroys it.
Image FromXImage(XImage* picture)
{
    Image image(picture->width, picture->height);
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
        {
            const unsigned long pixel = XGetPixel(picture, x, y);
            image.Set(x, y,
                      {ChannelValue(pixel, picture->red_mask), ChannelValue(pixel, picture->green_mask),
                       ChannelValue(pixel, picture->blue_mask)});
        }
    return image;
}

// The key symbol and whether Shift gives it, for one ASCII character.
KeySym SymbolFor(char c)
{
    // XStringToKeysym knows punctuation by names such as "period", not by the character, hence
    // this table. A new punctuation character needs its own case here.
    switch (c)
    {
    case ' ':
        return XK_space;
    case '\n':
        return XK_Return;
    case '\t':
        return XK_Tab;
    case '.':
        return XK_period;
    case ',':
        return XK_comma;
    case '-':
        return XK_minus;
    case '_':
        return XK_underscore;
    case '/':
        return XK_slash;
    case ':':
        return XK_colon;
    case '(':
        return XK_parenleft;
    case ')':
        return XK_parenright;
    case '+':
        return XK_plus;
    case '=':
        return XK_equal;
    case '\'':
        return XK_apostrophe;
    default:
        break;
    }
    // Letters and digits are their own symbol names. A character that is no such name, as "!" is
    // not, ends as NoSymbol.
    const char name[2] = {c, 0};
    return XStringToKeysym(name);
}
} // namespace

// ---- Image ----

Colour Image::At(int x, int y) const
{
    // Reading outside the picture gives a default colour rather than failing.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    // Rows lie one after another, three bytes to a pixel: in a picture 10 wide, x 2 and y 1 start
    // at byte (10 + 2) * 3 = 36. The widening comes before the multiplication so that large
    // pictures do not overflow an int.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

void Image::Set(int x, int y, Colour c)
{
    // Writes outside the picture are dropped.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    // The casts keep the low eight bits only, so channels must already be within 0..255; 256 would
    // be stored as 0.
    pixels[i] = static_cast<std::uint8_t>(c.r);
    pixels[i + 1] = static_cast<std::uint8_t>(c.g);
    pixels[i + 2] = static_cast<std::uint8_t>(c.b);
}

int Image::CountWhere(const std::function<bool(Colour)>& test, Rect area) const
{
    // An empty area stands for the whole picture. A caller that computes an area must therefore
    // check it first, or an empty result counts everything.
    if (area.Empty())
        area = {0, 0, width, height};
    int count = 0;
    // The area is clipped to the picture: with x -5 and w 20 in a picture 100 wide, columns 0 to
    // 14 are tested.
    for (int y = std::max(0, area.y); y < std::min(height, area.y + area.h); ++y)
        for (int x = std::max(0, area.x); x < std::min(width, area.x + area.w); ++x)
            if (test(At(x, y)))
                ++count;
    return count;
}

// The tolerance holds for each channel by itself and is inclusive: a difference of exactly that
// much still counts as near.
int Image::CountNear(Colour c, int tolerance, Rect area) const
{
    return CountWhere(
        [&](Colour p)
        { return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance; },
        area);
}

Rect Image::BoundsWhere(const std::function<bool(Colour)>& test, Rect area) const
{
    if (area.Empty())
        area = {0, 0, width, height};
    // The bounds start inside out, so the first match sets all four of them, and an x1 still at -1
    // afterwards means that nothing matched.
    int x0 = width;
    int y0 = height;
    int x1 = -1;
    int y1 = -1;
    for (int y = std::max(0, area.y); y < std::min(height, area.y + area.h); ++y)
        for (int x = std::max(0, area.x); x < std::min(width, area.x + area.w); ++x)
            if (test(At(x, y)))
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return {};
    // Both ends belong to the box, hence the + 1: matches in columns 3 to 7 give a width of 5.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A pixel counts once when at least one of its channels differs by more than the tolerance.
int Image::CountDifferent(const Image& other, int tolerance) const
{
    // Pictures of different sizes have no matching pixels to compare, so all of this picture's
    // pixels count as different. The loop below relies on both buffers being equally long.
    if (other.width != width || other.height != height)
        return width * height;
    int count = 0;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
        if (std::abs(pixels[i] - other.pixels[i]) > tolerance || std::abs(pixels[i + 1] - other.pixels[i + 1]) > tolerance ||
            std::abs(pixels[i + 2] - other.pixels[i + 2]) > tolerance)
            ++count;
    return count;
}

bool Image::SavePpm(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    const bool ok = std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    // The file is closed first, whether or not the write succeeded, and a failing close counts as
    // a failure too, since buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && ok;
}

// Reads what SavePpm writes. An unreadable file, another format or missing pixel data all give an
// empty image, so callers test for Empty.
Image Image::LoadPpm(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return {};
    int w = 0;
    int h = 0;
    int maximum = 0;
    Image image;
    // The scan stops right behind the maximum, and fgetc takes the single whitespace that ends the
    // header; without it all pixels would shift by one byte. The size limits are checked before
    // the buffer is allocated from them.
    if (std::fscanf(file, "P6 %d %d %d", &w, &h, &maximum) == 3 && maximum == 255 && w > 0 && h > 0 &&
        w <= 20000 && h <= 20000 && std::fgetc(file) != EOF)
    {
        image = Image(w, h);
        // A file that ends early is rejected as a whole, not returned half filled.
        if (std::fread(image.pixels.data(), 1, image.pixels.size(), file) != image.pixels.size())
            image = Image();
    }
    std::fclose(file);
    return image;
}

// ---- Desktop ----

namespace
{
// Windows come and go while the desktop is walked (a message box closing between the listing and
// the reading of its title): a request about a window that has gone is no fault of the test.
int IgnoreGoneWindows(Display*, XErrorEvent* error)
{
    if (error->error_code != BadWindow && error->error_code != BadDrawable && error->error_code != BadMatch)
        std::fprintf(stderr, "e2e: X error %d of request %d\n", error->error_code, error->request_code);
    // Returning lets the failed call report its failure to its caller, while Xlib's default
    // handler would end the process. The value itself is ignored.
    return 0;
}
} // namespace

// Without a display, or without XTEST, display ends up null. Most methods use it unchecked, so the
// caller has to find this out before using the object.
Desktop::Desktop() : display(XOpenDisplay(nullptr))
{
    if (display != nullptr)
    {
        // The handler belongs to the whole process, not to this connection, so it also covers
        // other displays opened by the test.
        XSetErrorHandler(IgnoreGoneWindows);
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        {
            XCloseDisplay(display);
            display = nullptr;
        }
    }
    int opcode = 0;
    int error = 0;
    // These two go in as the version the program was built with and come back as the server's.
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    // Bells get a connection of their own, so their events do not pile up in the queue that
    // SelectedText searches.
    if (display != nullptr && (bellDisplay = XOpenDisplay(nullptr)) != nullptr)
    {
        if (XkbQueryExtension(bellDisplay, &opcode, &xkbEventBase, &error, &major, &minor))
            XkbSelectEvents(bellDisplay, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        // The server has taken the selection of bell events before the constructor returns, so a
        // bell rung right afterwards is counted.
        XSync(bellDisplay, False);
    }
}

Desktop::~Desktop()
{
    if (bellDisplay != nullptr)
        XCloseDisplay(bellDisplay);
    if (display != nullptr)
        XCloseDisplay(display);
}

// Gives the total since construction, not since the last call; a test compares the numbers before
// and after a step.
int Desktop::BellsRung()
{
    if (bellDisplay == nullptr)
        return 0;
    // The round trip brings in the events the server has already sent, so that XPending sees them.
    XSync(bellDisplay, False);
    while (XPending(bellDisplay) > 0)
    {
        XEvent event;
        XNextEvent(bellDisplay, &event);
        // XKB sends all its events under one type and tells them apart by xkb_type, so both are
        // checked.
        if (event.type == xkbEventBase + XkbEventCode &&
            reinterpret_cast<XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify)
            ++bells;
    }
    return bells;
}

bool Desktop::NumLockOn()
{
    Sync();
    XkbStateRec state {};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    // The modifier bit that Num Lock sits on depends on the keyboard mapping, so it is looked up.
    // Where no modifier carries it the mask is 0 and the answer false.
    return (state.locked_mods & XkbKeysymToModifiers(display, XK_Num_Lock)) != 0;
}

Rect Desktop::Screen() const
{
    return {0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
}

void Desktop::Sync()
{
    // Waits until the server has processed all requests so far; False keeps the events that arrive
    // meanwhile in the queue.
    XSync(display, False);
}

// Asks the owner of the primary selection for its text as UTF-8. The owner writes it into a
// property of a window made just for this call. No answer in time, a refusal and an empty
// selection all give an empty string.
std::string Desktop::SelectedText(std::chrono::milliseconds timeout)
{
    const Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(display, "E2E_SELECTION", False);
    XConvertSelection(display, XA_PRIMARY, XInternAtom(display, "UTF8_STRING", False), property, requestor,
                      CurrentTime);
    XFlush(display);
    std::string text;
    XEvent event;
    // Only a notice for the requestor window is taken from the queue, so a late answer to an
    // earlier call is not mistaken for this one.
    const bool answered = WaitFor([&] { return XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event) != 0; },
                                  timeout);
    if (answered && event.xselection.property != None)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The length counts four-byte units, so up to 262144 bytes are read.
        if (XGetWindowProperty(display, requestor, property, 0, 1 << 16, True, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr)
        {
            // Text comes in 8-bit items. An owner that offers the text in pieces (INCR) answers
            // with format 32, which leaves the result empty.
            if (format == 8)
                text.assign(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
    }
    XDestroyWindow(display, requestor);
    XFlush(display);
    return text;
}

void Desktop::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    Sync();
    Pause(15);
}

void Desktop::Press(int button)
{
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
    Sync();
    Pause(30);
}

void Desktop::Release(int button)
{
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    Sync();
    Pause(30);
}

void Desktop::Click(int x, int y, int button)
{
    MoveTo(x, y);
    Press(button);
    Release(button);
    // Two clicks in a row are two clicks, not a double click.
    Pause(400);
}

void Desktop::DoubleClick(int x, int y)
{
    MoveTo(x, y);
    // The toolkit tells a double click by the server's time between the two presses: they go to
    // the server in one batch, as a loaded machine could stretch separate requests past the limit.
    for (int click = 0; click < 2; ++click)
    {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    Sync();
    Pause(400);
}

// The held keys go down at the starting point before the button does, so the program sees them
// with the press already.
void Desktop::Drag(int x0, int y0, int x1, int y1, int button, const std::vector<std::string>& held, int steps)
{
    MoveTo(x0, y0);
    for (const std::string& key : held)
        KeyDown(key);
    Press(button);
    // At least one step keeps the division below from dividing by zero.
    steps = std::max(1, steps);
    // Multiplying before dividing makes the last step land exactly on the target: from 100 to 200
    // in 4 steps gives 125, 150, 175 and 200.
    for (int i = 1; i <= steps; ++i)
        MoveTo(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    // The program has handled the moves before the button goes up, and the release before the keys
    // do: it reads held keys as it handles an event, whenever that is on a loaded machine.
    WaitUntilHandled();
    Release(button);
    if (!held.empty())
        WaitUntilHandled();
    for (auto key = held.rbegin(); key != held.rend(); ++key)
        KeyUp(*key);
}

// Does nothing when no callback is set; a drag then relies on the short pauses alone.
void Desktop::WaitUntilHandled() const
{
    if (inputHandled)
        inputHandled();
}

void Desktop::Wheel(int x, int y, int notches)
{
    MoveTo(x, y);
    // X reports the wheel as buttons, 4 for up and 5 for down: -3 notches are three clicks of
    // button 5. Zero only moves the pointer.
    const int button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i)
    {
        XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
        XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
        Sync();
        Pause(40);
    }
}

// The modifier names are accepted in any case, while longer names must be spelled as X does
// ("Return"). Shift is not added here: "A" presses the key that carries it, and a caller who needs
// Shift holds it.
void Desktop::prv_KeyByName(const std::string& name, bool down)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    KeySym symbol = NoSymbol;
    if (lower == "ctrl" || lower == "control")
        symbol = XK_Control_L;
    else if (lower == "shift")
        symbol = XK_Shift_L;
    else if (lower == "alt")
        symbol = XK_Alt_L;
    else if (lower == "super")
        symbol = XK_Super_L;
    else if (name.size() == 1)
        symbol = SymbolFor(name[0]);
    else
        symbol = XStringToKeysym(name.c_str());
    // An unknown name, or a symbol that no key carries, is passed over silently, on the press as
    // on the release, so no key is left down.
    if (symbol == NoSymbol)
        return;
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0)
        return;
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    Sync();
    Pause(15);
}

void Desktop::KeyDown(const std::string& name)
{
    prv_KeyByName(name, true);
}

void Desktop::KeyUp(const std::string& name)
{
    prv_KeyByName(name, false);
}

void Desktop::SetNumLock(bool on)
{
    // The key only toggles, so it is pressed just when the state differs. A keyboard without a Num
    // Lock modifier is left alone, as its state could never change.
    if (XkbKeysymToModifiers(display, XK_Num_Lock) == 0 || NumLockOn() == on)
        return;
    Key("Num_Lock");
    WaitFor([&] { return NumLockOn() == on; }, std::chrono::seconds(10));
}

// Presses the parts in order and releases them in reverse, so modifiers enclose the key. "ctrl++"
// splits into "ctrl" and "+": the second search finds a plus at its own start with nothing behind
// it, and takes it as the key.
void Desktop::Key(const std::string& combination)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= combination.size())
    {
        std::size_t plus = combination.find('+', start);
        // A "+" standing alone (or last) is the key itself.
        if (plus == start && plus + 1 >= combination.size())
            plus = std::string::npos;
        parts.push_back(combination.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    for (const std::string& part : parts)
        KeyDown(part);
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        KeyUp(*part);
    Pause(80);
}

// Puts the last symbol of the combination on an unused key code for one press, which works even
// when the keyboard has no key for it. The symbol must be given by its X name, since the character
// table is not consulted here.
void Desktop::KeyOfItsOwn(const std::string& combination)
{
    const std::size_t plus = combination.rfind('+');
    const std::string modifiers = plus == std::string::npos ? std::string() : combination.substr(0, plus);
    const std::string name = combination.substr(plus == std::string::npos ? 0 : plus + 1);
    const KeySym symbol = XStringToKeysym(name.c_str());
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    // The highest key code that carries no symbol.
    KeyCode spare = 0;
    // Each code owns perCode entries in a row: with first 8 and perCode 7, code 10 has entries 14
    // to 20. All of them must be empty for the code to be free.
    for (int code = last; map != nullptr && code >= first && spare == 0; --code)
        if (std::all_of(map + (code - first) * perCode, map + (code - first + 1) * perCode,
                        [](KeySym one) { return one == NoSymbol; }))
            spare = static_cast<KeyCode>(code);
    if (map != nullptr)
        XFree(map);
    // Checked after the map has been freed and before anything is changed, so giving up here
    // leaves the keyboard as it was.
    if (symbol == NoSymbol || spare == 0)
        return;
    KeySym given = symbol;
    // This changes the mapping for the whole server, not only for the program under test.
    XChangeKeyboardMapping(display, spare, 1, &given, 1);
    Sync();
    // The program reads the new mapping before the key: a key that comes first has no symbol.
    WaitUntilHandled();
    std::vector<std::string> held;
    // Splits "ctrl+shift" at 4, then takes the rest up to 10; start becomes 11 and the loop ends.
    // Without modifiers it does not run.
    for (std::size_t start = 0; start < modifiers.size();)
    {
        const std::size_t end = std::min(modifiers.find('+', start), modifiers.size());
        held.push_back(modifiers.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& key : held)
        KeyDown(key);
    // The code is pressed directly, since a lookup by symbol could return another key that carries
    // the same symbol.
    XTestFakeKeyEvent(display, spare, True, CurrentTime);
    XTestFakeKeyEvent(display, spare, False, CurrentTime);
    Sync();
    for (auto key = held.rbegin(); key != held.rend(); ++key)
        KeyUp(*key);
    // Emptying the code again lets the next call find it free.
    given = NoSymbol;
    XChangeKeyboardMapping(display, spare, 1, &given, 1);
    Sync();
    Pause(80);
}

void Desktop::Type(const std::string& text)
{
    for (const char c : text)
    {
        const KeySym symbol = SymbolFor(c);
        const KeyCode code = XKeysymToKeycode(display, symbol);
        // A character that no key carries is skipped, so the text can arrive shorter than given.
        if (code == 0)
            continue;
        // Shift when the character is the key's second symbol.
        const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol && XkbKeycodeToKeysym(display, code, 0, 1) == symbol;
        // On a US keyboard ":" is the second symbol of the semicolon key, so Shift is held around
        // it; ";" would be the first symbol and go without.
        if (shifted)
            prv_KeyByName("shift", true);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        Sync();
        if (shifted)
            prv_KeyByName("shift", false);
        Pause(25);
    }
}

// Relies on a window manager that keeps the stacking list, which runs from the bottom window to
// the top one. A window that closes during the walk stays in the result with viewable false.
std::vector<ClientWindow> Desktop::Clients() const
{
    std::vector<ClientWindow> clients;
    for (const unsigned long id : WindowListProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING"))
    {
        ClientWindow client;
        client.id = id;
        client.title = TitleOf(display, id);
        client.pid = PidOf(display, id);
        client.rect = AbsoluteRect(display, id, &client.viewable);
        clients.push_back(client);
    }
    return clients;
}

ClientWindow Desktop::FindClient(const std::string& title, long pid) const
{
    ClientWindow found;
    // The loop does not stop at the first match: as the list runs upwards, the last match is the
    // topmost window. The title must match exactly, and a pid of 0 or less accepts any process.
    for (const ClientWindow& client : Clients())
        if (client.viewable && client.title == title && (pid <= 0 || client.pid == pid))
            found = client;
    return found;
}

// Menus and the like bypass the window manager (override_redirect) and so are missing from the
// client list; they are looked for among the root's children, which the server lists from bottom
// to top.
std::vector<std::pair<unsigned long, Rect>> Desktop::prv_PopupWindows() const
{
    std::vector<std::pair<unsigned long, Rect>> popups;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return popups;
    for (unsigned i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        // The size test leaves out helper windows of a single pixel's width or height. As these
        // are children of the root, x and y are screen coordinates already.
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
            attributes.map_state == IsViewable && attributes.width > 1 && attributes.height > 1)
            popups.push_back({children[i], {attributes.x, attributes.y, attributes.width, attributes.height}});
    }
    if (children != nullptr)
        XFree(children);
    return popups;
}

std::vector<Rect> Desktop::Popups() const
{
    std::vector<Rect> popups;
    for (const auto& [id, rect] : prv_PopupWindows())
        popups.push_back(rect);
    return popups;
}

ClientWindow Desktop::Focused() const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const std::vector<ClientWindow> clients = Clients();
    // The focus may rest on a child of the client window: walk up to a listed client.
    while (focus != 0 && focus != PointerRoot && focus != DefaultRootWindow(display))
    {
        for (const ClientWindow& client : clients)
            if (client.id == focus)
                return client;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // The window may have closed since the focus was read; the result is then an empty client,
        // as when the focus rests on no listed window.
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            break;
        if (children != nullptr)
            XFree(children);
        focus = parent;
    }
    return {};
}

void Desktop::CloseWindow(unsigned long id)
{
    zeq::test::AskToClose(display, id);
    // Synced, not only flushed: once this returns the close waits in the program's queue, so what
    // a test sends it next (web answers, keys) cannot reach it first on a loaded machine.
    XSync(display, False);
}

void Desktop::MoveResize(unsigned long id, Rect rect)
{
    // Gravity from the request, x, y, width and height given, source: a pager (the user).
    const long flags = (1L << 8) | (1L << 9) | (1L << 10) | (1L << 11) | (2L << 12);
    XEvent event;
    std::memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(display, "_NET_MOVERESIZE_WINDOW", False);
    event.xclient.format = 32;
    // The low byte holds the gravity and the bits above it the flags: 0x2f00 with NorthWestGravity
    // (1) gives 0x2f01, so x and y mean the top left corner.
    event.xclient.data.l[0] = flags | NorthWestGravity;
    event.xclient.data.l[1] = rect.x;
    event.xclient.data.l[2] = rect.y;
    event.xclient.data.l[3] = rect.w;
    event.xclient.data.l[4] = rect.h;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // The request is only sent here; the window manager applies it later and may adjust it, so a
    // test waits for the new rectangle.
    XFlush(display);
}

void Desktop::SetMaximized(unsigned long id, bool maximized)
{
    const long horizontal = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    const long vertical = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    XEvent event;
    std::memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    // 1 adds the states and 0 removes them; naming both directions in one message changes them
    // together.
    event.xclient.data.l[0] = maximized ? 1 : 0;
    event.xclient.data.l[1] = horizontal;
    event.xclient.data.l[2] = vertical;
    // Marks the request as coming from a pager, that is, from the user, as the 2 in Activate does.
    event.xclient.data.l[3] = 2;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

void Desktop::Activate(unsigned long id)
{
    SendClientMessage(display, id, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0, 0, 0);
}

Image Desktop::Capture(unsigned long id) const
{
    XWindowAttributes attributes;
    // The server refuses to read a window that is not viewable, so this is checked first. The
    // window can still close before the next request, hence the second test for null.
    if (!XGetWindowAttributes(display, id, &attributes) || attributes.map_state != IsViewable)
        return {};
    XImage* picture = XGetImage(display, id, 0, 0, static_cast<unsigned>(attributes.width),
                                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (picture == nullptr)
        return {};
    Image image = FromXImage(picture);
    XDestroyImage(picture);
    return image;
}

// Starts from the root window's picture and paints each window over it from the bottom up, so the
// upper windows cover the lower ones as on the screen.
Image Desktop::CaptureScreen(Rect area) const
{
    const Rect screen = Screen();
    if (area.Empty())
        area = screen;
    // Serves as the background when the root cannot be read, for example when the area reaches
    // beyond the screen.
    Image image(area.w, area.h);
    XImage* root = XGetImage(display, DefaultRootWindow(display), area.x, area.y, static_cast<unsigned>(area.w),
                             static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
    if (root != nullptr)
    {
        image = FromXImage(root);
        XDestroyImage(root);
    }
    // The clients, then the pop-ups (menus) above them.
    std::vector<std::pair<unsigned long, Rect>> windows;
    for (const ClientWindow& client : Clients())
        if (client.viewable)
            windows.push_back({client.id, client.rect});
    for (const auto& popup : prv_PopupWindows())
        windows.push_back(popup);
    for (const auto& [id, rect] : windows)
    {
        // The part of the window inside the area: for an area at x 100, 200 wide, and a window at
        // 250, 100 wide, x runs from 250 to 299. That fills columns 150 to 199 of the picture from
        // the window's columns 0 to 49.
        const int x0 = std::max(area.x, rect.x);
        const int y0 = std::max(area.y, rect.y);
        const int x1 = std::min(area.x + area.w, rect.x + rect.w);
        const int y1 = std::min(area.y + area.h, rect.y + rect.h);
        if (x1 <= x0 || y1 <= y0)
            continue;
        const Image own = Capture(id);
        // A window that has closed meanwhile leaves what was painted below it.
        if (own.Empty())
            continue;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                image.Set(x - area.x, y - area.y, own.At(x - rect.x, y - rect.y));
    }
    return image;
}

// Tests the condition before the first sleep, so a condition that already holds costs no wait, and
// stops calling it once it has returned true. That matters for conditions that take something
// away, such as an event from a queue.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        // One last test after the time is up catches a condition that came true during the final
        // sleep, which can be long on a loaded machine.
        if (std::chrono::steady_clock::now() > end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
} // namespace e2e
