/*
 * Lets the user page through dot sheets, change how they are laid out, and print them or save them
 * as PDF. Control changes go into the global settings, and the shared printout is then asked again
 * how many pages it has, so the page controls follow. While the panel lives, an event handler
 * pushed onto the print-layout page paints the current sheet there in place of the page. The set
 * range comes from print_range and is read again by UpdateToolDisplay, which must run before the
 * range labels and the output use it. Printing and PDF saving both ask for confirmation first.
 */
#include "tools/print/ToolPDSPanel.h"

#include <wx/cmndata.h>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/spinctrl.h>
#include <wx/wupdlock.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"
#include "widgets/ZeqTextCtrl.h"
#include "tools/host/ToolHost.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "print/DrillPanel.h"
#include "print/PdfExport.h"
#include "print/PrintJob.h"
#include "print/PrintRange.h"
#include "print/PrintoutDotSheet.h"

namespace toolpdspanel_impl
{
GlobalSettings& Settings()
{
    return *GlobalSettings::Instance();
}

void RefreshDrillView()
{
    WindowServices::Instance().RefreshDrillView();
}

// Entry k captions name box k, and the same text with " Abbr." added captions box k + kGridNames /
// 2, so the order here must match Settings().gridNames. The texts are translated where they are
// used, not here.
const char* const kLineNames[12] = {"Front Sideline", "Back Sideline", "Stage Right", "Stage Left",
                                    "Stage Front",    "Stage Back",    "Inside",      "Outside",
                                    "In Front",       "Behind",        "Back Hash",   "Front Hash"};
} // namespace toolpdspanel_impl

// ---- The preview on the print-layout page ----

wxBEGIN_EVENT_TABLE(ToolPDSPanel::DotSheetEventHandler, wxEvtHandler)
    EVT_LEFT_DOWN(ToolPDSPanel::DotSheetEventHandler::IgnoreEvent)
    EVT_LEFT_UP(ToolPDSPanel::DotSheetEventHandler::IgnoreEvent)
    EVT_MIDDLE_DOWN(ToolPDSPanel::DotSheetEventHandler::IgnoreEvent)
    EVT_RIGHT_DOWN(ToolPDSPanel::DotSheetEventHandler::OnRightDown)
    EVT_RIGHT_UP(ToolPDSPanel::DotSheetEventHandler::IgnoreEvent)
    EVT_MOTION(ToolPDSPanel::DotSheetEventHandler::IgnoreEvent)
    EVT_MOUSEWHEEL(ToolPDSPanel::DotSheetEventHandler::IgnoreEvent)
    EVT_PAINT(ToolPDSPanel::DotSheetEventHandler::OnPaint)
    EVT_KEY_DOWN(ToolPDSPanel::DotSheetEventHandler::IgnoreKey)
wxEND_EVENT_TABLE()

ToolPDSPanel::DotSheetEventHandler::DotSheetEventHandler(DrillPanel* page, PrintoutDotSheet* printout)
    : window(page), printout(printout)
{
}

// The empty body is the point: the handler sits ahead of the page's own handling and does not call
// Skip, so the mouse event stops here and cannot edit the page hidden under the preview.
void ToolPDSPanel::DotSheetEventHandler::IgnoreEvent(wxMouseEvent&) {}

// Swallows key presses in the same way, by not calling Skip.
void ToolPDSPanel::DotSheetEventHandler::IgnoreKey(wxKeyEvent&) {}

// Repaints the preview at once: Refresh only marks the window as dirty, and Update makes the
// pending paint happen before this returns.
void ToolPDSPanel::DotSheetEventHandler::OnRightDown(wxMouseEvent&)
{
    window->Refresh(true);
    window->Update();
}

