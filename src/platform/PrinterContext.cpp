#include "platform/PrinterContext.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>

namespace zeq::platform
{
wxPoint PaperCornerOf(const wxDC& dc)
{
    const wxDCImpl* impl = dc.GetImpl();
    auto* cairo = impl != nullptr ? static_cast<cairo_t*>(impl->GetCairoContext()) : nullptr;
    if (cairo == nullptr)
        return wxPoint(0, 0);
    // The surface's corner is the paper's; the context's own units are the toolkit's device units.
    double x = 0.0;
    double y = 0.0;
    cairo_device_to_user(cairo, &x, &y);
    return wxPoint(static_cast<int>(x < 0.0 ? x - 0.5 : x + 0.5), static_cast<int>(y < 0.0 ? y - 0.5 : y + 0.5));
}

void ProposeOutputFile(wxPrintData& data, const wxString& path)
{
    data.SetFilename(path);
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintSettings* settings = native != nullptr ? native->GetPrintConfig() : nullptr;
    if (settings == nullptr)
        return;
    const wxFileName file(path);
    // A file chosen in an earlier dialog is kept as the output's address, which comes before the
    // folder and name. The folder is a plain path, as the printer's default (the working folder) is.
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR, file.GetPath().utf8_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, file.GetName().utf8_str());
}
} // namespace zeq::platform
