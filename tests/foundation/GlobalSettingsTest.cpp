// The settings store and its file. Old class versions are written by a fixture writer that takes
// the class version as a template parameter and writes exactly the rows that version holds.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <boost/serialization/traits.hpp>
#include <boost/serialization/vector.hpp>
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/generic/prntdlgg.h>
#include <wx/prntbase.h>

#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "support/TestSupport.h"

namespace settings_fixture
{
// One set of values shared by the fixture writer and the checks, so a test can compare what was
// loaded with what was written. Many differ from the defaults, such as scenery 1 against 2 and
// font size 17 against 12, so a row that was not read shows up. The order of the members has no
// bearing on the file; SettingsRecord decides that.
struct Values
{
    CameraView cameras[5];
    bool animation = false;
    bool performerTextures = false;
    bool flagTextures = false;
    bool propTextures = false;
    DisplaySettings display[3];
    bool colourAll = true;
    wxString colour = "rgb(255, 0, 0)";
    int scenery = 1;
    wxString releaseNotes = "2.1.0";
    bool cleanExit = false;
    bool sendLogs = true;
    bool askToSendLogs = false;
    std::uint16_t logSlot = 3;
    bool operative = true;
    // Listed in stored order. The settings hand the last one out first, so GetRecentDrill(0) gives
    // "/d/b.drl".
    std::vector<wxString> recentPaths = {"/d/a.drl", "/d/b.drl"};
    wxString names[24];
    bool useShortNames = true;
    VECTOR4 labelColour{0.5f, 0.25f, 0.125f, 1.0f};
    bool externalBook = true;
    int orientation = 1, paperId = wxPAPER_A4, paperWidth = 210, paperHeight = 297;
    bool allTextBlack = true, realNames = false, stepSize = false, rehearsal = false, adjustLabels = false;
    bool colloquial = true, autoScroll = false, mergeHalts = true, expressive = true;
    int dsFormat = 3, dsPerformers = 1;
    bool autoOpen = true, countsOut = false, measures = true;
    wxString lastFolder = "/music/drills";
    int fontSize = 17;

    Values()
    {
        for (int i = 0; i < 5; ++i)
            cameras[i] = CameraView(VECTOR3(float(i), 2.0f, 3.0f), VECTOR3(0.0f, float(i), 0.0f));
        display[0].SetShowGrid(false);
        display[1].SetPerformerStyle(PERFORMER_STYLE_SIMPLE_3D);
        display[2].SetAutoFitPerformers(false);
        // Each slot gets its own text, so a name loaded into the wrong slot is noticed.
        for (int i = 0; i < 24; ++i)
            names[i] = wxString::Format("name %d", i);
    }
};

// Writes the administration record as class version V. The traits base attaches that version to
// each instantiation and turns object tracking off, so one template can stand for several versions
// within a single program. It uses the << operator and therefore works with writing archives
// alone.
template <unsigned V>
struct AdminRecord : boost::serialization::traits<AdminRecord<V>, boost::serialization::object_class_info,
                                                  boost::serialization::track_never, V>
{
    const Values* v;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar << v->sendLogs << v->askToSendLogs;
        // Rows are chosen by the template argument, not by the version passed to serialize.
        if (V >= 1)
            ar << v->cleanExit << v->logSlot;
        if (V >= 2)
            ar << v->operative;
        // An exact match, not a minimum: bare paths belong to version 3 alone, and from version 4
        // on entries with a time take their place. Writing both would shift whatever follows.
        if (V == 3)
            ar << v->recentPaths;
        if (V >= 4)
        {
            // All entries share one fixed time, which lets the reading test compare it exactly.
            std::vector<RecentFileEntry> entries;
            for (const wxString& p : v->recentPaths)
                entries.emplace_back(p, wxDateTime(1, wxDateTime::Mar, 2024, 10, 20, 30));
            ar << entries;
        }
    }
};