void ToolPDSPanel::DotSheetEventHandler::OnPaint(wxPaintEvent&)
{
    // The page's notes box is a window of its own over the page: while the sheets take the page's
    // place it stays hidden, also when a drawing of the page showed it before the preview came.
    window->ShowNotesTextCtrl(false);
    // A paint handler has to create a wxPaintDC even if it draws little, as on Windows this is
    // what marks the dirty region as painted; without it the paint events would keep coming.
    wxPaintDC dc(window);
    const wxSize size = dc.GetSize();
    const wxSize paper = toolpdspanel_impl::Settings().GetPrintData().GetPaperSize();
    // The shorter side is taken as the width, so the sheet is upright even when the stored paper
    // size is landscape.
    const double pw = std::min(paper.x, paper.y);
    double ph = std::max(paper.x, paper.y);
    // A paper size of 0 by 0 would divide by zero below; with 1 as the height the sheet width
    // simply becomes 0.
    if (ph == 0.0)
        ph = 1.0;
    // The sheet fills the window's height and keeps the paper's proportions. For paper of 210 by
    // 297 and a window 594 high, the width is 210 * (594 / 297) = 420.
    const int sheetWidth = static_cast<int>(pw * (size.y / ph));
    dc.DestroyClippingRegion();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout->DrawDotSheet(dc, page, sheetWidth);
    // Origin and scale go back to plain window pixels, so that no mapping left by the sheet
    // drawing shifts or scales the background, which is placed by sheetWidth in pixels.
    dc.SetDeviceOrigin(0, 0);
    dc.SetUserScale(1.0, 1.0);
    window->DrawBackgroundBitmap(dc, sheetWidth);
}

// ---- The panel ----

wxBEGIN_EVENT_TABLE(ToolPDSPanel, ToolPanel)
    EVT_SPINCTRL(ToolPDSPanel::kPageSpin, ToolPDSPanel::OnSpinPage)
    EVT_SPINCTRL(ToolPDSPanel::kFontSpin, ToolPDSPanel::OnSpinFontSize)
    EVT_COMMAND_RANGE(ToolPDSPanel::kFirstGridName, ToolPDSPanel::kFirstGridName + GlobalSettings::kGridNames - 1,
                      wxEVT_TEXT, ToolPDSPanel::OnTextGridName)
wxEND_EVENT_TABLE()

