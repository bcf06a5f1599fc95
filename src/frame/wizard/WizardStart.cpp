/*
 * Presents the wizard's opening choices: start a show, open a production by file dialog or from
 * the recent list, or visit the web site. Starting a show moves the wizard to the next page, while
 * opening a production hands the path to the drill frame and then ends the wizard. Each of these
 * first lets the frame ask about unsaved changes, and a refusal leaves the page as it is. The
 * recent list and the vector of paths behind it are filled together and share their indexes. A
 * timer repaints the page while it is shown.
 */
#include "frame/wizard/WizardStart.h"

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "foundation/FileFormatVersion.h"
#include "foundation/GlobalSettings.h"
#include "frame/DrillFrame.h"
#include "platform/Browser.h"
#include "platform/PromptService.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"
#include "widgets/myTremolanButton.h"
#include "frame/wizard/Wizard.h"

namespace wizardstart_detail
{
constexpr int kRepaintMs = 500;
constexpr const char* kWebSite = "https://www.tremolan.com";

wxFont LabelFont(int pixels)
{
    wxFont font(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_SWISS).Bold());
    return font;
}

myStaticText* Label(wxWindow* parent, const wxString& text, int width)
{
    auto* label = new myStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxSize(width, -1), wxTRANSPARENT_WINDOW);
    label->SetFont(LabelFont(11));
    return label;
}

myTremolanButton* BigButton(wxWindow* parent, int id)
{
    return new myTremolanButton(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxBORDER_NONE | wxTRANSPARENT_WINDOW, "wxSkinButton");
}

wxStaticBitmap* Picture(wxWindow* parent, const wxString& path)
{
    // The paths passed in are relative, so the pictures are looked up from the current working
    // directory.
    return new wxStaticBitmap(parent, wxID_ANY, wxBitmap(path, wxBITMAP_TYPE_GIF), wxDefaultPosition, wxDefaultSize,
                              0, "staticBitmap");
}

// A button in its grid cell, after a stretching space.
wxSizer* ButtonCell(wxWindow* button)
{
    auto* cell = new wxBoxSizer(wxHORIZONTAL);
    cell->AddStretchSpacer(1);
    cell->Add(button, 0, wxALL, 5);
    return cell;
}
} // namespace wizardstart_detail

// The auto-open check box has no entry here because the constructor connects it. The Close button
// has none either, so its click is left to the base class or the wizard.
wxBEGIN_EVENT_TABLE(WizardStart, myWizardPageSimple)
    EVT_BUTTON(WizardStart::kStartId, WizardStart::OnButtonStartNewShow)
    EVT_BUTTON(WizardStart::kLoadId, WizardStart::OnButtonLoadProduction)
    EVT_BUTTON(WizardStart::kLoadRecentId, WizardStart::OnButtonLoadSelected)
    EVT_BUTTON(WizardStart::kVisitId, WizardStart::OnButtonVisitOnline)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, WizardStart::OnWizardPageChanging)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardStart::OnWizardPageChanged)
    EVT_WIZARD_CANCEL(wxID_ANY, WizardStart::OnWizardCancel)
    EVT_SET_FOCUS(WizardStart::OnSetFocus)
    EVT_ACTIVATE(WizardStart::OnActivate)
    EVT_TIMER(wxID_ANY, WizardStart::OnTimer)
wxEND_EVENT_TABLE()

