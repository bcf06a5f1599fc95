#include "platform/GlDriverPreload.h"

#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <link.h>

namespace gldriverpreload_detail
{
// The drivers' folder: the first of LIBGL_DRIVERS_PATH, as the driver loader reads it, or else the
// "dri" folder beside the vendor library.
std::string DriverFolder(void* vendor)
{
    if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths != nullptr && *paths != '\0')
    {
        const std::string list(paths);
        return list.substr(0, list.find(':'));
    }
    link_map* map = nullptr;
    if (dlinfo(vendor, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
        return std::string();
    const std::string path(map->l_name);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash) + "/dri";
}

// The toolkit reads the main window's bitmaps through image readers that it loads as libraries when
// it first meets their kinds. Loaded here, before the driver, they are in the process when the
// window is built; else the first bitmap of each kind would wait for the driver's loading to end.
void LoadImageReaders()
{
    for (const char* kind : {"gif", "ico", "bmp"})
        if (GdkPixbufLoader* reader = gdk_pixbuf_loader_new_with_type(kind, nullptr))
        {
            // A reader closed before any data reports an error, which is not asked for.
            gdk_pixbuf_loader_close(reader, nullptr);
            g_object_unref(reader);
        }
}

void LoadDriverLibraries()
{
    LoadImageReaders();
    // The vendor library as the GL dispatch library opens it.
    void* vendor = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (vendor == nullptr)
        return;
    const std::string folder = DriverFolder(vendor);
    if (folder.empty())
        return;
    // The drivers are one library under several names: the software one is always installed, and
    // loading it loads the file that any of the names opens later. The flags are the driver
    // loader's own.
    dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
}
} // namespace gldriverpreload_detail

namespace zeq::platform
{
GlDriverPreload::GlDriverPreload() : worker(&gldriverpreload_detail::LoadDriverLibraries) {}

GlDriverPreload::~GlDriverPreload()
{
    if (worker.joinable())
        worker.join();
}
} // namespace zeq::platform
