// The timeline's share of stored drills: its archive record (current and older versions, damaged
// input), the "music" JSON object in both places it is read from, and finding and loading the music
// file.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/SetTimes.h"
#include "foundation/MiscFiles.h"
#include "platform/Archive.h"
#include "platform/ScriptedPromptService.h"
#include "support/TestSupport.h"
#include "ensemble/TimelineTestSupport.h"

namespace timeline_storage_test
{
using Times = std::vector<int>;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TimelineStorage : public timeline_test::TimelineDrill
{
protected:
    zeq::test::ScopedUserFolders folders;
    ScriptedPromptService prompts;
    zeq::test::TempFolder elsewhere;

    void SetUp() override
    {
        TimelineDrill::SetUp();
        wxFileName::Mkdir(zeq::misc::GetMusicDir(false), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }

    void TearDown() override
    {
        dls->SetProductionInfo(nullptr);
        TimelineDrill::TearDown();
    }

    // A file with some bytes in it; what the player makes of it is the hooks' answer.
    wxString MakeFile(const wxString& path)
    {
        std::ofstream(path.utf8_string()) << "music";
        return path;
    }

    std::string Write()
    {
        std::ostringstream out;
        auto ar = zeq::archive::OpenForWriting(out);
        const TimelineModel& record = model;
        *ar << record;
        return out.str();
    }

    void Read(const std::string& text)
    {
        std::istringstream in(text);
        auto ar = zeq::archive::OpenForReading(in);
        *ar >> model;
    }
};

TEST_F(TimelineStorage, RecordRoundTripWithMusic)
{
    const wxString song = MakeFile(elsewhere.File("song one.wav"));
    hooks.loadable = {song};
    model.LoadMusicFile(song);
    ASSERT_TRUE(hooks.loaded);
    model.SetSetTimes({1000, 5000});
    model.SetUseMusicTempo(true);
    model.SetMusicStart(1500);
    const std::string text = Write();

    model.Reset();
    hooks.loadsTried.clear();
    model.SetOrigin(-300);
    Read(text);
    EXPECT_TRUE(model.IsUsingMusicTempo());
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 5000}));
    EXPECT_EQ(model.GetMusicStart(), 1500);
    EXPECT_EQ(hooks.loadsTried, std::vector<wxString> {song});
    EXPECT_TRUE(hooks.loaded);
    // Read as a drill is: the origin back at 25, the active range to the last set with its end
    // locked, laid out.
    EXPECT_EQ(model.GetOrigin(), 25);
    EXPECT_EQ(model.GetActivePlaybackRange().GetEnd().GetSet(), 2);
    EXPECT_TRUE(model.GetPlaybackRangeLock(1));
    EXPECT_FALSE(model.GetCountPositions().empty());
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(Write(), text);
}

TEST_F(TimelineStorage, RecordWithoutMusicAndWithMusicThatDidNotLoad)
{
    model.SetSetTimes({1000, 5000});
    model.SetMusicStart(1500);
    const std::string text = Write();
    // musicLoaded false, then the music start at once.
    EXPECT_NE(text.find(" 1000 5000 0 1500"), std::string::npos) << text;
    model.Reset();
    Read(text);
    EXPECT_FALSE(model.IsUsingMusicTempo());
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 5000}));
    EXPECT_TRUE(hooks.loadsTried.empty());

    // A drill naming music the player cannot open keeps naming it when saved again.
    const wxString broken = MakeFile(elsewhere.File("broken.wav"));
    model.LoadMusicFile(broken);
    EXPECT_FALSE(hooks.loaded);
    const std::string named = Write();
    EXPECT_NE(named.find("broken.wav"), std::string::npos);
    model.Reset();
    EXPECT_EQ(Write().find("broken.wav"), std::string::npos) << "the reset forgets it";
    Read(named);
    EXPECT_EQ(model.GetStoredMusicPath(), broken);
    EXPECT_EQ(Write(), named);
}

