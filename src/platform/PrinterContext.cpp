#include "platform/PrinterContext.h"

#include <algorithm>
#include <tuple>

#include <cairo.h>
#include <gtk/gtk.h>
#include <wx/arrstr.h>
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/print.h>
#include <wx/utils.h>
#include <wx/versioninfo.h>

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

bool ToolkitCountsRangedPrintsShort(int major, int minor, int micro)
{
    // Up to 3.2.2, the release Debian 12 ships.
    return std::make_tuple(major, minor, micro) <= std::make_tuple(3, 2, 2);
}

int RangeCountOfFaultyToolkit(const std::vector<PageSpan>& ranges, int minPage, int maxPage)
{
    // The toolkit's own arithmetic: a range ending before it starts is its first page, and a range
    // beyond the last page counts as the last page.
    int count = 0;
    for (PageSpan range : ranges)
    {
        range.last = std::max(range.last, range.first);
        range.first = std::max(range.first, minPage - 1);
        range.last = std::min(range.last, maxPage - 1);
        range.first = std::min(range.first, range.last);
        count += range.last - range.first + 1;
    }
    return count;
}

int PageCountForGtk(bool faultyToolkit, bool ranged, const std::vector<PageSpan>& ranges, int toolkitCount,
                    int minPage, int maxPage)
{
    const int whole = maxPage - minPage + 1;
    if (!faultyToolkit || !ranged || whole <= 0 || toolkitCount >= whole)
        return 0;
    return toolkitCount == RangeCountOfFaultyToolkit(ranges, minPage, maxPage) ? whole : 0;
}

bool AnyPageOf(const std::vector<PageSpan>& ranges, int minPage, int maxPage)
{
    // A range holds its first page (GTK gives no range ending before it starts, but one open at its
    // end, with a last page of -1).
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const PageSpan& range) { return range.first >= 0 && range.first <= maxPage - minPage; });
}

wxString RangesInOrder(const wxString& typed)
{
    const auto number = [](const wxString& text, unsigned long& value)
    { return !text.empty() && std::all_of(text.begin(), text.end(), wxIsdigit) && text.ToULong(&value); };
    wxArrayString parts = wxSplit(typed, ',', '\0');
    for (wxString& part : parts)
    {
        const int dash = part.Find('-');
        unsigned long first = 0;
        unsigned long last = 0;
        if (dash != wxNOT_FOUND && number(part.Left(dash).Strip(wxString::both), first) &&
            number(part.Mid(dash + 1).Strip(wxString::both), last) && last < first)
            part = wxString::Format("%lu-%lu", last, first);
    }
    return wxJoin(parts, ',', '\0');
}

// Emission hooks run for every emission of their signal, before its handlers (the toolkit's and
// GTK's own) and before the class's own handler of a signal run last, as "begin-print", "paginate",
// "draw-page" and a dialog's "response" are.
struct PrintWatchHooks
{
    enum Signal
    {
        kBegin,
        kPaginate,
        kDrawPage,
        kResponse,
        kSignals
    };
    static_assert(sizeof(PrintWatch::hooks) / sizeof(PrintWatch::hooks[0]) == kSignals);

    static guint SignalOf(Signal signal)
    {
        // The classes are made (and kept) before their signals can be looked up.
        static const gpointer printOperations = g_type_class_ref(GTK_TYPE_PRINT_OPERATION);
        static const gpointer dialogs = g_type_class_ref(GTK_TYPE_DIALOG);
        static const guint ids[kSignals] = {g_signal_lookup("begin-print", GTK_TYPE_PRINT_OPERATION),
                                            g_signal_lookup("paginate", GTK_TYPE_PRINT_OPERATION),
                                            g_signal_lookup("draw-page", GTK_TYPE_PRINT_OPERATION),
                                            g_signal_lookup("response", GTK_TYPE_DIALOG)};
        (void)printOperations;
        (void)dialogs;
        return ids[signal];
    }

    static GtkPrintOperation* OperationOf(guint count, const GValue* values)
    {
        return count > 0 ? GTK_PRINT_OPERATION(g_value_get_object(&values[0])) : nullptr;
    }

    // The pages chosen are read as the dialog left them in the settings, before the toolkit's handler
    // of "begin-print" runs.
    static gboolean Begin(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
    {
        auto* watch = static_cast<PrintWatch*>(data);
        GtkPrintOperation* operation = OperationOf(count, values);
        if (watch->operation != nullptr || operation == nullptr)
            return TRUE;
        watch->operation = g_object_ref(operation);
        GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation);
        watch->ranged = settings != nullptr && gtk_print_settings_get_print_pages(settings) == GTK_PRINT_PAGES_RANGES;
        if (watch->ranged)
        {
            gint ranges = 0;
            GtkPageRange* range = gtk_print_settings_get_page_ranges(settings, &ranges);
            for (gint i = 0; i < ranges; ++i)
                watch->chosen.push_back({range[i].start, range[i].end});
            g_free(range);
        }
        return TRUE;
    }

