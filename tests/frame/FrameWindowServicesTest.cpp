// The program's window and figure services answer as the defaults do while the windows, the tool
// manager and the figures are missing, so model code behaves the same before the main window exists.
#include <gtest/gtest.h>

#include "drill/DrillSetListSingleton.h"
#include "frame/FrameWindowServices.h"
#include "timeline/PanelTimeline.h"
#include "view/GuiFigureServices.h"

// Asks the same questions of the program's services and of the plain default services and expects
// equal answers, first for windows and tools, then for figures. Comparing with a default object
// rather than with literals keeps the test right if a default value changes.
TEST(FrameWindowServices, AnswerAsTheDefaultsWithoutWindows)
{
    // The comparison only means something while no timeline is up, so the test stops here if one
    // is.
    ASSERT_EQ(PanelTimeline::GetShown(), nullptr);
    FrameWindowServices program;
    WindowServices defaults;
    CameraSummary camera;
    // Only the returned values are compared; what either call writes into the summary is not
    // checked.
    EXPECT_EQ(program.GetCameraState(camera), defaults.GetCameraState(camera));
    EXPECT_EQ(program.GetViewMode(), defaults.GetViewMode());
    EXPECT_EQ(program.GetToolMode(), defaults.GetToolMode());
    EXPECT_EQ(program.GetToolId(), defaults.GetToolId());
    EXPECT_EQ(program.IsToolBusy(), defaults.IsToolBusy());
    EXPECT_EQ(program.HasActiveTool(), defaults.HasActiveTool());
    EXPECT_EQ(program.GetMergeHalts(), defaults.GetMergeHalts());
    EXPECT_EQ(program.IsPrintPagePrinting(), defaults.IsPrintPagePrinting());
    EXPECT_EQ(program.HasPrintPage(), defaults.HasPrintPage());
    EXPECT_EQ(program.CreateTextBoxEditor(wxRect(0, 0, 10, 10), wxNullFont), nullptr);

    GuiFigureServices figures;
    FigureServices none;
    EXPECT_EQ(figures.HasFigures(), none.HasFigures());
    // A figure's name is given, yet the answer must still be the default one, because no figures
    // are loaded to look it up in.
    EXPECT_EQ(figures.NewFigureInstance(wxS("James")), none.NewFigureInstance(wxS("James")));
    EXPECT_EQ(figures.GetUniformFileName(wxS("James"), wxS("Tremolan")),
              none.GetUniformFileName(wxS("James"), wxS("Tremolan")));
    EXPECT_EQ(figures.LoadUniformFile(wxS("Sally"), wxS("a.uni")),
              none.LoadUniformFile(wxS("Sally"), wxS("a.uni")));
    EXPECT_EQ(figures.GetDefaultFlagName(), none.GetDefaultFlagName());
    EXPECT_EQ(figures.GetDefaultDrumSetName(), none.GetDefaultDrumSetName());
    EXPECT_EQ(figures.GetEquipmentTextureId(wxS("Trumpet")), none.GetEquipmentTextureId(wxS("Trumpet")));
}