ToolPDSPanel::ToolPDSPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    using toolpdspanel_impl::Settings;
    printout = std::make_unique<PrintoutDotSheet>(ToolHost::GetMainWindowOrNull(), Settings().GetDotSheetFontSize(),
                                                  _("Dot Sheet"));
    // A stored size outside the allowed range is brought inside it here. The printout was created
    // with the stored value and receives the clamped one from prv_PageInfo below.
    fontSize = PrintoutDotSheet::ClampFontSize(Settings().GetDotSheetFontSize());
    begin = DrillLocation(1, 0, 0);
    // A drill without sets still gets a range from set 1 to set 1.
    end = DrillLocation(std::max(DrillSetListSingleton::Instance()->GetNumberOfSets(), 1), 0, 0);
    page = 1;
    // The spin control does not exist yet, so this call only fetches firstPage and lastPage and
    // returns. The page controls below need both for their limits, so it has to come before them.
    prv_PageInfo();
    page = firstPage;

    CreateSection0(_("View"));
    CreateSection1(_("Print"));
    CreateSection2(_("Grid Names"));
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    auto label = [this](wxBoxSizer* sizer, const wxString& text) {
        sizer->Add(new myStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText"), 0,
                   wxALL, 5);
    };

    wxBoxSizer* view = sectionSizer[0];
    label(view, _("Page:"));
    auto* pageRow = new wxBoxSizer(wxHORIZONTAL);
    pageSpin = new mySpinCtrl(this, kPageSpin, wxEmptyString, wxDefaultPosition, wxSize(66, 20), wxSP_ARROW_KEYS,
                              firstPage, lastPage, page);
    pageCount = new myStaticText(this, wxID_ANY, wxString::Format("/ %d", lastPage));
    pageRow->Add(pageSpin, 0, wxALL, 5);
    pageRow->Add(pageCount, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    view->Add(pageRow, 0, wxALIGN_CENTER_HORIZONTAL);
    // The slider counts from 0 while the spin control shows real page numbers. With pages 1 to 8
    // the slider runs from 0 to 7, and position 4 means page 5.
    pageSlider = new mySkinSliderHorz(this, wxID_ANY, page - firstPage, lastPage - firstPage, wxDefaultPosition,
                                      wxSize(132, -1), 0, "slider");
    view->Add(pageSlider, 0, centred, 5);
    label(view, _("Font Size:"));
    fontSpin = new mySpinCtrl(this, kFontSpin, wxEmptyString, wxDefaultPosition, wxSize(66, 20), wxSP_ARROW_KEYS,
                              PrintoutDotSheet::kMinFontSize, PrintoutDotSheet::kMaxFontSize, fontSize);
    view->Add(fontSpin, 0, centred, 5);
    // Shifted like the page slider: position 0 stands for kMinFontSize.
    fontSlider = new mySkinSliderHorz(this, wxID_ANY, fontSize - PrintoutDotSheet::kMinFontSize,
                                      PrintoutDotSheet::kMaxFontSize - PrintoutDotSheet::kMinFontSize,
                                      wxDefaultPosition, wxSize(132, -1), 0, "slider");
    view->Add(fontSlider, 0, centred, 5);
    label(view, _("Dot Sheet Format:"));
    // The position in this list is the number stored as the dot-sheet format, and OnChoiceFormat
    // picks the font size by it, so reordering the entries would change what stored settings mean.
    const wxString formats[4] = {_("Single Performer"), _("Multiple Performers"), _("Multiple - Halves"),
                                 _("Multiple - Quarters")};
    formatChoice =
        new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 4, formats, 0, wxDefaultValidator, "choice");
    view->Add(formatChoice, 0, centred, 5);
    // Adds a caption and a check box, and records the box with its getter and setter so that
    // UpdateToolDisplay and OnCheckOption can treat the options alike. These options recount the
    // pages and need no separate view refresh, because RefreshPages already does one. The box is
    // returned for callers that must enable or disable it later.
    auto option = [&](const wxString& caption, const wxString& text, bool (GlobalSettings::*get)() const,
                      void (GlobalSettings::*set)(bool), bool updateDisplay) {
        label(view, caption);
        auto* box = new mySkinCheckBox(this, wxID_ANY, text);
        view->Add(box, 0, wxLEFT | wxBOTTOM, 25);
        options.push_back(Option {box, get, set, true, updateDisplay, false});
        return box;
    };
    option(_("Make all text black:"), _("All Black"), &GlobalSettings::GetAllTextBlack, &GlobalSettings::SetAllTextBlack,
           false);
    option(_("Show Real Names:"), _("Real Names"), &GlobalSettings::GetShowRealNames, &GlobalSettings::SetShowRealNames,
           false);
    option(_("Merge subset halts:"), _("Merge"), &GlobalSettings::GetMergeSubsetHalts,
           &GlobalSettings::SetMergeSubsetHalts, false);
    // This option asks for UpdateToolDisplay because its value decides whether the two step-size
    // boxes below it are enabled.
    option(_("Show Step Size:"), _("Step Size"), &GlobalSettings::GetShowStepSize, &GlobalSettings::SetShowStepSize,
           true);
    colloquial = option(_("Use Colloquial Step Size:"), _("Colloquial Step Size"), &GlobalSettings::GetColloquialStepSize,
                        &GlobalSettings::SetColloquialStepSize, false);
    expressive = option(_("Use Expressive Step Size:"), _("Expressive"), &GlobalSettings::GetExpressiveStepSize,
                        &GlobalSettings::SetExpressiveStepSize, false);
    option(_("Show Rehearsal Mark (RM):"), _("Rehearsal Mark"), &GlobalSettings::GetShowRehearsalMark,
           &GlobalSettings::SetShowRehearsalMark, false);
    option(_("Show Measures:"), _("Measures"), &GlobalSettings::GetShowMeasures, &GlobalSettings::SetShowMeasures,
           false);
    option(_("Show Counts Out:"), _("Cts Out"), &GlobalSettings::GetShowCountsOut, &GlobalSettings::SetShowCountsOut,
           false);

    wxBoxSizer* print = sectionSizer[1];
    label(print, _("Print Pages:"));
    wxWindow* hint = print_range::CreateHint(this);
    print->Add(hint, 0, centred, 5);
    label(print, _("Begin Set:"));
    beginLabel = new myStaticText(this, wxID_ANY, "Set - Subset");
    print->Add(beginLabel, 0, centred, 5);
    label(print, _("End Set:"));
    endLabel = new myStaticText(this, wxID_ANY, "Set - Subset");
    print->Add(endLabel, 0, centred, 5);
    label(print, _("Performers to Print:"));
    // Position 1 is the stored value that GetConfirmationTexts tests for selected performers, so
    // the order matters here too.
    const wxString who[2] = {_("All Performers"), _("Selected Performers")};
    performersChoice =
        new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 2, who, 0, wxDefaultValidator, "choice");
    print->Add(performersChoice, 0, centred, 5);
    printButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Print"));
    savePdfButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Save PDF"));
    previewButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Preview"));
    for (wxWindow* button : {printButton, savePdfButton, previewButton})
        print->Add(button, 0, centred, 5);

    wxBoxSizer* names = sectionSizer[2];
    label(names, _("Use the format of an\nexternal drill book:"));
    externalFormat = new mySkinCheckBox(this, wxID_ANY, _("External Book Format"));
    names->Add(externalFormat, 0, wxLEFT | wxBOTTOM, 25);
    options.push_back(Option {externalFormat, &GlobalSettings::GetExternalBookFormat,
                              &GlobalSettings::SetExternalBookFormat, true, true, true});
    label(names, _("Use Short Forms of\nGrid Names on\nDot Sheets:"));
    shortForms = new mySkinCheckBox(this, wxID_ANY, _("Use Short Forms"));
    names->Add(shortForms, 0, wxLEFT | wxBOTTOM, 25);
    // RefreshPages is switched off for this option, but UpdateToolDisplay still recounts the pages
    // through prv_PageInfo, and the drill view is refreshed after that.
    options.push_back(Option {shortForms, &GlobalSettings::GetUseShortGridNames,
                              &GlobalSettings::SetUseShortGridNames, false, true, true});
    resetGridNames = new myPropertiesButton(this, wxID_ANY, _("Reset Grid Names"));
    names->Add(resetGridNames, 0, centred, 5);
    // Puts each full name directly above its abbreviation. With 24 names the boxes are created in
    // the order 0, 12, 1, 13 and so on up to 11, 23, while i stays the index into gridNames.
    for (int k = 0; k < GlobalSettings::kGridNames / 2; ++k)
        for (int i : {k, k + GlobalSettings::kGridNames / 2})
        {
            const bool isShort = i >= GlobalSettings::kGridNames / 2;
            const wxString caption = isShort ? wxGetTranslation(wxString(toolpdspanel_impl::kLineNames[k]) + " Abbr.")
                                             : wxGetTranslation(toolpdspanel_impl::kLineNames[k]);
            names->Add(new myStaticText(this, wxID_ANY, caption + ":", wxDefaultPosition, wxDefaultSize, 0, "staticText"),
                       0, wxTOP | wxLEFT, isShort ? 5 : 20);
            // The consecutive ids let one event-table range serve these boxes, and OnTextGridName
            // gets the index back by subtracting kFirstGridName.
            gridNameBoxes[i] = new ZeqTextCtrl(this, kFirstGridName + i, wxEmptyString, wxDefaultPosition,
                                               wxDefaultSize, 0, wxDefaultValidator, "text");
            gridNameBoxes[i]->SetToolTip(_("Enter the name to use for the ") + caption);
            names->Add(gridNameBoxes[i], 0, centred, 5);
        }

    LayoutSections();

    bound.Bind(pageSlider, wxEVT_SLIDER, &ToolPDSPanel::OnSliderPage, this);
    bound.Bind(fontSlider, wxEVT_SLIDER, &ToolPDSPanel::OnSliderFontSize, this);
    // The event comes from the control inside the skinned box, so the binding is made on
    // GetControl(), the same pointer that prv_OptionOf compares.
    for (Option& each : options)
        bound.Bind(each.box->GetControl(), wxEVT_CHECKBOX, &ToolPDSPanel::OnCheckOption, this);
    bound.Bind(formatChoice, wxEVT_CHOICE, &ToolPDSPanel::OnChoiceFormat, this);
    bound.Bind(performersChoice, wxEVT_CHOICE, &ToolPDSPanel::OnChoicePerformers, this);
    bound.Bind(printButton, wxEVT_BUTTON, &ToolPDSPanel::OnButtonPrint, this);
    bound.Bind(savePdfButton, wxEVT_BUTTON, &ToolPDSPanel::OnButtonSavePdf, this);
    bound.Bind(previewButton, wxEVT_BUTTON, &ToolPDSPanel::OnButtonPreview, this);
    bound.Bind(resetGridNames, wxEVT_BUTTON, &ToolPDSPanel::OnButtonResetGridNames, this);

    ToolHost* frame = ToolHost::Get();
    // Without a main window or its main panel there is no page to preview on. The pointer is then
    // null, and the rest of the panel works without a preview.
    pageWindow = frame != nullptr && frame->GetPanelMain() != nullptr ? frame->GetPanelMain()->GetDrillPanel() : nullptr;
    if (pageWindow != nullptr)
    {
        // The handler keeps plain pointers to the page and the printout and owns neither, so it
        // must be taken off the page and deleted before the printout goes.
        previewHandler = new DotSheetEventHandler(pageWindow, printout.get());
        previewHandler->SetPage(page);
        // A pushed handler sees events before the window's own handling, which is how its OnPaint
        // takes over from the page's.
        pageWindow->PushEventHandler(previewHandler);
        pageWindow->ShowNotesTextCtrl(false);
        pageWindow->Refresh(true);
        pageWindow->Update();
    }
}