// Writes the settings as class version V, with an administration record whose version is chosen
// separately. A test can thus pair an old file with an old record, as in <8, 3>, or a current file
// with a record that is too new, as in <21, 5>. The statements below are the file layout: their
// order matters as much as their conditions.
template <unsigned V, unsigned AdminVersion = 4>
struct SettingsRecord : boost::serialization::traits<SettingsRecord<V, AdminVersion>,
                                                     boost::serialization::object_class_info,
                                                     boost::serialization::track_never, V>
{
    const Values* v;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar << v->cameras;
        if (V >= 1)
        {
            ar << v->animation;
            // Versions 1 and 2 hold one more flag here. It is written as true while its neighbours
            // are false, so a reader that does not skip it would load it as the performer textures
            // flag and be caught.
            if (V <= 2)
                ar << true; // the retired flag
            ar << v->performerTextures << v->flagTextures << v->propTextures << v->display;
        }
        if (V >= 2)
            ar << v->colourAll << v->colour;
        if (V >= 4)
            ar << v->scenery;
        if (V >= 5)
            ar << v->releaseNotes;
        if (V >= 6)
        {
            // The empty braces initialise the traits base, and v then fills the record's pointer.
            const AdminRecord<AdminVersion> admin{{}, v};
            ar << admin;
        }
        if (V >= 7)
        {
            // The twenty names present since version 7. Slots 4, 5, 16 and 17 are left out, as
            // they follow in a row of their own from version 9.
            const int slots[20] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23};
            // At i == 13 the table gives slot 15, but versions 7 and 8 write slot 13 there. Slot
            // 13 has already gone out at i == 11, so in those files it appears twice and slot 15
            // not at all.
            for (int i = 0; i < 20; ++i)
                ar << v->names[(V <= 8 && i == 13) ? 13 : slots[i]];
            ar << v->useShortNames;
        }
        // This row of version 9 stands before the label colour of version 8. The rows follow their
        // place in the file, not their version, so sorting them by version would break the layout.
        if (V >= 9)
            ar << v->names[4] << v->names[5] << v->names[16] << v->names[17];
        if (V >= 8)
            ar << v->labelColour;
        if (V >= 10)
            ar << false; // the dormant flag
        if (V >= 11)
            ar << v->externalBook;
        if (V >= 12)
            ar << v->orientation << v->paperId << v->paperWidth << v->paperHeight;
        if (V >= 13)
            ar << v->allTextBlack << v->realNames;
        if (V >= 14)
            ar << v->stepSize << v->rehearsal << v->adjustLabels;
        if (V >= 15)
            ar << v->colloquial;
        if (V >= 16)
            ar << v->autoScroll;
        // Version 17 adds no row here: its file holds the same rows as that of version 16.
        if (V >= 18)
            ar << v->dsFormat << v->mergeHalts << v->dsPerformers << v->expressive;
        if (V >= 19)
            ar << v->autoOpen << v->countsOut << v->lastFolder;
        if (V >= 20)
            ar << v->measures;
        if (V >= 21)
            ar << v->fontSize;
    }
};

// Gives the bytes of a settings file of version V. The archive is closed at the end of the inner
// scope, before the text is taken from the stream.
template <unsigned V, unsigned AdminVersion = 4>
std::string WriteSettings(const Values& values)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        const SettingsRecord<V, AdminVersion> record{{}, &values};
        *ar << record;
    }
    return out.str();
}

// Binary mode keeps the bytes exact, which the byte-for-byte comparisons need. The temporary
// stream closes at the end of the statement, so the file is complete on return.
void WriteFile(const wxString& path, const std::string& bytes)
{
    std::ofstream(path.utf8_string(), std::ios::binary) << bytes;
}

