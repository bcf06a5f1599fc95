/*
 * Checks the stored settings, the shared debug text buffer and the key hint registry through their
 * public calls. State builds up within a test: entries push others down the recent list, log slots
 * advance and log files move on disk, so the checks depend on the order of the calls before them.
 * The archive test writes a settings object and a file entry to one stream and reads them back in
 * the same order.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "foundation/AdministrationSettings.h"
#include "foundation/Header.h"
#include "foundation/KeyHintRegistry.h"
#include "foundation/MiscFiles.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"
#include "support/TestSupport.h"

TEST(AdministrationSettings, RecentDrills)
{
    zeq::test::ScopedUserFolders folders;
    AdministrationSettings a;
    EXPECT_EQ(a.GetRecentDrill(0), "");
    EXPECT_FALSE(a.GetRecentDrillTime(0).IsValid());
    // Eleven paths are one more than the list holds. /d/1.drl falls off the end, which leaves 11
    // at index 0 and 2 at index 9.
    for (int i = 1; i <= 11; ++i)
        a.SetLastOpenedDrill(wxString::Format("/d/%d.drl", i));
    EXPECT_EQ(a.GetRecentDrills(false).size(), 10u);
    EXPECT_EQ(a.GetRecentDrill(0), "/d/11.drl") << "newest first";
    EXPECT_EQ(a.GetRecentDrill(9), "/d/2.drl") << "the oldest was dropped";
    EXPECT_EQ(a.GetRecentDrill(10), "");

    // A path that is already listed moves to the front instead of being entered twice, so the size
    // stays at 10.
    a.SetLastOpenedDrill("/d/5.drl");
    EXPECT_EQ(a.GetRecentDrills(false).size(), 10u);
    EXPECT_EQ(a.GetRecentDrill(0), "/d/5.drl");
    const auto all = a.GetRecentDrills(false);
    EXPECT_EQ(std::count(all.begin(), all.end(), wxString("/d/5.drl")), 1);
    a.SetLastOpenedDrill("/d/5.DRL");
    EXPECT_EQ(a.GetRecentDrill(1), "/d/5.drl") << "letter case makes another entry";

    zeq::test::LogCapture log;
    // The autosave path is refused with a log message, and the entry at the front stays.
    a.SetLastOpenedDrill(zeq::misc::GetAutoSavePath());
    EXPECT_EQ(a.GetRecentDrill(0), "/d/5.DRL");
    EXPECT_TRUE(log.Contains("Attempting to set autoSave"));

    // Existing files only: deleted drills are skipped but still counted.
    zeq::test::TempFolder dir;
    AdministrationSettings b;
    std::ofstream(dir.File("old.drl").utf8_string()) << "x";
    b.SetLastOpenedDrill(dir.File("old.drl"));
    b.SetLastOpenedDrill(dir.File("gone.drl"));
    // gone.drl is newer but was never created on disk, so the search goes on to old.drl.
    // GetRecentDrills(true) filters in the same way, while GetRecentDrill indexes the unfiltered
    // list.
    EXPECT_EQ(b.GetLatestExistingDrill(), dir.File("old.drl"));
    ASSERT_EQ(b.GetRecentDrills(true).size(), 1u);
    EXPECT_EQ(b.GetRecentDrill(0), dir.File("gone.drl"));
    b.ClearRecentDrills();
    EXPECT_EQ(b.GetLatestExistingDrill(), "");
}

TEST(AdministrationSettings, LogSlotsAndRotation)
{
    zeq::test::ScopedUserFolders folders;
    AdministrationSettings a;
    EXPECT_EQ(AdministrationSettings::MakeLogFileName(3), "TremolanLog_3.log");
    EXPECT_EQ(a.GetLogFileName(false), "TremolanLog_1.log");
    EXPECT_EQ(a.GetLogFileName(true), "TremolanLog_2.log");
    // Passing true advances the slot before the name is made. The call above gave 2, these two
    // give 3 and 4, and the next one wraps round to 1.
    a.GetLogFileName(true);
    a.GetLogFileName(true);
    EXPECT_EQ(a.GetLogFileName(true), "TremolanLog_1.log") << "after 4 comes 1";
    EXPECT_EQ(a.GetNextLogFileToSend(), zeq::misc::GetZeqDocumentsDir(true) + "TremolanLog_2.log");

    const wxString docs = zeq::misc::GetZeqDocumentsDir(true);
    // No log files: nothing moves.
    EXPECT_EQ(a.GetCurrentLogFilePath(true), docs + "TremolanLog_1.log");
    // Files 1 and 3 present: 3 becomes 4, 1 becomes 2, the gap stays.
    std::ofstream((docs + "TremolanLog_1.log").utf8_string()) << "one";
    std::ofstream((docs + "TremolanLog_3.log").utf8_string()) << "three";
    EXPECT_EQ(a.GetCurrentLogFilePath(true), docs + "TremolanLog_1.log");
    // Rotation frees slot 1 but does not create a file there; the returned path is for the caller
    // to write.
    EXPECT_FALSE(wxFileName::FileExists(docs + "TremolanLog_1.log"));
    EXPECT_TRUE(wxFileName::FileExists(docs + "TremolanLog_2.log"));
    EXPECT_FALSE(wxFileName::FileExists(docs + "TremolanLog_3.log"));
    EXPECT_TRUE(wxFileName::FileExists(docs + "TremolanLog_4.log"));
    // The content proves that slot 4 holds the old file 3 and not file 1 carried on through the
    // slots.
    std::ifstream four((docs + "TremolanLog_4.log").utf8_string());
    std::string text;
    four >> text;
    EXPECT_EQ(text, "three");
    EXPECT_EQ(a.GetCurrentLogFilePath(false), docs + "TremolanLog_1.log");
}

TEST(AdministrationSettings, RecentEntryTimesInTheArchive)
{
    AdministrationSettings a;
    a.SetLastOpenedDrill("/d/a.drl");
    std::ostringstream out;
    {
        // The inner scope destroys the archive before out.str() is read, so whatever it writes at
        // its end is in the text.
        auto ar = zeq::archive::OpenForWriting(out);
        const RecentFileEntry noTime("/d/b.drl", wxDateTime());
        *ar << a << noTime;
    }
    std::istringstream in(out.str());
    auto ar = zeq::archive::OpenForReading(in);
    AdministrationSettings back;
    // The entry starts with a valid time, so the last check fails unless loading really overwrites
    // it with the invalid one.
    RecentFileEntry entry("x", wxDateTime::Now());
    *ar >> back >> entry;
    EXPECT_EQ(back.GetRecentDrill(0), "/d/a.drl");
    // The ISO text stops at whole seconds, so a difference in milliseconds does not count.
    EXPECT_EQ(back.GetRecentDrillTime(0).FormatISOCombined(), a.GetRecentDrillTime(0).FormatISOCombined());
    EXPECT_EQ(entry.GetPath(), "/d/b.drl");
    EXPECT_FALSE(entry.GetTime().IsValid());
}

TEST(DebugStream, BufferAndVectors)
{
    DebugStream() << "first";
    // A call returns the one shared string after emptying it, so "first" is already gone. Reading
    // results through another call would wipe them, hence the reference kept in out.
    EXPECT_EQ(DebugStream(), "");
    wxString& out = DebugStream();
    PrintVector(VECTOR3(1, 2, 3), "p");
    EXPECT_EQ(out, "p  \t1.000000, 2.000000, 3.000000, \n");
    DebugStream();
    // With four components the tab follows the name directly; with three, two spaces come before
    // it.
    PrintVector(VECTOR4(1, 0, 0, 1), "c");
    EXPECT_EQ(out, "c\t1.000000, 0.000000, 0.000000, 1.000000, \n");
    zeq::test::LogCapture log;
    LogVector(VECTOR3(0.5f, 0, 0), "v");
    EXPECT_TRUE(log.Contains("v(0.500000, 0.000000, 0.000000, )"));
}

TEST(KeyHintRegistry, ContextsAndFormatting)
{
    KeyHintRegistry registry;
    const auto performer = registry.GetContexts().find("Performer");
    ASSERT_NE(performer, registry.GetContexts().end());
    EXPECT_EQ(registry.FormatHints(performer), "");
    // "Forms" is not a known context, so the current entry becomes the end iterator and the text
    // stays empty.
    registry.SetContext("Forms", "x");
    EXPECT_EQ(registry.GetCurrentEntry(), registry.GetContexts().cend());
    EXPECT_EQ(registry.GetCurrentText(), "");
    registry.SetContext("Performer", "P12");
    EXPECT_EQ(registry.GetCurrentText(), "P12");
    // The hints are inserted out of order but printed by ascending key. The number in front is a
    // running position: key 4 prints as 1, and key 7, which has no key name, prints as 2.
    registry.GetContexts()["Performer"][4] = "add to selection";
    registry.GetContexts()["Performer"][7] = "odd";
    registry.GetContexts()["Performer"][0] = "select";
    EXPECT_EQ(registry.FormatHints(registry.GetContexts().find("Performer")),
              "0: No Key: select\n1: Shift Key: add to selection\n2: : odd\n");
    EXPECT_EQ(KeyHintRegistry::Instance(), KeyHintRegistry::Instance());
    KeyHintRegistry::DestroyInstance();
}