ToolPDSPanel::~ToolPDSPanel()
{
    // The page must still exist at this point. The handler is removed before it is deleted, or the
    // page would keep a dangling pointer in its handler chain. This runs in the destructor body
    // because the printout, a member the handler draws with, is destroyed only afterwards.
    if (pageWindow != nullptr && previewHandler != nullptr)
    {
        pageWindow->RemoveEventHandler(previewHandler);
        delete previewHandler;
        previewHandler = nullptr;
        // With the handler gone, this repaint lets the page draw itself over the last sheet.
        pageWindow->Refresh(true);
        pageWindow->Update();
    }
}

wxString ToolPDSPanel::GetPageCountText() const
{
    return pageCount->GetLabel();
}

wxString ToolPDSPanel::GetBeginLabel() const
{
    return beginLabel->GetLabel();
}

wxString ToolPDSPanel::GetEndLabel() const
{
    return endLabel->GetLabel();
}

void ToolPDSPanel::prv_PageInfo()
{
    // The size is handed over before the pages are asked for, so that the page range belongs to
    // the current font size.
    printout->SetFontSize(fontSize);
    int from = 0, to = 0;
    printout->GetPageInfo(&firstPage, &lastPage, &from, &to);
    // True only for the call in the constructor that is made before the controls exist.
    if (pageSpin == nullptr)
        return;
    pageCount->SetLabel(wxString::Format("/ %d", lastPage));
    pageSlider->SetRange(0, lastPage - firstPage);
    // The page shown, not the slider, decides whether it is past the new last page.
    if (page > lastPage)
    {
        // If page 9 is shown and the last page drops to 6, the page becomes 6 and, with a first
        // page of 1, the slider goes to 5 and the spin control to 6. A page still within the range
        // is left alone, so a recount does not throw the user back to the start.
        prv_SetPage(lastPage);
        pageSlider->SetValue(page - firstPage);
        pageSpin->SetValue(page);
    }
    pageSpin->SetMin(firstPage);
    pageSpin->SetMax(lastPage);
}