TEST_F(TimelineStorage, OlderRecords)
{
    // Version 0: the set times only; no music and nothing of what follows a read.
    Read(ReadText(zeq::test::FixturePath("ensemble/timeline/timeline-v0.txt")));
    EXPECT_TRUE(model.IsUsingMusicTempo());
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 5000}));
    EXPECT_EQ(model.GetMusicStart(), 0);
    EXPECT_FALSE(model.GetPlaybackRangeLock(1));
    EXPECT_TRUE(hooks.loadsTried.empty());

    // Version 1: an int after the music path is dropped. The stored path is a Windows one whose
    // file now lies in the Music folder: it is found there without asking.
    model.Reset();
    const wxString moved = MakeFile(zeq::misc::GetMusicDir(true) + wxS("Fight Song.wav"));
    hooks.loadable = {moved};
    Read(ReadText(zeq::test::FixturePath("ensemble/timeline/timeline-v1.txt")));
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 5000}));
    EXPECT_EQ(model.GetMusicStart(), 1500);
    EXPECT_EQ(hooks.loadsTried, std::vector<wxString> {moved});
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_TRUE(model.GetPlaybackRangeLock(1));
}

TEST_F(TimelineStorage, DamagedRecordsRaiseTheArchiveErrorAndChangeNothing)
{
    model.SetSetTimes({1000, 5000});
    model.SetUseMusicTempo(true);
    model.SetMusicStart(1500);
    hooks.loaded = true;
    hooks.path = elsewhere.File("a.wav");
    const std::string text = Write();
    hooks.loaded = false;
    model.Reset();
    model.SetSetTimes({7});
    const std::string header = "22 serialization::archive 20 ";
    // Every cut before the last number (a number cut short is still a number).
    for (size_t cut = header.size() + 4; cut <= text.rfind(' '); cut += 3)
    {
        EXPECT_THROW(Read(text.substr(0, cut)), boost::archive::archive_exception) << cut;
        EXPECT_EQ(model.GetSetTimes(), (Times {7})) << cut;
        EXPECT_EQ(model.GetMusicStart(), 0) << cut;
    }
    EXPECT_TRUE(hooks.loadsTried.empty());
    // A record of a later version is refused, and so is an absurd number of set times.
    EXPECT_THROW(Read(header + "0 3 1 2 0 1 2 0 0\n"), boost::archive::archive_exception);
    EXPECT_THROW(Read(header + "0 2 1 999999999 0 1 2 0 0\n"), boost::archive::archive_exception);
    EXPECT_EQ(model.GetSetTimes(), (Times {7}));
}

TEST_F(TimelineStorage, JsonRoundTripInBothPlaces)
{
    dls->SetProductionInfo(std::make_unique<ProductionInfo>());
    const wxString song = MakeFile(elsewhere.File(wxString::FromUTF8("m\xc3\xbasica.wav")));
    hooks.loadable = {song};
    dls->GetProductionInfo()->GetSegment(-1)->SetMusicPath(song);
    model.SetSetTimes({1000, 5000});
    model.SetUseMusicTempo(true);
    model.SetMusicStart(1500);

    // Written into the object given (the drill's "productionData").
    rapidjson::Document root(rapidjson::kObjectType);
    rapidjson::Value production(rapidjson::kObjectType);
    model.EmitJsonRapid(production, root.GetAllocator());
    const rapidjson::Value& music = production["music"];
    EXPECT_TRUE(music["useMusicTempo"].GetBool());
    EXPECT_EQ(music["musicStart"].GetInt(), 1500);
    EXPECT_EQ(wxString::FromUTF8(music["musicPath"].GetString()), song);
    EXPECT_EQ(music["setTimes"].Size(), 2u);
    rapidjson::Value atRoot(music, root.GetAllocator());
    root.AddMember("productionData", production, root.GetAllocator());

    for (bool inProductionData : {true, false})
    {
        model.Reset();
        dls->GetProductionInfo()->GetSegment(-1)->SetMusicPath(wxString());
        hooks.loadsTried.clear();
        rapidjson::Document read(rapidjson::kObjectType);
        if (inProductionData)
            read.CopyFrom(root, read.GetAllocator());
        else
            read.AddMember("music", rapidjson::Value(atRoot, read.GetAllocator()), read.GetAllocator());
        model.ImportJsonRapid(read);
        EXPECT_TRUE(model.IsUsingMusicTempo()) << inProductionData;
        EXPECT_EQ(model.GetSetTimes(), (Times {1000, 5000})) << inProductionData;
        EXPECT_EQ(model.GetMusicStart(), 1500) << inProductionData;
        EXPECT_EQ(dls->GetProductionInfo()->GetSegment(-1)->GetMusicPath(), song) << inProductionData;
        EXPECT_EQ(hooks.loadsTried, std::vector<wxString> {song}) << inProductionData;
    }

    // Without music nothing but the switch and the start are written.
    model.Reset();
    dls->GetProductionInfo()->GetSegment(-1)->SetMusicPath(wxString());
    rapidjson::Value empty(rapidjson::kNullType);
    model.EmitJsonRapid(empty, root.GetAllocator());
    ASSERT_TRUE(empty.IsObject());
    EXPECT_EQ(empty["music"].MemberCount(), 2u);
}

