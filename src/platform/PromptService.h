// The one way model code asks the user something: message boxes, file and font choosers and the
// busy cursor go through the installed prompt service. The program uses the toolkit's dialogs
// (ToolkitPromptService); tests install a ScriptedPromptService that answers from a script, so no
// dialog ever opens without a user. The program's own modal dialogs are shown through it too.
#pragma once

#include <memory>

#include <wx/font.h>
#include <wx/string.h>

class wxDialog;
class wxWindow;

// What a file chooser is asked for; style takes the toolkit's file-dialog flags (wxFD_OPEN,
// wxFD_SAVE, wxFD_OVERWRITE_PROMPT, wxFD_FILE_MUST_EXIST).
struct PromptFileRequest
{
    wxWindow* parent = nullptr;
    wxString title;
    wxString folder;
    wxString file;
    wxString filter;
    long style = 0;
};

// What a number entry is asked for: the value starts at value and must lie in min .. max.
struct PromptNumberRequest
{
    wxWindow* parent = nullptr;
    wxString message;
    wxString prompt;
    wxString caption;
    long value = 0;
    long min = 0;
    long max = 100;
};

// What a progress window is opened with: a bar from 0 to maximum that the user may cancel. The
// window is modal to the application and hides itself when it reaches its maximum.
struct PromptProgressRequest
{
    wxWindow* parent = nullptr;
    wxString title;
    wxString message;
    int maximum = 100;
    bool canCancel = true;
};

// An open progress window; it closes when the object goes.
class PromptProgress
{
public:
    virtual ~PromptProgress() = default;
    // Shows value and message and lets pending events run once; false once the user has pressed
    // Cancel (and at every later update).
    virtual bool Update(int value, const wxString& message) = 0;
    // Hides the window without closing it.
    virtual void Hide() = 0;
    // Takes back the user's Cancel (after the user chose to go on): later updates answer true.
    virtual void Resume() {}
};

class PromptService
{
public:
    virtual ~PromptService() = default;

    // A message box; style takes the toolkit's message-box flags (wxOK, wxYES_NO, wxCANCEL, icons,
    // wxCENTRE). Returns wxOK, wxYES, wxNO or wxCANCEL.
    virtual int ShowMessage(const wxString& message, const wxString& caption, long style,
                            wxWindow* parent = nullptr) = 0;

    // The chosen path; empty when the user cancelled.
    virtual wxString ChooseFile(const PromptFileRequest& request) = 0;

    // A font chooser opened on the initial font; false when the user cancelled, else the choice is
    // in chosen.
    virtual bool ChooseFont(const wxFont& initial, wxFont& chosen, wxWindow* parent = nullptr) = 0;

    // Shows one of the program's own dialogs modally and returns its end code.
    virtual int ShowDialog(wxDialog& dialog) = 0;

    // The number entered; -1 when the user cancelled.
    virtual long AskNumber(const PromptNumberRequest& request) = 0;
    // Shows (true) or ends (false) the busy cursor; calls nest.
    virtual void SetBusy(bool busy) = 0;

    // Opens a progress window; the service's own default never shows anything and never cancels.
    virtual std::unique_ptr<PromptProgress> StartProgress(const PromptProgressRequest& request);

    // A file chooser of a service is open now.
    static bool IsChoosingFile();

    // The installed service; the toolkit's dialogs when none was installed.
    static PromptService& Instance();
    // Installs the service that later prompts go through (not owned; null restores the toolkit's)
    // and returns the one installed before.
    static PromptService* Install(PromptService* service);

protected:
    // Marks a file chooser open for its lifetime (IsChoosingFile).
    class ChoosingFile
    {
    public:
        ChoosingFile();
        ~ChoosingFile();
        ChoosingFile(const ChoosingFile&) = delete;
        ChoosingFile& operator=(const ChoosingFile&) = delete;
    };
};

// Shows the busy cursor for its lifetime, also when the scope is left by an exception.
class PromptBusyScope
{
public:
    PromptBusyScope() { PromptService::Instance().SetBusy(true); }
    ~PromptBusyScope() { PromptService::Instance().SetBusy(false); }
    PromptBusyScope(const PromptBusyScope&) = delete;
    PromptBusyScope& operator=(const PromptBusyScope&) = delete;
};