void ToolPDSPanel::prv_SetPage(int value)
{
    // Keeps the panel and the preview handler on the same page. std::clamp needs firstPage <=
    // lastPage. Nothing is repainted and no control is moved here; the callers do both.
    page = std::clamp(value, firstPage, lastPage);
    if (previewHandler != nullptr)
        previewHandler->SetPage(page);
}

void ToolPDSPanel::RefreshPages()
{
    // The recount comes first, so that the redraws that follow use a page that still exists.
    prv_PageInfo();
    Refresh(true);
    Update();
    toolpdspanel_impl::RefreshDrillView();
}

void ToolPDSPanel::UpdateToolDisplay()
{
    using toolpdspanel_impl::Settings;
    // Holds back drawing until the method returns, so the many control changes appear in one step.
    wxWindowUpdateLocker freeze(this);
    // A stored value outside the list is pulled to the nearest entry; 7, for example, selects
    // entry 3.
    formatChoice->SetSelection(std::clamp(Settings().GetDotSheetFormat(), 0, 3));
    const bool stepSize = Settings().GetShowStepSize();
    for (Option& each : options)
        each.box->SetValue((Settings().*each.get)());
    colloquial->Enable(stepSize);
    expressive->Enable(stepSize);

    begin = print_range::Start();
    end = print_range::End();
    // The printout needs the new range before prv_PageInfo asks it for the pages, otherwise the
    // page controls would show the count of the old range.
    printout->SetRange(begin, end);
    prv_PageInfo();
    beginLabel->SetLabel(print_range::Label(begin));
    endLabel->SetLabel(print_range::Label(end));
    performersChoice->SetSelection(std::clamp(Settings().GetDotSheetPerformers(), 0, 1));
    // ChangeValue sends no text event, so filling a box does not run OnTextGridName and save the
    // names again. Boxes that already match are skipped, which leaves the cursor in place in a box
    // being typed in.
    for (int i = 0; i < GlobalSettings::kGridNames; ++i)
        if (gridNameBoxes[i]->GetValue() != Settings().gridNames[i])
            gridNameBoxes[i]->ChangeValue(Settings().gridNames[i]);
    Refresh(false);
}