// Reads the whole file as bytes. One that cannot be opened gives an empty string, so a check for
// exact content fails instead of throwing.
std::string ReadFile(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fresh folders, no settings object, and the given bytes as the settings file (none when null).
struct SettingsScope
{
    zeq::test::ScopedUserFolders folders;
    explicit SettingsScope(const std::string* file = nullptr)
    {
        // Drops an object left by an earlier test, so that the next Instance() call loads from
        // these folders and not from old state.
        GlobalSettings::DestroyInstance();
        if (file)
        {
            // Opening a file for writing does not create missing folders, so the folder has to
            // come first.
            wxFileName::Mkdir(zeq::misc::GetUserDataDir(false), 0777, wxPATH_MKDIR_FULL);
            WriteFile(GlobalSettings::GetSettingsFilePath(), *file);
        }
    }
    // The destructor body runs before the members are destroyed, so the settings object goes while
    // the temporary folders are still in place.
    ~SettingsScope() { GlobalSettings::DestroyInstance(); }
};

// Checks the defaults of the rows a file did not supply. A lower number checks more: 1 covers
// every test below, 12 leaves out animation, display, colour and scenery but still covers the
// rest, and 27 leaves just the font size. Callers pass the first row that their file lacks.
void ExpectDefaultsFrom(GlobalSettings& s, int fromRow)
{
    // Rows of the file table, checked from the given one on.
    if (fromRow <= 2)
        EXPECT_TRUE(s.GetAnimationEnabled());
    if (fromRow <= 7)
    {
        EXPECT_EQ(s.GetDisplaySettings(0).GetPerformerStyle(), PERFORMER_STYLE_MARQUEE_2D);
        EXPECT_EQ(s.GetDisplaySettings(1).GetPerformerStyle(), PERFORMER_STYLE_FULL);
        EXPECT_TRUE(s.GetDisplaySettings(0).GetShowGrid());
    }
    if (fromRow <= 9)
        EXPECT_FALSE(s.GetColorAllPerformers());
    if (fromRow <= 10)
        EXPECT_EQ(s.GetSceneryType(), 2);
    if (fromRow <= 12)
    {
        EXPECT_TRUE(s.GetAdministrationSettings().GetCleanExit());
        EXPECT_EQ(s.GetAdministrationSettings().GetRecentDrill(0), "");
    }
    if (fromRow <= 13)
        EXPECT_EQ(s.gridNames[0], "Front Sideline");
    if (fromRow <= 16)
        EXPECT_EQ(s.GetLabelColour(), VECTOR4(0.2f, 0.2f, 0.2f, 1.0f));
    if (fromRow <= 19)
    {
        EXPECT_EQ(s.GetPrintData().GetOrientation(), wxLANDSCAPE);
        EXPECT_EQ(s.GetPrintData().GetPaperId(), wxPAPER_LETTER);
    }
    if (fromRow <= 27)
        EXPECT_EQ(s.GetDotSheetFontSize(), 12);
}
} // namespace settings_fixture

using namespace settings_fixture;

