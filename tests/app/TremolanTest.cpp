// The application object's services without a display: version text, configuration map, the log
// target's lines, the copy of old content folders, and the language helper with a catalog tree.
#include <clocale>
#include <cstdio>
#include <sstream>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "app/Tremolan.h"
#include "app/TremolanLog.h"
#include "foundation/FileFormatVersion.h"
#include "foundation/MiscFiles.h"
#include "foundation/wxTranslationHelper.h"
#include "platform/ConfigStore.h"
#include "platform/Log.h"
#include "platform/ProcessLocale.h"
#include "support/TestSupport.h"

namespace tremolan_app_test
{
TEST(Application, VersionTextAndConfigurationMap)
{
    EXPECT_EQ(Tremolan::GetVersionString(), "2.2.01");
    // The windows below the application read the same version from the foundation.
    EXPECT_EQ(Tremolan::GetVersionString(), zeq::version::kProgramVersion);
    // Only the last part is padded, to two digits: 10 stays 10 and 0 becomes 00, while the 12 in
    // front is printed as it is.
    EXPECT_EQ(Tremolan::FormatVersion(2, 2, 10), "2.2.10");
    EXPECT_EQ(Tremolan::FormatVersion(12, 3, 0), "12.3.00");
    EXPECT_EQ(Tremolan::GetFileFormatVersion(), 32);
    // An unknown key answers with an empty string instead of failing.
    EXPECT_EQ(Tremolan::GetConfigValue("NO_SUCH_KEY"), "");
    EXPECT_FALSE(Tremolan::GetConfigBool("ENABLE_CASCADE_TOOL"));
    // The built-in values (the test run points the services at a closed local port).
    Tremolan::InitConfigMap();
    EXPECT_TRUE(Tremolan::GetConfigValue("Vyk_API_URL").EndsWith("/api/v1/tremolan"));
    EXPECT_EQ(Tremolan::GetConfigValue("LOG_FTP_FOLDER"), "tremolan.com/html/TremolanLogs");
    EXPECT_TRUE(Tremolan::GetConfigValue("LOG_NOTIFY_URL").EndsWith("/downloads/emailOnLog.php"));
    EXPECT_EQ(Tremolan::GetConfigValue("HTTP_CA_FILE"), "");
    // InitConfigMap has put the built-in addresses into the shared map. Without this call, later
    // tests in the same process would run against them instead of the closed local port.
    zeq::test::UseLocalWebService();
    EXPECT_EQ(Tremolan::GetConfigValue("Vyk_API_URL"), "http://127.0.0.1:9");
}

// Installs TremolanLog over a string stream for the test's lifetime. What earlier tests' threads
// logged is delivered to the earlier target first, and the log's settings are restored after.
class LogToString
{
public:
    LogToString()
    {
        wxLog::FlushActive();
        // SetActiveTarget hands back the old target without deleting it, so it can be reinstalled
        // later. The new target writes into the member stream and must not outlive it.
        previous = wxLog::SetActiveTarget(new TremolanLog(&out));
        previousLevel = wxLog::GetLogLevel();
        previousTimestamp = wxLog::GetTimestamp();
        previousCounting = wxLog::GetRepetitionCounting();
        // wxWidgets numbers its levels upwards from fatal errors, with info at 5 and debug at 6,
        // and drops what lies above the set level. Debug lines therefore do not reach the stream.
        wxLog::SetLogLevel(wxLOG_Info);
        wxLog::SetTimestamp(TremolanLog::kTimestamp);
        wxLog::SetRepetitionCounting(true);
    }
    ~LogToString()
    {
        // Flushed while this target is still active, so that waiting messages and a pending repeat
        // count go to the test's stream and not to the restored target.
        wxLog::FlushActive();
        wxLog::SetRepetitionCounting(previousCounting);
        wxLog::SetTimestamp(previousTimestamp);
        wxLog::SetLogLevel(previousLevel);
        // The call returns the TremolanLog made in the constructor, which is deleted here, before
        // the members and with them the stream are destroyed.
        delete wxLog::SetActiveTarget(previous);
    }
    std::vector<std::string> Lines()
    {
        // A repeat count is written only when a different message or a flush follows, so without
        // this the text could lack its last line.
        wxLog::FlushActive();
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    std::ostringstream out;
    wxLog* previous = nullptr;
    wxLogLevel previousLevel = wxLOG_Max;
    wxString previousTimestamp;
    bool previousCounting = false;
};

TEST(Application, LogLinesAreStampedPrefixedAndRepeatsCounted)
{
    LogToString log;
    // Three equal messages give one line and a count of 2. The count is written when the warning
    // arrives. With the warning and the error that makes four lines from six calls, as the debug
    // message is dropped.
    for (int i = 0; i < 3; ++i)
        ZLOG_STATUS("Reader::Load", "same");
    ZLOG_WARNING("Reader::Load", "careful");
    ZLOG_ERROR("Reader::Load", "broken");
    ZLOG_DEBUG("Reader::Load", "hidden");
    const std::vector<std::string> lines = log.Lines();
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    ASSERT_EQ(lines.size(), 4u) << text;
    for (const std::string& line : lines)
    {
        // Fatal, because the checks below index up to 21 and cut at 22. The prefix is a bracket at
        // 0, a 19-character stamp at 1 to 19, a bracket at 20 and a space at 21. In a stamp shaped
        // like 2024-03-05 14:07:09 the first dash falls on 5 and the first colon on 14.
        ASSERT_GE(line.size(), 22u);
        EXPECT_TRUE(line[0] == '[' && line[20] == ']' && line[21] == ' ' && line[5] == '-' && line[14] == ':')
            << line;
    }
    EXPECT_EQ(lines[0].substr(22), "Reader::Load: same");
    EXPECT_EQ(lines[1].substr(22), "The previous message repeated 2 times.");
    EXPECT_EQ(lines[2].substr(22), "Warning: Reader::Load: careful");
    EXPECT_EQ(lines[3].substr(22), "Error: Reader::Load: broken");
}

// ---- Copying old content folders ----

void WriteFile(const wxString& path, const std::string& text)
{
    // Makes the missing parent folders too, so nested paths such as Drills/show/inner.drl work,
    // and accepts a folder that already exists.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Replaces the content of an existing file. The file is closed when the function returns, so a
    // copy that follows sees the whole text.
    wxFFile file(path, "wb");
    file.Write(text.data(), text.size());
}

std::string ReadFile(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text);
    return std::string(text.ToUTF8());
}

class ContentCopy : public ::testing::Test
{
protected:
    // The documents path is cached outside the fixture. It is dropped before the test, so that it
    // is worked out again under this test's user folders, and after it, so that the next test does
    // not inherit the path.
    void SetUp() override { zeq::misc::ResetDocumentsDirCache(); }
    void TearDown() override { zeq::misc::ResetDocumentsDirCache(); }
    wxString Old(const wxString& relative) const { return old.File(relative); }
    static wxString New(const wxString& folder, const wxString& relative)
    {
        // The relative path is appended directly, so the folder has to come back with its trailing
        // separator, which the argument true asks for.
        return zeq::misc::GetDocumentsSubDir(folder, true) + relative;
    }
    zeq::test::ScopedUserFolders folders;
    zeq::test::TempFolder old;
};

TEST_F(ContentCopy, FirstStartCopiesTheLayoutAndLaterStartsOnlyRefillTheEquipmentFolders)
{
    WriteFile(Old("Drills/top.drl"), "top");
    WriteFile(Old("Drills/show/inner.drl"), "inner");
    WriteFile(Old("Uniforms/band.uni"), "band");
    Tremolan::MoveContentDirectoriesFrom(old.Path());
    EXPECT_EQ(ReadFile(New("Drills", "top.drl")), "top");
    EXPECT_EQ(ReadFile(New("Drills", "show/inner.drl")), "inner");
    EXPECT_EQ(ReadFile(New("Uniforms", "band.uni")), "band");

    // The user's deletions: a drill stays deleted, a uniform comes back; nothing is overwritten.
    wxRemoveFile(New("Drills", "top.drl"));
    wxRemoveFile(New("Uniforms", "band.uni"));
    WriteFile(New("Drills", "show/inner.drl"), "mine");
    // This file reaches the old folder only after the first copy, and the user has one of the same
    // name. It shows that refilling adds missing files but leaves existing ones alone.
    WriteFile(Old("Uniforms/other.uni"), "old");
    WriteFile(New("Uniforms", "other.uni"), "mine");
    Tremolan::MoveContentDirectoriesFrom(old.Path());
    EXPECT_FALSE(wxFileExists(New("Drills", "top.drl")));
    EXPECT_EQ(ReadFile(New("Uniforms", "band.uni")), "band");
    EXPECT_EQ(ReadFile(New("Drills", "show/inner.drl")), "mine");
    EXPECT_EQ(ReadFile(New("Uniforms", "other.uni")), "mine");
    // Despite the method's name the files are copied: the source is still there after both runs.
    EXPECT_TRUE(wxFileExists(Old("Drills/top.drl")));
}

TEST_F(ContentCopy, WithoutOldFoldersTheNewOnesAreMadeEmpty)
{
    Tremolan::MoveContentDirectoriesFrom(old.Path());
    for (const char* name : {"Canvases", "Drills", "Drums", "Flags", "Forms", "Music", "Props", "Uniforms"})
    {
        EXPECT_TRUE(wxDirExists(zeq::misc::GetDocumentsSubDir(name, false))) << name;
        // HasFiles counts files and ignores subfolders.
        EXPECT_FALSE(wxDir(zeq::misc::GetDocumentsSubDir(name, false)).HasFiles()) << name;
    }
    EXPECT_TRUE(wxDirExists(zeq::misc::GetPerformerMarkersDir(false)));
}

// ---- Languages ----

class Languages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const wxString catalog = wxString(TREMOLAN_CONTENT_DIR) + "/Translations/de/Tremolan.mo";
        ASSERT_TRUE(wxFileExists(catalog));
        const wxString tree = resources.Path() + "/Translations/";
        // Three folders cover the cases: de has a known name and a catalog, fr has a known name
        // but no catalog, and no-such-language has neither.
        wxFileName::Mkdir(tree + "de", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxCopyFile(catalog, tree + "de/Tremolan.mo");
        wxFileName::Mkdir(tree + "no-such-language", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(tree + "fr", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxTranslationHelper::SetResourcesDir(resources.Path());
    }
    void TearDown() override
    {
        // The folder, the chooser and the active translations are shared by the whole process.
        // With no translations object set, wxGetTranslation returns its source text again.
        wxTranslationHelper::SetResourcesDir(wxString());
        wxTranslationHelper::SetChooser(nullptr);
        wxTranslations::Set(nullptr);
        Tremolan::ResetChineseLocale();
    }
    // The fallback -5 is the answer for an absent entry, so a value that was never written cannot
    // pass for German.
    static int Stored() { return zeq::config::ReadLong("Tremolan", "wxTranslation_Language", -5); }

    zeq::test::ScopedUserFolders folders;
    zeq::test::TempFolder resources;
};

// The chooser is a plain function and cannot carry state, so the test passes its answer through
// this variable. An answer of -1 means the user cancelled.
int chosenIndex = -1;
int ChooseIndex(const wxArrayString&)
{
    return chosenIndex;
}

TEST_F(Languages, OnlyFoldersWithACatalogOfAKnownLanguageAreOffered)
{
    wxTranslationHelper helper(nullptr);
    wxArrayString names;
    std::vector<int> identifiers;
    helper.GetInstalledLanguages(names, identifiers);
    // The two arrays run in parallel: the name at an index belongs to the identifier at the same
    // index.
    ASSERT_EQ(names.size(), identifiers.size());
    std::vector<int> expected;
    // The default entry depends on the machine: it is offered first, and only if wxWidgets has a
    // name for the system language.
    if (!wxLocale::GetLanguageName(wxLocale::GetSystemLanguage()).empty())
        expected.push_back(wxTranslationHelper::kDefaultLanguage);
    expected.push_back(wxLANGUAGE_GERMAN);
    EXPECT_EQ(identifiers, expected);
}

TEST_F(Languages, NoStoredValueStartsInEnglishAndStoresNoneAtExit)
{
    {
        // The inner block ends the helper's life before the stored value is read, because the
        // helper writes its language when it is destroyed.
        wxTranslationHelper helper(nullptr);
        EXPECT_FALSE(helper.HasLanguage());
        EXPECT_EQ(wxGetTranslation("Welcome"), "Welcome");
        EXPECT_FALSE(Tremolan::IsChineseLocale());
    }
    EXPECT_EQ(Stored(), wxTranslationHelper::kNoLanguage);
}

TEST_F(Languages, ChoosingGermanTranslatesButKeepsNumbersAndUtf8Text)
{
    wxTranslationHelper::SetChooser(&ChooseIndex);
    {
        wxTranslationHelper helper(nullptr);
        wxArrayString names;
        std::vector<int> identifiers;
        helper.GetInstalledLanguages(names, identifiers);
        chosenIndex = -1;
        EXPECT_FALSE(helper.AskUserForLanguage(names, identifiers));
        EXPECT_FALSE(helper.HasLanguage());
        EXPECT_EQ(wxGetTranslation("Welcome"), "Welcome");

        // German is last in the list whether or not the default entry precedes it: index 1 of two
        // entries, or 0 of one.
        chosenIndex = static_cast<int>(identifiers.size()) - 1;
        ASSERT_TRUE(helper.AskUserForLanguage(names, identifiers));
        EXPECT_EQ(helper.GetLanguage(), wxLANGUAGE_GERMAN);
        EXPECT_EQ(wxGetTranslation("Welcome"), "Willkommen");

        // A German number format would print 1,5. The stream follows the global C++ locale and
        // snprintf the C locale, so each needs its own check.
        std::ostringstream stream;
        stream << 1.5;
        EXPECT_EQ(stream.str(), "1.5");
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 1.5);
        EXPECT_STREQ(printed, "1.5");
        EXPECT_TRUE(zeq::locale::CharacterLocaleIsUtf8());
        // One two-byte and one three-byte UTF-8 character, sent through the C library's conversion
        // and back. They survive only if the character locale can represent both.
        const wxString text = wxString::FromUTF8("\xC3\xA9 \xE4\xB8\xAD");
        const wxCharBuffer narrow = text.mb_str(wxConvLibc);
        ASSERT_TRUE(narrow.data() != nullptr);
        EXPECT_EQ(wxString(narrow, wxConvLibc), text);
    }
    EXPECT_EQ(Stored(), wxLANGUAGE_GERMAN);
    // Drops the loaded catalog, so the translation checked at the end must come from the new
    // helper, which takes German from the stored value without asking.
    wxTranslations::Set(nullptr);
    wxTranslationHelper again(nullptr);
    EXPECT_EQ(again.GetLanguage(), wxLANGUAGE_GERMAN);
    EXPECT_EQ(wxGetTranslation("Camera"), "Kamera");
}
} // namespace tremolan_app_test