void ToolPDSPanel::OnSpinPage(wxSpinEvent&)
{
    prv_SetPage(pageSpin->GetValue());
    // The slider is set from the page as clamped by prv_SetPage, not from the raw input, so the
    // two controls agree.
    pageSlider->SetValue(page - firstPage);
    toolpdspanel_impl::RefreshDrillView();
    if (pageWindow != nullptr)
        pageWindow->Refresh(true);
}

void ToolPDSPanel::OnSliderPage(wxCommandEvent&)
{
    // Turns the zero-based slider position back into a page number: position 4 with a first page
    // of 1 gives page 5.
    prv_SetPage(pageSlider->GetValue() + firstPage);
    pageSpin->SetValue(page);
    toolpdspanel_impl::RefreshDrillView();
    if (pageWindow != nullptr)
        pageWindow->Refresh(true);
}

void ToolPDSPanel::prv_SetFontSize(int size)
{
    // The clamped size is what gets stored and saved, and the callers set their controls from
    // fontSize for the same reason. The printout learns of it only when prv_PageInfo runs, so each
    // caller goes on to RefreshPages.
    fontSize = PrintoutDotSheet::ClampFontSize(size);
    toolpdspanel_impl::Settings().SetDotSheetFontSize(fontSize);
    toolpdspanel_impl::Settings().Save();
}

void ToolPDSPanel::OnSpinFontSize(wxSpinEvent&)
{
    prv_SetFontSize(fontSpin->GetValue());
    fontSlider->SetValue(fontSize - PrintoutDotSheet::kMinFontSize);
    RefreshPages();
}

void ToolPDSPanel::OnSliderFontSize(wxCommandEvent&)
{
    prv_SetFontSize(fontSlider->GetValue() + PrintoutDotSheet::kMinFontSize);
    fontSpin->SetValue(fontSize);
    RefreshPages();
}

void ToolPDSPanel::OnChoiceFormat(wxCommandEvent&)
{
    using toolpdspanel_impl::Settings;
    // GetSelection gives -1 when nothing is selected; that counts as the first format.
    const int format = std::max(formatChoice->GetSelection(), 0);
    Settings().SetDotSheetFormat(format);
    // The halves and quarters formats (2 and 3) start at size 9 and the other two at 12, replacing
    // any size the user had set. The Save in this call comes after the format was set, so no
    // further Save is needed here.
    prv_SetFontSize(format >= 2 ? 9 : 12);
    fontSpin->SetValue(fontSize);
    fontSlider->SetValue(fontSize - PrintoutDotSheet::kMinFontSize);
    // Short forms can be switched only for the first two formats.
    shortForms->Enable(Settings().GetDotSheetFormat() <= 1);
    RefreshPages();
    UpdateToolDisplay();
    toolpdspanel_impl::RefreshDrillView();
}

void ToolPDSPanel::OnChoicePerformers(wxCommandEvent&)
{
    toolpdspanel_impl::Settings().SetDotSheetPerformers(std::max(performersChoice->GetSelection(), 0));
    toolpdspanel_impl::Settings().Save();
    // Besides the controls, this recounts the pages, which is needed as the setting changes who
    // gets a sheet.
    UpdateToolDisplay();
    toolpdspanel_impl::RefreshDrillView();
}