WizardStart::WizardStart(wxWindow* parent) : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, false)
{
    using namespace wizardstart_detail;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Picture(this, "bitmaps/Wizard/wizWelcome.gif"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The grid fills from left to right, two cells to a row, so each button cell must be followed
    // directly by the cell that describes it.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    // Each control is made where it stands, so that the Tab key goes through them in reading order.
    startButton = BigButton(this, kStartId);
    loadButton = BigButton(this, kLoadId);
    loadRecentButton = BigButton(this, kLoadRecentId);
    loadRecentButton->SetToolTip(_("Load the selected Production"));

    grid->Add(ButtonCell(startButton), 0, wxEXPAND | wxALL, 5);
    grid->Add(Label(this, _("Start a New Show"), 290), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(ButtonCell(loadButton), 0, wxEXPAND | wxALL, 5);
    grid->Add(Label(this, _("Load a Production"), 290), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(ButtonCell(loadRecentButton), 0, wxEXPAND | wxALL, 5);
    auto* recentColumn = new wxBoxSizer(wxVERTICAL);
    recentColumn->Add(Label(this, _("Load a recent Production:"), 350), 0, wxALL, 5);
    recentChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(275, -1), 0, nullptr, 0,
                                wxDefaultValidator, "choice");
    recentColumn->Add(recentChoice, 0, wxALL, 5);
    auto* autoOpenRow = new wxBoxSizer(wxHORIZONTAL);
    autoOpenBox = new mySkinCheckBox(this, kAutoOpenId, wxEmptyString);
    autoOpenRow->Add(autoOpenBox, 0, wxALL, 5);
    myStaticText* autoOpenLabel = Label(this, _("Auto-open latest production"), 290);
    autoOpenRow->Add(autoOpenLabel, 0, wxALL, 5);
    recentColumn->Add(autoOpenRow, 0, wxALL, 5);
    grid->Add(recentColumn, 0, wxALL, 5);
    visitButton = BigButton(this, kVisitId);
    grid->Add(ButtonCell(visitButton), 0, wxEXPAND | wxALL, 5);
    grid->Add(Label(this, _("Visit us Online"), 290), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(grid, 0, wxALL, 5);
    column->Add(Picture(this, "bitmaps/Wizard/wizDivider.gif"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(Picture(this, "bitmaps/Wizard/logoSmall.gif"), 0, wxALIGN_BOTTOM | wxALL, 5);
    bottom->AddStretchSpacer(1);
    auto* closeColumn = new wxBoxSizer(wxVERTICAL);
    cancelButton = new myPropertiesButtonHalf(this, kCancelId, _("Close"), wxDefaultPosition, 0, "wxSkinButton");
    closeColumn->Add(cancelButton, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* version = new myStaticText(this, wxID_ANY, _("Version ") + zeq::version::kProgramVersion, wxDefaultPosition,
                                     wxDefaultSize, wxTRANSPARENT_WINDOW);
    version->SetFont(LabelFont(8));
    closeColumn->Add(version, 0, wxALIGN_RIGHT | wxALL, 5);
    bottom->Add(closeColumn, 0, wxALL, 5);
    column->Add(bottom, 0, wxEXPAND | wxALL, 5);

    SetMaxSize(wxSize(490, 360));
    SetSizer(column);
    Layout();

    // Must come after the choice and the load button are made, because an empty list disables
    // both.
    prv_BuildRecentList();
    // The saved setting goes into the box before the handler is connected, so filling it cannot
    // run OnCheckAutoOpen and write the settings back.
    autoOpenBox->SetValue(GlobalSettings::Instance()->GetAutoOpenLatestProduction());
    autoOpenBox->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(WizardStart::OnCheckAutoOpen), nullptr, this);
    // The page is the timer's owner, so ticks arrive through the event table at OnTimer, twice a
    // second. The destructor has to stop and delete it.
    repaintTimer = new wxTimer(this, wxID_ANY);
    repaintTimer->Start(kRepaintMs, wxTIMER_CONTINUOUS);
}

WizardStart::~WizardStart()
{
    // The arguments must be the same as in the Connect call, or the handler is not found. The
    // check box still exists at this point, as child windows are destroyed later, by the base
    // classes.
    autoOpenBox->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(WizardStart::OnCheckAutoOpen), nullptr, this);
    if (repaintTimer)
    {
        repaintTimer->Stop();
        delete repaintTimer;
        repaintTimer = nullptr;
    }
    recentPaths.clear();
}

// Entry k of the choice must stand for recentPaths[k], so both are cleared together and a skipped
// entry is left out of both. If settings entry 1 names a file that is gone, entry 2 becomes choice
// item 1 and recentPaths[1], still with its own time.
void WizardStart::prv_BuildRecentList()
{
    const AdministrationSettings& administration = GlobalSettings::Instance()->GetAdministrationSettings();
    recentPaths.clear();
    recentChoice->Clear();
    // Each entry keeps the time of its own position in the list, so indexes run over every entry.
    const int max = administration.GetMaxRecentDrills();
    for (int i = 0; i < max; ++i)
    {
        const wxString path = administration.GetRecentDrill(static_cast<unsigned>(i));
        if (path.empty() || !wxFileName::FileExists(path))
            continue;
        recentPaths.push_back(path);
        wxString entry = wxFileName(path).GetFullName();
        const wxDateTime when = administration.GetRecentDrillTime(static_cast<unsigned>(i));
        // The time is for display; loading takes the path from recentPaths and does not parse this
        // text.
        if (when.IsValid())
            entry += " (" + when.Format("%Y-%m-%d %H:%M:%S") + ")";
        recentChoice->Append(entry);
    }
    // With nothing to open, the choice and its button are disabled. Otherwise the first entry is
    // selected, so the button works without the user picking one.
    if (recentPaths.empty())
    {
        recentChoice->Enable(false);
        loadRecentButton->Enable(false);
    }
    else
        recentChoice->SetSelection(0);
}

// The page's parent is the wizard and the wizard's parent the drill frame; under any other parent
// the cast gives null and the save prompt is skipped.
void WizardStart::OnButtonStartNewShow(wxCommandEvent&)
{
    auto* frame = dynamic_cast<DrillFrame*>(GetParent()->GetParent());
    if (frame && !frame->PromptSaveChanges())
        return;
    // Sending the page-changing event here runs OnWizardPageChanging, which calls
    // EnsureSelections, before ShowPage brings up a page that reads the record. A handler that
    // vetoes the event keeps this page in place.
    wxWizardEvent changing(wxEVT_WIZARD_PAGE_CHANGING, GetId(), true, this);
    changing.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changing);
    if (changing.IsAllowed() && GetNext())
        if (auto* wizard = dynamic_cast<wxWizard*>(GetParent()))
            wizard->ShowPage(GetNext(), true);
    GetParent()->Refresh();
}

// The save prompt comes before the file dialog, so refusing it costs the user no file choice.
// Cancelling the dialog or picking a refused file type returns before prv_EndWizard, which leaves
// the wizard open for another try.
void WizardStart::OnButtonLoadProduction(wxCommandEvent&)
{
    auto* frame = dynamic_cast<DrillFrame*>(GetParent()->GetParent());
    if (frame && !frame->PromptSaveChanges())
        return;
    GlobalSettings* settings = GlobalSettings::Instance();
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose a file to open");
    request.folder = settings->GetLastDrillDirectory();
    request.filter = DrillFrame::GetOpenWildcard(true);
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return;
    // Lowercasing the extension makes "Show.ZEQ" refused as well.
    if (wxFileName(path).GetExt().Lower() == "zeq")
    {
        PromptService::Instance().ShowMessage(
            _("You cannot open a .Zeq file directly.  Please open a .drl file or a .Tremolan file."), "Message",
            wxOK | wxCENTRE, this);
        return;
    }
    settings->SetLastDrillDirectory(path);
    // Refresh just marks the page for painting; Update paints it now, clearing what the file
    // dialog left behind before OpenFile takes over the thread.
    Refresh();
    Update();
    if (frame)
        frame->OpenFile(path);
    prv_EndWizard();
}

void WizardStart::OnButtonLoadSelected(wxCommandEvent&)
{
    auto* frame = dynamic_cast<DrillFrame*>(GetParent()->GetParent());
    if (frame && !frame->PromptSaveChanges())
        return;
    const int selected = recentChoice->GetSelection();
    // GetSelection gives -1 when nothing is selected, and the cast to size_t below would turn that
    // into a huge index.
    if (selected < 0 || selected >= static_cast<int>(recentPaths.size()))
        return;
    if (frame)
        frame->OpenFile(recentPaths[static_cast<size_t>(selected)]);
    prv_EndWizard();
}

wxSkinButton* WizardStart::GetDefaultButton() const
{
    return startButton;
}

void WizardStart::OnButtonVisitOnline(wxCommandEvent&)
{
    zeq::browser::Open(wizardstart_detail::kWebSite);
}

// Saves at once, so the setting holds even if the wizard is then closed without starting or
// loading anything.
void WizardStart::OnCheckAutoOpen(wxCommandEvent& event)
{
    GlobalSettings* settings = GlobalSettings::Instance();
    settings->SetAutoOpenLatestProduction(event.GetInt() != 0);
    Refresh();
    settings->Save();
}

// Runs before the next page appears. The title and production steps do nothing with their data
// when GetWizardSelections gives null, so the record has to be asked for here.
void WizardStart::OnWizardPageChanging(wxWizardEvent&)
{
    if (auto* wizard = dynamic_cast<Wizard*>(GetParent()))
        wizard->EnsureSelections();
}

void WizardStart::OnWizardPageChanged(wxWizardEvent&) {}

void WizardStart::OnWizardCancel(wxWizardEvent&) {}

void WizardStart::RepaintControls()
{
    // The casts give the list one element type, which a braced list of different button classes
    // needs.
    for (wxWindow* window : {static_cast<wxWindow*>(startButton), static_cast<wxWindow*>(loadButton),
                             static_cast<wxWindow*>(loadRecentButton), static_cast<wxWindow*>(visitButton),
                             static_cast<wxWindow*>(cancelButton)})
        if (window)
            window->Refresh();
    Refresh();
    // Paints immediately instead of waiting for the next paint event.
    Update();
}

void WizardStart::OnSetFocus(wxFocusEvent& event)
{
    if (IsShown())
        RepaintControls();
    // Skipping lets the toolkit's own focus handling run as well.
    event.Skip();
}

void WizardStart::OnActivate(wxActivateEvent& event)
{
    // The event also comes when the window loses activation, and then nothing is repainted.
    if (IsShown() && event.GetActive())
        RepaintControls();
    event.Skip();
}

void WizardStart::OnTimer(wxTimerEvent&)
{
    // The timer keeps running while another step is displayed; this test makes those ticks do no
    // work.
    if (repaintTimer && IsShown())
        RepaintControls();
}

// Ends the wizard by imitating a click on its Cancel button. Command events travel up from child
// to parent, so this one reaches the wizard's cancel handling. The wizard therefore finishes as
// cancelled even though a production was opened, which matters to code that reads its result.
void WizardStart::prv_EndWizard()
{
    wxWindow* button = GetParent()->FindWindow(wxID_CANCEL);
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(button);
    GetEventHandler()->ProcessEvent(cancel);
}