    // GTK lays the document out after "begin-print", whose handler (the toolkit's) set the page
    // count, and before it keeps the chosen pages below the count and draws them.
    static gboolean Paginate(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
    {
        auto* watch = static_cast<PrintWatch*>(data);
        GtkPrintOperation* operation = OperationOf(count, values);
        if (operation == nullptr || operation != watch->operation)
            return TRUE;
        static const bool faultyToolkit = []
        {
            const wxVersionInfo toolkit = wxGetLibraryVersionInfo();
            return ToolkitCountsRangedPrintsShort(toolkit.GetMajor(), toolkit.GetMinor(), toolkit.GetMicro());
        }();
        int minPage = 0, maxPage = 0, pageFrom = 0, pageTo = 0;
        watch->printout.GetPageInfo(&minPage, &maxPage, &pageFrom, &pageTo);
        gint toolkitCount = 0;
        g_object_get(operation, "n-pages", &toolkitCount, nullptr);
        const int pages = PageCountForGtk(faultyToolkit, watch->ranged, watch->chosen, toolkitCount, minPage, maxPage);
        if (pages > 0)
            gtk_print_operation_set_n_pages(operation, pages);
        return TRUE;
    }

    static gboolean DrawPage(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
    {
        auto* watch = static_cast<PrintWatch*>(data);
        if (OperationOf(count, values) == watch->operation)
            ++watch->pagesDrawn;
        return TRUE;
    }

    // The print dialog answered with Print: a range typed the wrong way round in its pages box is
    // turned round before GTK reads the box.
    static gboolean Response(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
    {
        const GType printDialogs = g_type_from_name("GtkPrintUnixDialog");
        if (count < 2 || printDialogs == 0 || g_value_get_int(&values[1]) != GTK_RESPONSE_OK)
            return TRUE;
        auto* dialog = static_cast<GObject*>(g_value_get_object(&values[0]));
        if (dialog == nullptr || !G_TYPE_CHECK_INSTANCE_TYPE(dialog, printDialogs))
            return TRUE;
        GObject* box = gtk_widget_get_template_child(GTK_WIDGET(dialog), printDialogs, "page_range_entry");
        if (box == nullptr || !GTK_IS_ENTRY(box))
            return TRUE;
        const wxString typed = wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(box)));
        const wxString ordered = RangesInOrder(typed);
        if (ordered != typed)
            gtk_entry_set_text(GTK_ENTRY(box), ordered.utf8_str());
        return TRUE;
    }
};

PrintWatch::PrintWatch(wxPrintout& printout) : printout(printout)
{
    const GSignalEmissionHook hook[PrintWatchHooks::kSignals] = {PrintWatchHooks::Begin, PrintWatchHooks::Paginate,
                                                                 PrintWatchHooks::DrawPage, PrintWatchHooks::Response};
    for (int signal = 0; signal < PrintWatchHooks::kSignals; ++signal)
        hooks[signal] = g_signal_add_emission_hook(
            PrintWatchHooks::SignalOf(static_cast<PrintWatchHooks::Signal>(signal)), 0, hook[signal], this, nullptr);
}

PrintWatch::~PrintWatch()
{
    for (int signal = 0; signal < PrintWatchHooks::kSignals; ++signal)
        g_signal_remove_emission_hook(PrintWatchHooks::SignalOf(static_cast<PrintWatchHooks::Signal>(signal)),
                                      hooks[signal]);
    if (operation != nullptr)
        g_object_unref(operation);
}

bool PrintWatch::ChoseNoPageOfThePrintout() const
{
    int minPage = 0, maxPage = 0, pageFrom = 0, pageTo = 0;
    printout.GetPageInfo(&minPage, &maxPage, &pageFrom, &pageTo);
    return ranged && !AnyPageOf(chosen, minPage, maxPage);
}

wxString PrintWatch::Error() const
{
    if (operation == nullptr)
        return wxString();
    GError* error = nullptr;
    gtk_print_operation_get_error(GTK_PRINT_OPERATION(operation), &error);
    if (error == nullptr)
        return wxString();
    const wxString message = wxString::FromUTF8(error->message);
    g_error_free(error);
    return message;
}
} // namespace zeq::platform
