// Shared set-up of every test executable: the toolkit's log goes to stderr and a failed toolkit
// assert fails the running test instead of opening a dialog.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/log.h>

class wxWindow;

namespace zeq::test
{
void InstallToolkitHooks();
// Points the web service and the log server at a closed local port (InstallToolkitHooks does it
// at start).
void UseLocalWebService();
// Counts this version's release notes as shown, so a main window's start-up command opens no
// notes window of its own.
void SkipReleaseNotes();

// The folder of fixture files beside the tests.
std::string FixturePath(const std::string& relative);

// A top-level window's size on screen against the size it was made with: equal on a bare X server;
// under a window manager the toolkit's guess of the manager's frame, made before the manager tells
// it, can cost the window a few pixels.
::testing::AssertionResult ShownAtSize(const wxSize& shown, const wxSize& made);

// Flips the window's (last) check box as a click on it does: its value and its check-box event.
// False when the window holds no check box among its children.
bool ToggleCheckBoxOf(wxWindow& window);

// Collects log messages while it lives (and still echoes them to stderr).
class LogCapture : public wxLog
{
public:
    LogCapture();
    ~LogCapture() override;
    std::string Text() const { return text; }
    int Count(wxLogLevel level) const;
    bool Contains(const std::string& part) const { return text.find(part) != std::string::npos; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* previous;
    std::string text;
    int counts[16] = {};
};
} // namespace zeq::test

#include <functional>

#include <wx/string.h>

namespace zeq::test
{
// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const wxString& Path() const { return path; }
    // path + separator + name
    wxString File(const wxString& name) const;

private:
    wxString path;
};

// A file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const wxString& path);
// Writes the bytes as the whole file, making its missing folders first.
void WriteFileBytes(const wxString& path, const std::string& bytes);

// Runs save while no file may grow past maxBytes (as when the disk fills up part-way) and returns
// its answer; the limit is lifted afterwards.
bool WithFileSizeLimit(long maxBytes, const std::function<bool()>& save);

// Points the user's folders (documents, per-user data, downloads, home) below a fresh temporary
// folder while it lives; afterwards they point to the run's own temporary folder again.
class ScopedUserFolders
{
public:
    ScopedUserFolders();
    ~ScopedUserFolders();
    const TempFolder& Base() const { return base; }

private:
    TempFolder base;
};
} // namespace zeq::test
