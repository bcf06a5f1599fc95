// Shared set-up of the document tests: the user's folders under a temporary folder, scripted
// prompts, window services with a timeline, and a drill built through the model with sets and
// subsets, performers with moves and events, groups and forms, a custom field, music timing and a
// show of two productions with two-line notes.
#pragma once

#include "platform/Archive.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/filename.h>

#include "document/DrillDocument.h"
#include "document/DrillRecord.h"
#include "document/DrlxWriter.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Performer.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/PerformerTestSupport.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "forms/Form.h"
#include "forms/FormArc.h"
#include "platform/ScriptedPromptService.h"
#include "support/ArchiveSamples.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"
#include "undo/UndoSingleton.h"

namespace document_test
{
// Window services beside the drill's time model (the set list's, which files read and write).
class TimelineWindowServices : public zeq::test::FakeWindowServices
{
public:
    TimelineModel& timeline = DrillSetListSingleton::Instance()->GetTimelineModel();
};

// The drill's state as one text: its JSON without the moment it was written. Two drills with
// equal fingerprints hold the same sets, subsets, forms, performers, moves, events, groups,
// field, grid names, production and music timing.
inline std::string Fingerprint(DrillDocument& document)
{
    rapidjson::Document json;
    DrlxWriter::BuildDrillJson(document, json, wxString());
    if (auto* data = zeq::json::Member(json, "productionData"))
        const_cast<rapidjson::Value*>(data)->RemoveMember("saveDate");
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    json.Accept(writer);
    return buffer.GetString();
}

// The drill as its .drl file holds it: every record, in the archive text a save writes.
inline std::string SavedArchive(DrillDocument& document)
{
    const DrillRecord record(*DrillSetListSingleton::Instance(), *PerformerListSingleton::Instance(),
                             document.GetProductionInfo(), document.GetTimeline());
    return zeq::test::WriteObject(record);
}

// Equal fingerprints, or where they first differ.
inline ::testing::AssertionResult SameDrill(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const size_t from = at > 200 ? at - 200 : 0;
    return ::testing::AssertionFailure() << "the drills differ at byte " << at << "\n expected: ..."
                                         << expected.substr(from, 300) << "\n actual:   ..." << actual.substr(from, 300);
}

// Points the temporary folder the environment names (TMPDIR) at path while it lives, so that a
// test sees the temporary files of its own saves and reads only. Made before the folders it
// should hold (temporary folders of tests are made there too).
class PrivateTemporaryFolder
{
public:
    explicit PrivateTemporaryFolder(const wxString& path)
    {
        if (const char* old = std::getenv("TMPDIR"))
            previous = old;
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        setenv("TMPDIR", path.utf8_str(), 1);
    }
    ~PrivateTemporaryFolder()
    {
        if (previous)
            setenv("TMPDIR", previous->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
    PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

private:
    std::optional<std::string> previous;
};

class DocumentFixture
{
public:
    DocumentFixture()
    {
        for (const wxString& made : {zeq::misc::GetUserDataDir(false), zeq::misc::GetDrillsDir(false)})
            wxFileName::Mkdir(made, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        GlobalSettings::Instance()->GetAdministrationSettings().ClearRecentDrills();
        document.NewDrill();
    }

    // The rich drill's forms are made without snapping; later tests in the process snap again.
    // A new drill is left behind so that suites run after this one do not inherit its set times,
    // music timing or performers.
    ~DocumentFixture()
    {
        Form::SetSnapFunction(nullptr);
        document.NewDrill();
    }

    // The rich drill, its history saved.
    void BuildRichDrill()
    {
        document.NewDrill();
        DrillSetListSingleton* setList = zeq::test::ResetSetList({8, 12, 8});
        zeq::test::FillDrillSet(*setList->GetDrillSetAt(2));
        int i = 0;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
        {
            for (int set = 1; set <= setList->GetNumberOfSets(); ++set)
                performer->SetPositionFromVector(VECTOR3(1.5f * i + set, 2.0f * set - i, 0.0f), set, 0);
            ++i;
        }
        // Every outline kind but the arc, whose dots a reread places anew.
        for (const auto& form : zeq::test::MakeForms())
        {
            if (std::dynamic_pointer_cast<FormArc>(form))
                continue;
            form->FindDots();
            setList->GetDrillSetAt(1)->GetCurrentForms().push_back(form);
        }
        zeq::test::FillField(setList->GetFieldGeometry());
        TimelineModel& timeline = windows.timeline;
        timeline.SetSetTimes({1000, 5000, 9000});
        timeline.SetUseMusicTempo(true);
        timeline.SetMusicStart(1500);
        ProductionInfo& show = document.GetProductionInfo();
        show.SetName(wxString::FromUTF8("Fall Show / Ünïcode"));
        show.SetEnsemble("Blue Band");
        show.SetNotes("First line\nSecond line");
        show.SetNumberOfSegments(2);
        show.SetSegmentTitle(wxString::FromUTF8("Opener / Café"), 0);
        show.SetSegmentTitle("Closer", 1);
        show.GetSegmentAt(0)->SetWriter("Ann");
        show.SetCurrentSegment(0);
        UndoSingleton::Instance()->SetSaved(true);
    }

    // Answers the show-file questions of a first save: the note, then the show file's name.
    void AnswerShowFileQuestions(const wxString& showPath)
    {
        prompts.ReplyToMessage(wxOK);
        prompts.ReplyToFileChooser(showPath);
    }

    // Messages shown whose caption is the error box's.
    int ErrorBoxes() const
    {
        int n = 0;
        for (const auto& message : prompts.Messages())
            n += message.caption == "Tremolan Error" ? 1 : 0;
        return n;
    }

    bool IsNewDrill() const
    {
        DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
        return setList->GetNumberOfSets() == 1 && setList->GetCountsForSet(1) == 8 &&
               PerformerListSingleton::Instance()->GetPerformerCount() == 0;
    }

    zeq::test::ScopedUserFolders userFolders;
    zeq::test::TempFolder folder;
    ScriptedPromptService prompts;
    TimelineWindowServices windows;
    DrillDocument document;
};
} // namespace document_test
