// The timeline pane as the rest of the program reaches it: model code through the window services,
// and the music through the real player.
#include <memory>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "frame/FrameWindowServices.h"
#include "platform/Archive.h"
#include "platform/ScriptedPromptService.h"
#include "support/AudioFiles.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"
#include "timeline/DrillMediaCtrl.h"
#include "timeline/PanelTimeline.h"

namespace panel_timeline_gui_test
{
class TimelinePane : public ::testing::Test
{
protected:
    wxFrame* frame = nullptr;
    PanelTimeline* panel = nullptr;
    DrillSetListSingleton* dls = GetDLS();
    FrameWindowServices services;
    std::unique_ptr<zeq::test::ScopedInstall<WindowServices>> installed;
    zeq::test::TempFolder folder;
    ScriptedPromptService prompts;

    void SetUp() override
    {
        installed = std::make_unique<zeq::test::ScopedInstall<WindowServices>>(&services);
        dls->ClearSetList();
        for (int i = 0; i < 3; ++i)
            dls->AddNewSet(8, -1, false, true);
        frame = new wxFrame(nullptr, wxID_ANY, wxS("timeline"));
        panel = new PanelTimeline(frame);
        PanelTimeline::SetShown(panel);
        dls->SetCurrentSetAndCount(1, 0);
    }

    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        installed.reset();
        DrillMediaCtrl::DestroyInstance();
        dls->ClearSetList();
    }
};

TEST_F(TimelinePane, ShowsTheSetListsTimeModelAndObservesIt)
{
    TimelineModel& time = dls->GetTimelineModel();
    EXPECT_EQ(&time, &panel->GetModel());
    EXPECT_EQ(&time.GetHooks(), static_cast<TimelineHooks*>(panel));
    EXPECT_EQ(time.GetTimeOfCount(2, 0), 2625) << "laid out when the set list moved";
    dls->SetCurrentSetAndCount(2, 1);
    EXPECT_EQ(time.GetCurrentTime(), 3000);
    EXPECT_EQ(panel->GetModel().GetPlayHeadRect().x, 85 - 5);

    // A subset becoming a set with music set times in force gets a set time at its first count.
    dls->GetDrillSetAt(1)->SplitSubsetAt(4);
    panel->GetModel().SetSetTimes({1000, 5000, 9000});
    panel->GetModel().SetUseMusicTempo(true);
    dls->ConvertSubsetToSet(1, 1);
    EXPECT_EQ(panel->GetModel().GetSetTimes().size(), 4u);
    EXPECT_EQ(panel->GetModel().GetSetTimes()[1], 3000);

    // The pane going away leaves the time model in the set list, without the window's hooks.
    panel->Destroy();
    EXPECT_EQ(PanelTimeline::GetShown(), nullptr);
    EXPECT_NE(&time.GetHooks(), static_cast<TimelineHooks*>(panel));
    EXPECT_EQ(time.GetSetTimes().size(), 4u);
}

TEST_F(TimelinePane, MusicLoadsIntoThePlayerAndIsKeptInTheDrill)
{
    const wxString music = folder.File("two seconds.wav");
    ASSERT_TRUE(zeq::test::WriteAudio(music.utf8_string(), zeq::test::kWav16, 48000, 2, 96000));
    panel->LoadMusicFile(music);
    DrillMediaCtrl* player = DrillMediaCtrl::Instance();
    ASSERT_TRUE(player->IsLoaded());
    EXPECT_EQ(player->Length(), 2000);
    EXPECT_TRUE(prompts.Messages().empty());

    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        const TimelineModel& record = panel->GetModel();
        *ar << record;
    }
    EXPECT_NE(out.str().find("two seconds.wav"), std::string::npos);

    panel->ClearMusic();
    EXPECT_FALSE(player->IsLoaded());

    // A file that is not music: nothing loaded and the two lines shown.
    const wxString text = folder.File("notes.wav");
    std::ofstream(text.utf8_string()) << "not audio";
    panel->LoadMusicFile(text);
    EXPECT_FALSE(player->IsLoaded());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].message, wxS("Warning: the file \"notes.wav\"\nCannot be opened."));
}
} // namespace panel_timeline_gui_test
