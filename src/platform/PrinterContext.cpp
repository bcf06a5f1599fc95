#include "platform/PrinterContext.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/print.h>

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

// Emission hooks run for every emission of their signal, before its handlers (the toolkit's) and
// before the class's own handler of a signal run last, as "paginate" and "draw-page" are.
struct PrintWatchHooks
{
    enum Signal
    {
        kBegin,
        kPaginate,
        kDrawPage,
        kSignals
    };
    static_assert(sizeof(PrintWatch::hooks) / sizeof(PrintWatch::hooks[0]) == kSignals);

    static guint SignalOf(Signal signal)
    {
        // The class is made (and kept) before its signals can be looked up.
        static const gpointer printOperations = g_type_class_ref(GTK_TYPE_PRINT_OPERATION);
        static const guint ids[kSignals] = {g_signal_lookup("begin-print", GTK_TYPE_PRINT_OPERATION),
                                            g_signal_lookup("paginate", GTK_TYPE_PRINT_OPERATION),
                                            g_signal_lookup("draw-page", GTK_TYPE_PRINT_OPERATION)};
        (void)printOperations;
        return ids[signal];
    }

    static GtkPrintOperation* OperationOf(guint count, const GValue* values)
    {
        return count > 0 ? GTK_PRINT_OPERATION(g_value_get_object(&values[0])) : nullptr;
    }

    static gboolean Begin(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
    {
        auto* watch = static_cast<PrintWatch*>(data);
        if (watch->operation == nullptr)
            watch->operation = OperationOf(count, values);
        return TRUE;
    }

    // GTK lays the document out after "begin-print", whose handler (the toolkit's) set the page
    // count to the range's, and before it keeps the chosen pages below the count and draws them.
    static gboolean Paginate(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
    {
        auto* watch = static_cast<PrintWatch*>(data);
        GtkPrintOperation* operation = OperationOf(count, values);
        if (operation == nullptr || operation != watch->operation)
            return TRUE;
        int minPage = 0, maxPage = 0, pageFrom = 0, pageTo = 0;
        watch->printout.GetPageInfo(&minPage, &maxPage, &pageFrom, &pageTo);
        // The toolkit draws page minPage + n for GTK's page n.
        if (maxPage >= minPage)
            gtk_print_operation_set_n_pages(operation, maxPage - minPage + 1);
        return TRUE;
    }

    static gboolean DrawPage(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
    {
        auto* watch = static_cast<PrintWatch*>(data);
        if (OperationOf(count, values) == watch->operation)
            ++watch->pagesDrawn;
        return TRUE;
    }
};

PrintWatch::PrintWatch(wxPrintout& printout) : printout(printout)
{
    const GSignalEmissionHook hook[PrintWatchHooks::kSignals] = {PrintWatchHooks::Begin, PrintWatchHooks::Paginate,
                                                                 PrintWatchHooks::DrawPage};
    for (int signal = 0; signal < PrintWatchHooks::kSignals; ++signal)
        hooks[signal] = g_signal_add_emission_hook(
            PrintWatchHooks::SignalOf(static_cast<PrintWatchHooks::Signal>(signal)), 0, hook[signal], this, nullptr);
}

PrintWatch::~PrintWatch()
{
    for (int signal = 0; signal < PrintWatchHooks::kSignals; ++signal)
        g_signal_remove_emission_hook(PrintWatchHooks::SignalOf(static_cast<PrintWatchHooks::Signal>(signal)),
                                      hooks[signal]);
}
} // namespace zeq::platform
