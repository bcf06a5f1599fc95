// The services model code reaches windows and figures through: the defaults answer as the program
// does without windows, an installed service takes the calls until it is removed, and the settings
// pick their display settings and rebuild the view through it.
#include <gtest/gtest.h>

#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "support/FakeServices.h"

TEST(WindowServices, DefaultsAnswerAsWithoutWindows)
{
    WindowServices& none = GetWindowServices();
    CameraSummary camera;
    EXPECT_FALSE(none.GetCameraState(camera));
    EXPECT_EQ(none.GetViewMode(), 0);
    EXPECT_EQ(none.GetToolMode(), 1101);
    EXPECT_EQ(none.GetToolId(), 0);
    EXPECT_FALSE(none.IsToolBusy());
    EXPECT_TRUE(none.GetMergeHalts());
    EXPECT_FALSE(none.HasPrintPage());
    EXPECT_EQ(none.CreateTextBoxEditor(wxRect(0, 0, 10, 10), wxNullFont), nullptr);

    FigureServices& figures = GetFigureServices();
    EXPECT_FALSE(figures.HasFigures());
    EXPECT_FALSE(figures.NewFigureInstance(wxS("James")).has_value());
    EXPECT_TRUE(figures.GetDefaultFlagName().empty());

    {
        zeq::test::FakeWindowServices fake;
        EXPECT_EQ(&GetWindowServices(), &fake);
        {
            zeq::test::FakeWindowServices inner;
            EXPECT_EQ(&GetWindowServices(), &inner);
        }
        EXPECT_EQ(&GetWindowServices(), &fake);
    }
    EXPECT_EQ(&GetWindowServices(), &none);
}

TEST(WindowServices, DisplaySettingsFollowTheViewShown)
{
    zeq::test::FakeWindowServices windows;
    GlobalSettings* settings = GlobalSettings::Instance();
    DisplaySettings* twoD = &settings->GetDisplaySettings(0);
    DisplaySettings* threeD = &settings->GetDisplaySettings(1);
    const struct
    {
        int viewMode;
        bool hasCamera;
        int cameraView;
        DisplaySettings* expected;
    } cases[] = {
        {0, false, 0, twoD},    {702, false, 0, twoD},  {701, false, 0, threeD},
        {99, true, 701, threeD}, {99, true, 702, twoD}, {99, false, 0, twoD},
    };
    for (const auto& c : cases)
    {
        windows.viewMode = c.viewMode;
        windows.hasCamera = c.hasCamera;
        windows.camera.viewType = c.cameraView;
        EXPECT_EQ(&GetCurrentDisplaySettings(), c.expected) << c.viewMode << " " << c.cameraView;
    }
    windows.viewMode = 700;
    DisplaySettings& print = GetCurrentDisplaySettings();
    EXPECT_NE(&print, twoD);
    EXPECT_NE(&print, threeD);

    // The print layout draws no field: switching textures there rebuilds nothing.
    const bool enabled = print.GetCanvasTexturesEnabled();
    print.SetCanvasTexturesEnabled(!enabled);
    EXPECT_EQ(windows.Calls("CreateField"), 0);
    windows.viewMode = 702;
    print.SetCanvasTexturesEnabled(enabled);
    EXPECT_EQ(windows.Calls("CreateField"), 1);
    print.SetShowGrid(print.GetShowGrid());
    EXPECT_EQ(windows.Calls("CreateGrid"), 1);
}