TEST(GlobalSettings, DefaultsWithoutFileAndSaveRoundTrip)
{
    SettingsScope scope;
    zeq::test::LogCapture log;
    GlobalSettings& s = *GlobalSettings::Instance();
    // A missing file is the normal first start and must not be logged as an error or a warning.
    EXPECT_EQ(log.Count(wxLOG_Error), 0);
    EXPECT_EQ(log.Count(wxLOG_Warning), 0);
    ExpectDefaultsFrom(s, 1);
    EXPECT_EQ(s.GetDisplaySettings(2).GetPerformerStyle(), PERFORMER_STYLE_MARQUEE_2D);
    EXPECT_EQ(GlobalSettings::GetCurrentDisplaySettings().GetPerformerStyle(), PERFORMER_STYLE_MARQUEE_2D);
    EXPECT_EQ(s.GetCameraView(0), CameraView(VECTOR3(0.0f, -0.1f, 21.0f), VECTOR3()));
    EXPECT_EQ(s.GetLastDrillDirectory(), zeq::misc::GetDrillsDir(true));
    EXPECT_EQ(s.gridNames[12], "FS");
    EXPECT_EQ(s.GetPrintData().GetPaperSize(), wxSize(216, 279));
    // Loading defaults does not create the file; that waits for Save.
    EXPECT_FALSE(wxFileName::FileExists(GlobalSettings::GetSettingsFilePath()));

    // Change a value of every kind, save, and read it back in a fresh object.
    s.SetCameraView(CameraView(VECTOR3(1, 2, 3), VECTOR3(4, 5, 6)), 4);
    s.SetAnimationEnabled(false);
    s.GetDisplaySettings(1).SetShowAllPaths(true);
    s.SetColorAllPerformers(true);
    s.SetAllPerformersColour(wxColour(12, 34, 56));
    s.SetSceneryType(1);
    s.SetReleaseNotesVersion("2.2.01");
    s.GetAdministrationSettings().SetLastOpenedDrill("/drills/x.drl");
    s.GetAdministrationSettings().SetOperative(true);
    s.gridNames[15] = wxString::FromUTF8("St.L \xC3\xA9");
    s.gridNames[4] = "Front of stage";
    s.SetLabelColour(VECTOR4(0.1f, 0.2f, 0.3f, 0.4f));
    s.SetExternalBookFormat(true);
    wxPrintData portrait = s.GetPrintData();
    portrait.SetOrientation(wxPORTRAIT);
    portrait.SetPaperId(wxPAPER_A4);
    portrait.SetPaperSize(wxSize(210, 297));
    // With false as the second argument the orientation is taken over as well. The Accessors test
    // shows that true keeps the stored one.
    s.SetPrintData(portrait, false);
    s.SetShowMeasures(true);
    s.SetDotSheetFormat(2);
    // A path to a file goes in, but its folder is kept: "/shows/2024" is expected after the
    // reload.
    s.SetLastDrillDirectory("/shows/2024/opener.drl");
    s.SetDotSheetFontSize(9);
    s.Save();
    ASSERT_TRUE(wxFileName::FileExists(GlobalSettings::GetSettingsFilePath()));
    // Kept for the last check: saving the reloaded settings must give these same bytes, which also
    // covers rows that have no check of their own.
    const std::string first = ReadFile(GlobalSettings::GetSettingsFilePath());
    // Without this the next Instance() call would return the same object and the file would not be
    // read at all. The reference s must not be used from here on.
    GlobalSettings::DestroyInstance();

    GlobalSettings& r = *GlobalSettings::Instance();
    EXPECT_EQ(r.GetCameraView(4), CameraView(VECTOR3(1, 2, 3), VECTOR3(4, 5, 6)));
    EXPECT_FALSE(r.GetAnimationEnabled());
    EXPECT_TRUE(r.GetDisplaySettings(1).GetShowAllPaths());
    EXPECT_EQ(r.GetDisplaySettings(1).GetPerformerStyle(), PERFORMER_STYLE_FULL);
    EXPECT_TRUE(r.GetColorAllPerformers());
    EXPECT_EQ(r.GetAllPerformersColour(), wxColour(12, 34, 56));
    EXPECT_EQ(r.GetSceneryType(), 1);
    EXPECT_EQ(r.GetReleaseNotesVersion(), "2.2.01");
    EXPECT_EQ(r.GetAdministrationSettings().GetRecentDrill(0), "/drills/x.drl");
    EXPECT_TRUE(r.GetAdministrationSettings().GetRecentDrillTime(0).IsValid());
    EXPECT_TRUE(r.GetAdministrationSettings().GetOperative());
    EXPECT_EQ(r.gridNames[15], wxString::FromUTF8("St.L \xC3\xA9"));
    EXPECT_EQ(r.gridNames[4], "Front of stage");
    EXPECT_EQ(r.GetLabelColour(), VECTOR4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(r.GetExternalBookFormat());
    EXPECT_EQ(r.GetPrintData().GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(r.GetPrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(r.GetPrintData().GetPaperSize(), wxSize(210, 297));
    EXPECT_TRUE(r.GetShowMeasures());
    EXPECT_EQ(r.GetDotSheetFormat(), 2);
    EXPECT_EQ(r.GetLastDrillDirectory(), "/shows/2024");
    EXPECT_EQ(r.GetDotSheetFontSize(), 9);
    r.Save();
    EXPECT_EQ(ReadFile(GlobalSettings::GetSettingsFilePath()), first) << "save is stable";
}

TEST(GlobalSettings, FixtureWriterMatchesTheCurrentWriter)
{
    // The fixture writer at the current version writes byte for byte what Save writes.
    Values values;
    // Ties the fixture to the real format. The old-version tests are worth as much as the
    // fixture's layout, so a new row in the settings needs a matching one in SettingsRecord, and
    // the 21 used here has to move with it.
    const std::string fixture = WriteSettings<21>(values);
    SettingsScope scope(&fixture);
    GlobalSettings::Instance()->Save();
    EXPECT_EQ(ReadFile(GlobalSettings::GetSettingsFilePath()), fixture);
}

TEST(GlobalSettings, CurrentVersionReadsEveryRow)
{
    Values v;
    const std::string file = WriteSettings<21>(v);
    SettingsScope scope(&file);
    zeq::test::LogCapture log;
    GlobalSettings& s = *GlobalSettings::Instance();
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.GetCameraView(i), v.cameras[i]);
    EXPECT_FALSE(s.GetAnimationEnabled());
    EXPECT_FALSE(s.GetPropTexturesEnabled());
    EXPECT_FALSE(s.GetDisplaySettings(0).GetShowGrid());
    EXPECT_EQ(s.GetDisplaySettings(1).GetPerformerStyle(), PERFORMER_STYLE_SIMPLE_3D);
    EXPECT_EQ(s.GetAllPerformersColour(), *wxRED);
    EXPECT_EQ(s.GetSceneryType(), 1);
    EXPECT_FALSE(s.IsNewReleaseNotesVersion("2.1.0"));
    // Versions are compared as exact text, so even a trailing blank makes the version count as
    // new.
    EXPECT_TRUE(s.IsNewReleaseNotesVersion("2.1.0 ") );
    AdministrationSettings& a = s.GetAdministrationSettings();
    EXPECT_FALSE(a.GetCleanExit());
    EXPECT_TRUE(a.GetSendLogs());
    EXPECT_FALSE(a.GetAskToSendLogs());
    EXPECT_TRUE(a.GetOperative());
    EXPECT_EQ(a.GetRecentDrill(0), "/d/b.drl");
    EXPECT_EQ(a.GetRecentDrill(1), "/d/a.drl");
    EXPECT_EQ(a.GetRecentDrillTime(0), wxDateTime(1, wxDateTime::Mar, 2024, 10, 20, 30));
    EXPECT_EQ(a.GetLogFileName(true), "TremolanLog_4.log");
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(s.gridNames[i], v.names[i]) << i;
    EXPECT_TRUE(s.GetUseShortGridNames());
    EXPECT_EQ(s.GetLabelColour(), v.labelColour);
    EXPECT_TRUE(s.GetExternalBookFormat());
    EXPECT_EQ(s.GetPrintData().GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(s.GetPrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_TRUE(s.GetAllTextBlack());
    EXPECT_FALSE(s.GetShowRealNames());
    EXPECT_FALSE(s.GetShowStepSize());
    EXPECT_FALSE(s.GetShowRehearsalMark());
    EXPECT_FALSE(s.GetAdjustLabelsOnForms());
    EXPECT_TRUE(s.GetColloquialStepSize());
    EXPECT_FALSE(s.GetAutoScroll());
    EXPECT_EQ(s.GetDotSheetFormat(), 3);
    EXPECT_TRUE(s.GetMergeSubsetHalts());
    EXPECT_EQ(s.GetDotSheetPerformers(), 1);
    EXPECT_TRUE(s.GetExpressiveStepSize());
    EXPECT_TRUE(s.GetAutoOpenLatestProduction());
    EXPECT_FALSE(s.GetShowCountsOut());
    EXPECT_EQ(s.GetLastDrillDirectory(), "/music/drills");
    EXPECT_TRUE(s.GetShowMeasures());
    EXPECT_EQ(s.GetDotSheetFontSize(), 17);
}

TEST(GlobalSettings, FirstVersionHoldsOnlyCameraPresets)
{
    Values v;
    const std::string file = WriteSettings<0>(v);
    SettingsScope scope(&file);
    zeq::test::LogCapture log;
    GlobalSettings& s = *GlobalSettings::Instance();
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    EXPECT_EQ(s.GetCameraView(3), v.cameras[3]);
    // The camera presets are row 1, so everything from row 2 on must hold its default.
    ExpectDefaultsFrom(s, 2);
}

TEST(GlobalSettings, RetiredFlagOfVersionTwo)
{
    Values v;
    const std::string file = WriteSettings<2>(v);
    SettingsScope scope(&file);
    GlobalSettings& s = *GlobalSettings::Instance();
    EXPECT_FALSE(s.GetAnimationEnabled());
    EXPECT_FALSE(s.GetPerformerTexturesEnabled()) << "the retired flag was not skipped";
    EXPECT_EQ(s.GetAllPerformersColour(), *wxRED);
    // A version 2 file ends with the performer colour. Scenery, row 10, comes with version 4 and
    // is the first to keep its default.
    ExpectDefaultsFrom(s, 10);
}

TEST(GlobalSettings, VersionEightNameSlotQuirk)
{
    Values v;
    // Version 8 has both the doubled name slot and the label colour, but not yet the separate row
    // of four names.
    const std::string file = WriteSettings<8, 3>(v);
    SettingsScope scope(&file);
    zeq::test::LogCapture log;
    GlobalSettings& s = *GlobalSettings::Instance();
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    EXPECT_EQ(s.gridNames[13], v.names[13]);
    EXPECT_EQ(s.gridNames[15], "St.L") << "slot 15 keeps its default";
    // These four slots join the file with version 9, so here they must keep their defaults.
    for (int slot : {4, 5, 16, 17})
        EXPECT_NE(s.gridNames[slot], v.names[slot]) << slot;
    EXPECT_EQ(s.gridNames[4], "Stage Front");
    EXPECT_EQ(s.gridNames[14], v.names[14]);
    EXPECT_EQ(s.gridNames[23], v.names[23]);
    EXPECT_EQ(s.GetLabelColour(), v.labelColour);
    // The version-3 administration record holds bare paths: entries without times, in stored order.
    const AdministrationSettings& a = s.GetAdministrationSettings();
    EXPECT_EQ(a.GetRecentDrill(0), "/d/b.drl");
    EXPECT_EQ(a.GetRecentDrill(1), "/d/a.drl");
    EXPECT_FALSE(a.GetRecentDrillTime(0).IsValid());
    ExpectDefaultsFrom(s, 17);
}

TEST(GlobalSettings, NewerOrDamagedFilesKeepDefaults)
{
    Values v;
    struct Case
    {
        const char* what;
        std::string bytes;
        int defaultsFrom; // first row that keeps its default
    };
    std::string newer = WriteSettings<21>(v);
    // Raises the class version from 21 to 22 and leaves all other bytes alone, so the version
    // number is the sole reason for the refusal.
    newer.replace(newer.find(" 0 21 "), 6, " 0 22 ");
    const std::string full = WriteSettings<21>(v);
    // Cut right after the display settings, before the colour-all flag and the colour text (the
    // first text of the file, so it carries its class record "0 0").
    const size_t colourAt = full.find(" 1 0 0 14 rgb(255, 0, 0)");
    ASSERT_NE(colourAt, std::string::npos);
    const std::string upToDisplay = full.substr(0, colourAt);
    // The last column tells how far loading gets. A newer settings version is refused before any
    // row is taken, while a newer administration record stops at row 12 and leaves the rows before
    // it loaded. For the file cut in half just the last row is checked. The final entry claims 6
    // camera presets where the settings hold 5.
    const Case cases[] = {
        {"newer class version", newer, 1},
        {"cut after the display settings", upToDisplay, 8},
        {"truncated in the middle", full.substr(0, full.size() / 2), 27},
        {"empty file", "", 1},
        {"newer administration record", WriteSettings<21, 5>(v), 12},
        {"not an archive", "hello world", 1},
        {"too many camera presets", "22 serialization::archive 20 0 21 6 0 0 0 0 0", 1},
    };
    for (const Case& c : cases)
    {
        SettingsScope scope(&c.bytes);
        zeq::test::LogCapture log;
        GlobalSettings& s = *GlobalSettings::Instance();
        // Whatever the damage, it must lead to a single error, and Instance() must still give a
        // usable object.
        EXPECT_EQ(log.Count(wxLOG_Error), 1) << c.what << "\n" << log.Text();
        EXPECT_TRUE(log.Contains("Cannot load GlobalSettings Config file")) << c.what;
        ExpectDefaultsFrom(s, c.defaultsFrom);
        // Loading is not undone on failure: rows read before the cut keep their values from the
        // file, and the rest stay at their defaults.
        if (c.defaultsFrom == 8)
        {
            EXPECT_EQ(s.GetCameraView(2), v.cameras[2]);
            EXPECT_FALSE(s.GetAnimationEnabled());
            EXPECT_EQ(s.GetDisplaySettings(1).GetPerformerStyle(), PERFORMER_STYLE_SIMPLE_3D);
        }
        // The file stays as it was until the next save.
        EXPECT_EQ(ReadFile(GlobalSettings::GetSettingsFilePath()), c.bytes) << c.what;
    }
}

TEST(GlobalSettings, AFailedSaveIsReportedAndLeavesWhatIsInTheWayAlone)
{
    SettingsScope scope;
    GlobalSettings& s = *GlobalSettings::Instance();
    // A first successful save shows that the path can be written, so the later failure must come
    // from the file put in the way.
    s.Save();
    ASSERT_FALSE(ReadFile(GlobalSettings::GetSettingsFilePath()).empty());
    // A file where the settings folder should be makes the save fail: the failure is reported
    // and the file in the way is left alone.
    const wxString folder = zeq::misc::GetUserDataDir(false);
    std::filesystem::remove_all(folder.utf8_string());
    WriteFile(folder, "not a folder");
    zeq::test::LogCapture log;
    s.Save();
    EXPECT_TRUE(log.Contains("Exception caught while saving")) << log.Text();
    EXPECT_EQ(ReadFile(folder), "not a folder");
}

TEST(GlobalSettings, ASaveAfterTheFolderWasRemovedMakesItAgain)
{
    SettingsScope scope;
    GlobalSettings& s = *GlobalSettings::Instance();
    // The opposite of the current value, so reading it back cannot be mistaken for a default.
    const bool changed = !s.GetAdjustLabelsOnForms();
    s.SetAdjustLabelsOnForms(changed);
    std::filesystem::remove_all(zeq::misc::GetUserDataDir(false).utf8_string());
    s.Save();
    ASSERT_TRUE(wxFileName::FileExists(GlobalSettings::GetSettingsFilePath()));
    // A separate object that loads the file in its constructor, so the check does not depend on
    // what the shared instance holds in memory.
    const GlobalSettings reread;
    EXPECT_EQ(reread.GetAdjustLabelsOnForms(), changed);
}

TEST(GlobalSettings, Accessors)
{
    SettingsScope scope;
    GlobalSettings& s = *GlobalSettings::Instance();
    // The change is made through index 0 and seen through index 2, so both must lead to the same
    // settings.
    s.GetDisplaySettings(0).SetShowLabels(false);
    EXPECT_FALSE(s.GetDisplaySettings(2).GetShowLabels()) << "index 2 gives the 2-D view";
    // Preset 4 is changed first. If index 5 were cut down to the last preset, it would return this
    // view and not the default one.
    s.SetCameraView(CameraView(VECTOR3(9, 9, 9), VECTOR3()), 4);
    EXPECT_EQ(s.GetCameraView(5), CameraView());
    EXPECT_FALSE(s.SetCameraView(CameraView(VECTOR3(1, 1, 1), VECTOR3()), -1));
    EXPECT_FALSE(s.SetCameraView(CameraView(VECTOR3(1, 1, 1), VECTOR3()), 5));
    // Both 3 and 0 are refused, and the default 2 stays.
    s.SetSceneryType(3);
    s.SetSceneryType(0);
    EXPECT_EQ(s.GetSceneryType(), 2);
    // A bare file name has no folder part, so the drills folder is given instead.
    s.SetLastDrillDirectory("bare.drl");
    EXPECT_EQ(s.GetLastDrillDirectory(), zeq::misc::GetDrillsDir(true));
    s.SetReleaseNotesVersion("v2.2");
    EXPECT_TRUE(s.IsNewReleaseNotesVersion("V2.2"));
    EXPECT_EQ(s.GetPortraitPrintData().GetOrientation(), wxPORTRAIT);
    wxPrintData other;
    other.SetOrientation(wxPORTRAIT);
    other.SetPaperId(wxPAPER_A4);
    // With true the paper changes to A4 while the stored landscape orientation stays, although the
    // new data is portrait.
    s.SetPrintData(other, true);
    EXPECT_EQ(s.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(s.GetPrintData().GetPaperId(), wxPAPER_A4);
}

TEST(GlobalSettings, GridNamesJson)
{
    SettingsScope scope;
    GlobalSettings& s = *GlobalSettings::Instance();
    zeq::json::Document doc;
    // Names missing from the JSON get a set of their own, not the defaults of a new object: slot 0
    // becomes "Sideline Front" where the default is "Front Sideline".
    doc.Parse("{}");
    s.ImportGridNamesJsonRapid(doc);
    EXPECT_EQ(s.gridNames[0], "Sideline Front");
    EXPECT_EQ(s.gridNames[12], "S.Front");
    EXPECT_EQ(s.gridNames[23], "F.Hash");

    doc.Parse(R"({"sidelineFront":"Home","shortSidelineFront":7})");
    s.ImportGridNamesJsonRapid(doc);
    EXPECT_EQ(s.gridNames[0], "Home");
    EXPECT_EQ(s.gridNames[12], "S.Front") << "a number counts as missing";

    s.ResetGridNames();
    s.gridNames[3] = wxString::FromUTF8("C\xC3\xB4t\xC3\xA9 jardin");
    // The emitted value takes its memory from doc's allocator, so doc must outlive it.
    zeq::json::Value names;
    s.EmitGridNamesJsonRapid(names, doc.GetAllocator());
    ASSERT_EQ(names.MemberCount(), 24u);
    EXPECT_STREQ(names.MemberBegin()->name.GetString(), "sidelineFront");
    EXPECT_STREQ(names["shortFrontHash"].GetString(), "FH");
    // Clears the changed name again, so that finding it after the import proves it came from the
    // JSON.
    s.ResetGridNames();
    s.ImportGridNamesJsonRapid(names);
    EXPECT_EQ(s.gridNames[3], wxString::FromUTF8("C\xC3\xB4t\xC3\xA9 jardin"));
}

namespace settings_fixture
{
// Print systems that mark the native parts they make, standing in for the one in use before the
// toolkit is ready and the one it installs then.
class EarlyNativeData : public wxPostScriptPrintNativeData
{
    // Declares the run-time class information that IsKindOf looks at; it is what tells data from
    // the two factories apart.
    wxDECLARE_DYNAMIC_CLASS(EarlyNativeData);
};

class ReadyNativeData : public wxPostScriptPrintNativeData
{
    wxDECLARE_DYNAMIC_CLASS(ReadyNativeData);
};

// Stands in for a print system. A new wxPrintData asks the current factory for its native part, so
// the class of that part shows which factory was installed when it was made.
template <class Native>
class MarkingPrintFactory : public wxNativePrintFactory
{
public:
    wxPrintNativeDataBase* CreatePrintNativeData() override { return new Native; }
};
} // namespace settings_fixture

wxIMPLEMENT_DYNAMIC_CLASS(settings_fixture::EarlyNativeData, wxPostScriptPrintNativeData);
wxIMPLEMENT_DYNAMIC_CLASS(settings_fixture::ReadyNativeData, wxPostScriptPrintNativeData);

// The application loads its settings before the toolkit installs its print system: the print and
// page set-up dialogs must still be handed print data whose native part is the installed system's
// own, with the page the settings file gave.
TEST(GlobalSettings, PrintDataReadBeforeThePrintSystemIsReadyTakesItsNativeData)
{
    Values v;
    const std::string file = WriteSettings<21>(v);
    SettingsScope scope(&file);
    // The order matters: the early factory has to be in place while Instance() loads the file, and
    // the ready one before the print data is first asked for. SetPrintFactory takes ownership of
    // the factory and deletes the one before.
    wxPrintFactory::SetPrintFactory(new MarkingPrintFactory<EarlyNativeData>);
    GlobalSettings& s = *GlobalSettings::Instance();
    wxPrintFactory::SetPrintFactory(new MarkingPrintFactory<ReadyNativeData>);

    const wxPrintData& data = s.GetPrintData();
    EXPECT_TRUE(data.GetNativeData()->IsKindOf(wxCLASSINFO(ReadyNativeData)));
    EXPECT_EQ(data.GetOrientation(), v.orientation);
    EXPECT_EQ(data.GetPaperId(), v.paperId);
    EXPECT_EQ(data.GetPaperSize(), wxSize(v.paperWidth, v.paperHeight));
    const wxPrintData portrait = s.GetPortraitPrintData();
    EXPECT_TRUE(portrait.GetNativeData()->IsKindOf(wxCLASSINFO(ReadyNativeData)));
    EXPECT_EQ(portrait.GetOrientation(), wxPORTRAIT);
    // Print data already of the installed kind is handed out as it is.
    EXPECT_EQ(s.GetPrintData().GetNativeData(), data.GetNativeData());
    // The factory is global to the process, so a plain one is put back to keep later tests from
    // receiving marked data.
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
}
