// Test main for code that needs widgets or OpenGL: an application object under Xvfb.
#include <clocale>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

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
    ::testing::InitGoogleTest(&argc, argv);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "the toolkit could not open a display\n");
        return 1;
    }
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