TEST_F(TimelineStorage, JsonMembersOfTheWrongType)
{
    const struct
    {
        const char* json;
        bool use;
        std::int64_t start;
        Times times;
    } cases[] = {
        // Without a "music" object nothing changes.
        {R"({"productionData": {}})", true, 700, {1, 2}},
        {R"({"music": 5})", true, 700, {1, 2}},
        // A start that is not an integer reads as 0; set times that are not an array empty the list.
        {R"({"music": {"musicStart": 1500.7, "setTimes": {"a": 1}}})", true, 0, {}},
        {R"({"music": {"useMusicTempo": "yes", "setTimes": [1000, "x", 3.5, 4000]}})", true, 700, {1000, 0, 0, 4000}},
        {R"({"music": {"useMusicTempo": false, "musicPath": 12}})", false, 700, {}},
    };
    for (const auto& c : cases)
    {
        model.SetSetTimes({1, 2});
        model.SetUseMusicTempo(true);
        model.SetMusicStart(700);
        rapidjson::Document json;
        json.Parse(c.json);
        ASSERT_FALSE(json.HasParseError()) << c.json;
        model.ImportJsonRapid(json);
        EXPECT_EQ(dls->GetSetTimes().GetUseMusicTempo(), c.use) << c.json;
        EXPECT_EQ(model.GetMusicStart(), c.start) << c.json;
        EXPECT_EQ(model.GetSetTimes(), c.times) << c.json;
    }
    EXPECT_TRUE(hooks.loadsTried.empty());
}

TEST_F(TimelineStorage, FindingAndLoadingTheMusicFile)
{
    // Where the path says, with "." and ".." resolved.
    const wxString here = MakeFile(elsewhere.File("here.wav"));
    hooks.loadable = {here};
    model.LoadMusicFile(elsewhere.Path() + wxS("/sub/../here.wav"));
    EXPECT_EQ(hooks.loadsTried.back(), here);

    // Moved into the Music folder: found there without asking, whatever the letter case.
    const wxString moved = MakeFile(zeq::misc::GetMusicDir(true) + wxS("Moved.WAV"));
    hooks.loadable = {moved};
    model.LoadMusicFile(elsewhere.File("moved.wav"));
    EXPECT_EQ(hooks.loadsTried.back(), moved);
    EXPECT_TRUE(prompts.Messages().empty());

    // Found nowhere: the user is asked; giving up says nothing more and loads nothing.
    const size_t tried = hooks.loadsTried.size();
    prompts.ReplyToMessage(wxNO);
    model.LoadMusicFile(elsewhere.File("gone.wav"));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_TRUE(prompts.Messages()[0].message.Contains("gone.wav"));
    EXPECT_EQ(hooks.loadsTried.size(), tried);
    // ... or picks another file.
    prompts.ReplyToMessage(wxYES);
    prompts.ReplyToFileChooser(here);
    hooks.loadable = {here};
    model.LoadMusicFile(elsewhere.File("gone.wav"));
    EXPECT_EQ(hooks.loadsTried.back(), here);
    EXPECT_EQ(model.GetStoredMusicPath(), here);

    // A file the player cannot open: two lines under the product's title, and the error log.
    const wxString bad = MakeFile(elsewhere.File("bad.mp3"));
    zeq::test::LogCapture log;
    model.LoadMusicFile(bad);
    ASSERT_EQ(prompts.Messages().size(), 3u);
    const auto& message = prompts.Messages().back();
    EXPECT_EQ(message.message, wxS("Warning: the file \"bad.mp3\"\nCannot be opened."));
    EXPECT_TRUE(message.caption.StartsWith(wxS("Tremolan")));
    EXPECT_TRUE(message.style & wxICON_ERROR);
    EXPECT_TRUE(log.Contains("PanelTimeline::LoadMusicFile: Warning: the file \"bad.mp3\""));

    // An empty path does nothing; a folder is not a music file.
    const size_t before = hooks.loadsTried.size();
    model.LoadMusicFile(wxString());
    prompts.ReplyToMessage(wxNO);
    model.LoadMusicFile(elsewhere.Path());
    EXPECT_EQ(hooks.loadsTried.size(), before);
}
} // namespace timeline_storage_test