ToolPDSPanel::Option* ToolPDSPanel::prv_OptionOf(wxObject* control)
{
    // Returns a pointer into the options vector. It stays valid because the vector is filled in
    // the constructor and does not grow afterwards.
    for (Option& each : options)
        if (each.box->GetControl() == control)
            return &each;
    return nullptr;
}

void ToolPDSPanel::OnCheckOption(wxCommandEvent& event)
{
    // One handler serves all the option boxes, and the sender tells which setting is meant. An
    // unknown sender is ignored.
    Option* option = prv_OptionOf(event.GetEventObject());
    if (option == nullptr)
        return;
    (toolpdspanel_impl::Settings().*(option->set))(option->box->GetValue());
    toolpdspanel_impl::Settings().Save();
    // The setting is already stored at this point, so the recount and the redraws work with the
    // new value. The flags are independent, and an option may set more than one.
    if (option->refreshPages)
        RefreshPages();
    if (option->updateDisplay)
        UpdateToolDisplay();
    if (option->refreshView)
        toolpdspanel_impl::RefreshDrillView();
}

void ToolPDSPanel::OnTextGridName(wxCommandEvent& event)
{
    // Ids map straight to indexes: kFirstGridName + 13 gives 13, the abbreviation belonging to
    // name 1. The bounds test protects the array access below.
    const int index = event.GetId() - kFirstGridName;
    if (index < 0 || index >= GlobalSettings::kGridNames)
        return;
    // Text events arrive with each edit, so the name is stored and saved while the user is still
    // typing.
    toolpdspanel_impl::Settings().gridNames[index] = gridNameBoxes[index]->GetValue();
    toolpdspanel_impl::Settings().Save();
    toolpdspanel_impl::RefreshDrillView();
}

void ToolPDSPanel::OnButtonResetGridNames(wxCommandEvent&)
{
    toolpdspanel_impl::Settings().ResetGridNames();
    // Copies the reset names into the boxes. As this raises no text events, OnTextGridName does
    // not save them, and the Save below has to.
    UpdateToolDisplay();
    toolpdspanel_impl::RefreshDrillView();
    toolpdspanel_impl::Settings().Save();
}

// ---- Output ----

void ToolPDSPanel::GetConfirmationTexts(wxString& count, wxString& detail)
{
    int people = 0, props = 0;
    printout->CountPerformersAndProps(people, props);
    const int total = people + props;
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    // "Selected Performers" with an empty selection counts as all performers, so the text then
    // says ALL.
    const bool selected = toolpdspanel_impl::Settings().GetDotSheetPerformers() == 1 && selection != nullptr &&
                          selection->GetSize() > 0;
    if (selected)
        count = wxString::Format(total == 1 ? _("%d SELECTED Performer") : _("%d SELECTED Performers"), total);
    else
        count = wxString::Format(total == 1 ? _("ALL %d Performer") : _("ALL %d Performers"), total);
    // With 12 people and 1 prop the count reads "ALL 13 Performers" and the detail "12 People and
    // 1 Prop". If one kind is absent only the other is named, and with neither the detail is
    // empty.
    const wxString peopleText = wxString::Format(people == 1 ? _("%d Person") : _("%d People"), people);
    const wxString propsText = wxString::Format(props == 1 ? _("%d Prop") : _("%d Props"), props);
    if (people > 0 && props > 0)
        detail = wxString::Format(_("%s and %s"), peopleText, propsText);
    else if (people > 0)
        detail = peopleText;
    else if (props > 0)
        detail = propsText;
    else
        detail = wxString();
}

bool ToolPDSPanel::ConfirmDotSheets(bool printing)
{
    wxString count, detail;
    GetConfirmationTexts(count, detail);
    // Both texts take four strings in the same order: count, detail, begin set, end set. A
    // translation has to keep the four %s in that order, since the arguments are matched by
    // position.
    const wxString format =
        printing ? _("You are about to print a document containing dot sheets for\n\n%s\n(%s)\n\nfrom\n%s to %s.\n\nPress "
                     "OK to continue or Cancel to stop.")
                 : _("You are about to save a PDF document containing dot sheets for\n\n%s\n(%s)\n\nfrom\n%s to "
                     "%s.\n\nPress OK to continue or Cancel to stop.");
    const wxString message = wxString::Format(format, count, detail, beginLabel->GetLabel(), endLabel->GetLabel());
    return PromptService::Instance().ShowMessage(message, _("Tremolan"), wxOK | wxCANCEL | wxICON_INFORMATION,
                                                 ToolHost::GetMainWindowOrNull()) == wxOK;
}

