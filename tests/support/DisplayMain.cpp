// Test main for code that needs widgets or OpenGL: an application object under Xvfb.
#include <chrono>
#include <clocale>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include "content/ContentFolder.h"
#include "platform/MimeFolders.h"
#include "support/TestSupport.h"

namespace
{
class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");
    // As the program does at start: GIO reads the MIME database once, and the content (figures,
    // bitmaps, models) is read relative to the content folder. Whichever test first draws a
    // performer's figure loads it for the whole process, and a figure that fails to load stays
    // unavailable: the process starts where the figures are, so the order of the tests cannot
    // matter. A test that needs another folder changes to it and back.
    zeq::platform::SettleMimeFolders();
    std::filesystem::current_path(zeq::test::ContentFolder::Path());
    ::testing::InitGoogleTest(&argc, argv);
    // A display server that has only just started can refuse the first connections when many
    // test processes start at once; try again for a few seconds before giving up.
    bool started = false;
    for (int attempt = 0; attempt < 20 && !started; ++attempt)
    {
        started = wxEntryStart(argc, argv);
        if (!started)
        {
            std::fprintf(stderr, "the toolkit could not open a display (attempt %d)\n", attempt + 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
    if (!started)
        return 1;
    zeq::test::InstallToolkitHooks();
    int result = 1;
    if (wxTheApp->CallOnInit())
    {
        result = RUN_ALL_TESTS();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return result;
}
