// Reads a property of an X window. Header only: the test programs that read them share no library.
#pragma once

#include <string>

#include <X11/Xlib.h>

namespace zeq::test
{
// The property's items as bytes, 32-bit items as longs (as Xlib hands them), when the window has
// the property in that type and in items of that size (0: any size); empty otherwise. At most
// `items` items are read.
inline std::string WindowProperty(Display* display, Window window, Atom property, Atom type, int itemBits = 0,
                                  long items = 1024)
{
    Atom got = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string bytes;
    if (XGetWindowProperty(display, window, property, 0, items, False, type, &got, &format, &count, &after,
                           &data) == Success &&
        data != nullptr)
    {
        if (itemBits == 0 || format == itemBits)
            bytes.assign(reinterpret_cast<char*>(data), format == 32 ? count * sizeof(long) : count);
        XFree(data);
    }
    return bytes;
}
} // namespace zeq::test