wxString ToolPDSPanel::prv_ProductionTitle()
{
    // Any link of this chain may be null, and the file title is then built from an empty
    // production title.
    if (ToolHost* frame = ToolHost::Get())
        if (ProductionInfo* production = frame->GetProductionInfo())
            if (ProductionSegment* segment = production->GetSegment(-1))
                return segment->GetTitle();
    return wxString();
}

void ToolPDSPanel::OnButtonPrint(wxCommandEvent&)
{
    ZLOG_STATUS("ToolPDSPanel::OnButtonPrint", "ToolPDSPanel::OnButtonPrint");
    if (!ConfirmDotSheets(true))
    {
        ZLOG_STATUS("ToolPDSPanel::OnButtonPrint", "ToolPDSPanel::OnButtonPrint User canceled printing");
        UpdateToolDisplay();
        return;
    }
    ToolHost* frame = ToolHost::Get();
    wxPrintDialogData local;
    // A reference, so with a main window its own dialog data is changed and survives this call;
    // the local object stands in when there is none.
    wxPrintDialogData& data = frame != nullptr ? frame->GetPrintDialogData() : local;
    data.SetFromPage(firstPage);
    data.SetToPage(lastPage);
    data.SetPrintData(toolpdspanel_impl::Settings().GetPortraitPrintData());
    // The proposal is written into the print data inside the dialog data, so it has to follow
    // SetPrintData, which would overwrite it.
    PrintJob::ProposeFile(data.GetPrintData(), PrintoutDotSheet::FileTitle(prv_ProductionTitle()));
    wxPrintData chosen;
    const PrintJob::Result result = PrintJob::Print(data, *printout, this, true, chosen);
    // The dot sheets' pages are not the drill's: a later print of the drill proposes every page.
    data.SetFromPage(0);
    data.SetToPage(0);
    // The print data chosen in the dialog is stored only after a job that printed; any other
    // result leaves the settings as they were.
    if (result == PrintJob::Result::Printed)
        toolpdspanel_impl::Settings().SetPrintData(chosen, true);
    UpdateToolDisplay();
}

void ToolPDSPanel::OnButtonSavePdf(wxCommandEvent&)
{
    ZLOG_STATUS("ToolPDSPanel::OnButtonSavePdf", "ToolPDSPanel::OnButtonSavePdf");
    if (!ConfirmDotSheets(false))
    {
        ZLOG_STATUS("ToolPDSPanel::OnButtonSavePdf", "ToolPDSPanel::OnButtonPrintPdf User canceled printing PDF");
        UpdateToolDisplay();
        return;
    }
    const wxString path =
        PdfExport::ChooseTarget(this, PrintoutDotSheet::FileTitle(prv_ProductionTitle()), "ToolPDSPanel::OnButtonSavePdf");
    // An empty path means there is no target to write to, so nothing is drawn.
    if (path.empty())
        return;
    PdfExport::Pages pages;
    pages.progressMessage = _("Saving to PDF");
    pages.abortQuestion = _("Do you really want to cancel PDF saving?");
    pages.logName = "ToolPDSPanel::OnButtonSavePdf";
    // Both ends count: pages 3 to 7 make 5 pages.
    pages.count = lastPage - firstPage + 1;
    pages.sizePoints = PdfExport::PageSizePoints(toolpdspanel_impl::Settings().GetPortraitPrintData());
    // The index starts at 0, so with pages 3 to 7 index 4 draws page 7. The lambda uses the
    // panel's printout and firstPage, so the panel must stay alive while the pages are written.
    pages.draw = [this](wxDC& dc, int index) { printout->DrawDotSheet(dc, firstPage + index, 0); };
    PdfExport::Write(path, pages, this);
    UpdateToolDisplay();
}

void ToolPDSPanel::OnButtonPreview(wxCommandEvent&)
{
    // Passes on the range last read by UpdateToolDisplay; without a main window the click does
    // nothing.
    if (ToolHost* frame = ToolHost::Get())
        frame->PreviewDotSheets(begin, end);
}
