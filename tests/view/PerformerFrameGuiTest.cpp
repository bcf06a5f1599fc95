// The field view's 2-D frame with performers under Xvfb, drawn as the running program draws it
// (markers, labels and paths, the performers' figures loaded): what a frame allocates must not
// grow with the number of performers, standing still or in playback.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/GOFunction.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/FigureServices.h"
#include "support/AllocationLimit.h"
#include "support/TestSupport.h"
#include "timeline/PanelMain.h"
#include "view/FieldViewGl.h"
#include "view/GL_Window.h"
#include "view/GuiFigureServices.h"

namespace performer_frame_test
{
class PerformerFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        content = new zeq::test::ContentFolder();
        services = new FrameWindowServices();
        previousServices = WindowServices::Install(services);
        figures = new GuiFigureServices();
        previousFigures = FigureServices::Install(figures);
        Gui::DestroyInstance();
        frame = new wxFrame(nullptr, wxID_ANY, "performer frame", wxDefaultPosition, wxSize(kWidth + 40, kHeight + 60));
        panel = new PanelMain(frame);
        window = new GL_Window(panel, zeq::test::CanvasAttributes(), wxID_ANY, wxDefaultPosition,
                               wxSize(kWidth, kHeight));
        frame->Show();
        zeq::test::WaitUntil([] { return window->IsShownOnScreen(); });
        window->InitGL();
        Gui::GetInstance()->Initialize();
        // The figures exist, as in the program: every performer has an instance.
        Gui::GetInstance()->GetModelControl();
    }
    static void TearDownTestSuite()
    {
        window->SetCurrentContext();
        PerformerListSingleton::Instance()->Reset();
        DrillSetListSingleton::Instance()->ClearSetList();
        zeq::test::TheField().Initialize();
        frame->Destroy();
        zeq::test::WaitUntil([] { return wxTopLevelWindows.IsEmpty(); });
        Gui::DestroyInstance();
        FigureServices::Install(previousFigures);
        delete figures;
        WindowServices::Install(previousServices);
        delete services;
        delete content;
    }
    void SetUp() override
    {
        ASSERT_NE(window->GetContext(), nullptr);
        ASSERT_TRUE(window->SetCurrentContext());
        window->SetViewType(Camera::kTopView);
        window->GetCamera().CenterOnField();
        DisplaySettings& display = GetCurrentDisplaySettings();
        display.SetPerformerStyle(PERFORMER_STYLE_MARQUEE_2D);
        display.SetShowLabels(true);
        // In playback the camera follows the performers: their extents are taken every frame.
        autoFitBefore = display.GetAutoFitPerformers();
        display.SetAutoFitPerformers(true);
    }
    void TearDown() override
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->SetPlaying(false);
        roster->GetFunctionList().DeleteGroup("PLS", true);
        GetCurrentDisplaySettings().SetAutoFitPerformers(autoFitBefore);
    }

    // Two sets with the performers spread over the field and tagged as a band's sections.
    static void BuildDrill(int performers)
    {
        DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
        setList->ClearSetList();
        setList->AddNewSet(8, -1, false, true);
        setList->AddNewSet(8, -1, false, true);
        setList->SetCurrentSetAndCount(1, 0);
        // The view keeps the roster it was made with: empty it rather than make a new one.
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->Reset();
        static const char kSections[] = "TBSCFGX";
        for (int i = 0; i < performers; ++i)
        {
            auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
            performer->SetTag(std::string(1, kSections[i % 7]) + std::to_string(i / 7 + 1));
            for (int s = 1; s <= 2; ++s)
            {
                const float x = static_cast<float>((i * 7 + s * 13) % 200) * 0.2f - 20.0f;
                const float y = static_cast<float>((i * 11 + s * 5) % 80) * 0.2f - 8.0f;
                performer->SetPositionFromVector(VECTOR3(x, y, 0.0f), s, 0);
            }
        }
        setList->SetCurrentSetAndCount(1, 0);
    }

    // The allocations of one frame after the first frames have loaded markers and glyphs; in
    // playback the frame draws through the playback's draw function, as while playing.
    static long FrameAllocations(int performers, bool playing)
    {
        BuildDrill(performers);
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->GetFunctionList().DeleteGroup("PLS", true);
        roster->GetFunctionList().AddToGroup(
            std::make_shared<GOFunction>(
                [playing](PerformerListSingleton* list, int argument)
                {
                    if (playing)
                        list->UpdatePerformerForPlayback(argument);
                    else
                        list->DrawAllPerformers(GlCalls::kRenderMode, -1, -1);
                },
                "draw"),
            "PLS");
        roster->SetPlaying(playing);
        for (int i = 0; i < 3; ++i)
            window->display();
        const long before = zeq::test::AllocationCount();
        window->display();
        const long made = zeq::test::AllocationCount() - before;
        roster->SetPlaying(false);
        return made;
    }

    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static inline zeq::test::ContentFolder* content = nullptr;
    static inline FrameWindowServices* services = nullptr;
    static inline WindowServices* previousServices = nullptr;
    static inline GuiFigureServices* figures = nullptr;
    static inline FigureServices* previousFigures = nullptr;
    static inline wxFrame* frame = nullptr;
    static inline PanelMain* panel = nullptr;
    static inline GL_Window* window = nullptr;
    bool autoFitBefore = false;
};

TEST_F(PerformerFrame, AFramesAllocationsDoNotGrowWithThePerformers)
{
    for (const bool playing : {false, true})
    {
        SCOPED_TRACE(playing ? "playback" : "still");
        const long few = FrameAllocations(10, playing);
        const long many = FrameAllocations(200, playing);
        EXPECT_LE(many, few + 2) << few << " allocations with 10 performers, " << many << " with 200";
    }
}
} // namespace performer_frame_test
