/*
 * Edits how the drill looks on the printed page and starts printing, preview or PDF export for the
 * chosen set range. UpdateToolDisplay reads that range, the colours and the outline width into the
 * controls, and leaves firstPage and lastPage for the output handlers to use. Edits to page views,
 * colours and outline go to the drill's own objects and end in DrillChanged, which marks the drill
 * as changed and redraws it. The other print tools are opened by posting a command to the frame.
 */
#include "tools/print/ToolPMPanel.h"

#include <wx/cmndata.h>

#include <wx/clrpicker.h>
#include <wx/wupdlock.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "foundation/GlobalSettings.h"
#include "foundation/WindowServices.h"
#include "widgets/ZeqTextCtrl.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/host/ToolHost.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "tools/ToolSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/myStaticText.h"
#include "print/DrillPanel.h"
#include "print/PrintRange.h"
#include "tools/print/ToolPrintMode.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

namespace toolpmpanel_impl
{
DrillPanel* Page()
{
    ToolHost* frame = ToolHost::Get();
    // Null without a main window or its main panel, which is why callers test the result.
    return frame != nullptr && frame->GetPanelMain() != nullptr ? frame->GetPanelMain()->GetDrillPanel() : nullptr;
}

DrillSet* CurrentSet()
{
    // The index -1 asks for the current set.
    return DrillSetListSingleton::Instance()->GetDrillSetAt(-1);
}

// A page-view, colour or outline edit: the drill differs from its file, though no step is recorded.
void DrillChanged()
{
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->MarkChanged();
    WindowServices::Instance().RefreshDrillView();
}

} // namespace toolpmpanel_impl

// Buttons with fixed ids are routed here; the controls created with wxID_ANY are bound one by one
// at the end of the constructor.
wxBEGIN_EVENT_TABLE(ToolPMPanel, ToolPanel)
    EVT_BUTTON(ToolPMPanel::kFitToPage, ToolPMPanel::OnButtonFitToPage)
    EVT_BUTTON(ToolPMPanel::kSetAllPageViews, ToolPMPanel::OnButtonSetAllPageViews)
    EVT_BUTTON(ToolPMPanel::kTextBoxTool, ToolPMPanel::OnButtonTextBoxTool)
    EVT_BUTTON(ToolPMPanel::kArrowTool, ToolPMPanel::OnButtonArrowTool)
    EVT_BUTTON(ToolPMPanel::kDotSheetTool, ToolPMPanel::OnButtonDotSheetTool)
    EVT_BUTTON(ToolPMPanel::kUpdateHalts, ToolPMPanel::OnButtonUpdateHalts)
wxEND_EVENT_TABLE()

ToolPMPanel::ToolPMPanel(wxWindow* parent) : ToolPanelOf(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    CreateSection0(_("Tools"));
    CreateSection1(_("Print"));
    CreateSection2(_("Modify"));
    const int all = wxALL;
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    const int labelFlags = wxTOP | wxBOTTOM | wxRIGHT;

    wxBoxSizer* tools = sectionSizer[0];
    tools->Add(new myPropertiesButton(this, kFitToPage, _("Fit to Page")), 0, all, 5);
    tools->Add(new myPropertiesButton(this, kSetAllPageViews, _("Set All Page Views")), 0, all, 5);
    tools->Add(new myPropertiesButton(this, kUpdateHalts, _("Update Halts")), 0, all, 5);
    lockCheck = new mySkinCheckBox(this, wxID_ANY, _("Lock Page View"));
    tools->Add(lockCheck, 0, centred, 5);
    copyView = new myPropertiesButton(this, wxID_ANY, _("Copy View"));
    tools->Add(copyView, 0, centred, 5);
    pasteView = new myPropertiesButton(this, wxID_ANY, _("Paste View"));
    // Nothing has been copied yet, so there is no view to paste. OnButtonCopyView enables the
    // button.
    pasteView->Disable();
    tools->Add(pasteView, 0, centred, 5);
    tools->Add(new myPropertiesButton(this, kTextBoxTool, _("Text Box Tool")), 0, all, 5);
    tools->Add(new myPropertiesButton(this, kArrowTool, _("Arrow Tool")), 0, all, 5);
    tools->Add(new myPropertiesButton(this, kDotSheetTool, _("Dot Sheet Tool")), 0, all, 5);

    wxBoxSizer* print = sectionSizer[1];
    print->Add(new myStaticText(this, wxID_ANY, _("Print Pages:")), 0, all, 5);
    wxWindow* hint = print_range::CreateHint(this);
    print->Add(hint, 0, centred, 5);
    print->Add(new myStaticText(this, wxID_ANY, _("Begin Set:")), 0, all, 5);
    beginLabel = new myStaticText(this, wxID_ANY, "Set - Subset");
    print->Add(beginLabel, 0, centred, 5);
    print->Add(new myStaticText(this, wxID_ANY, _("End Set:")), 0, all, 5);
    endLabel = new myStaticText(this, wxID_ANY, "Set - Subset");
    print->Add(endLabel, 0, centred, 5);
    print->Add(new myStaticText(this, wxID_ANY, _("Page Range:")), 0, all, 5);
    pageRange = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                                wxDefaultValidator, "text");
    print->Add(pageRange, 0, centred, 5);
    printButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Print"));
    savePdfButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Save PDF"));
    previewButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Preview"));
    for (wxWindow* button : {printButton, savePdfButton, previewButton})
        print->Add(button, 0, centred, 5);

    wxBoxSizer* modify = sectionSizer[2];
    // The order must match kColourIds: index i ties together a label, its picker and the colour id
    // it edits.
    const wxString colourLabels[4] = {_("Yardline Color:"), _("Major Grid Color:"), _("Minor Grid Color:"),
                                      _("Field Numbers Color:")};
    for (int i = 0; i < 4; ++i)
    {
        modify->Add(new myStaticText(this, wxID_ANY, colourLabels[i]), 0, labelFlags, 5);
        // Black is only a starting value; UpdateToolDisplay at the end of the constructor puts in
        // the field's real colours.
        pickers[i] = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                            wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
        modify->Add(pickers[i], 0, centred, 5);
    }
    resetColors = new myPropertiesButton(this, wxID_ANY, _("Reset Colors"));
    modify->Add(resetColors, 0, centred, 5);
    modify->Add(new myStaticText(this, wxID_ANY, _("Make Performers Black:")), 0, labelFlags, 5);
    colorAllCheck = new mySkinCheckBox(this, wxID_ANY, _("Color All"));
    modify->Add(colorAllCheck, 0, centred, 5);
    modify->Add(new myStaticText(this, wxID_ANY, _("Outline Thickness:")), 0, labelFlags, 5);
    // The slider runs from 0 to 15 and stands for outline widths 1 to 16, one more than its
    // position.
    outlineSlider = new mySkinSliderHorz(this, wxID_ANY, 11, 15, wxDefaultPosition, wxSize(132, -1), 0, "slider");
    modify->Add(outlineSlider, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 5);

    LayoutSections();
    // Runs before the handlers are bound, so filling in the pickers, boxes and slider cannot reach
    // them and mark an untouched drill as changed.
    UpdateToolDisplay();

    bound.Bind(lockCheck->GetControl(), wxEVT_CHECKBOX, &ToolPMPanel::OnCheckLockPageView, this);
    bound.Bind(copyView, wxEVT_BUTTON, &ToolPMPanel::OnButtonCopyView, this);
    bound.Bind(pasteView, wxEVT_BUTTON, &ToolPMPanel::OnButtonPasteView, this);
    bound.Bind(printButton, wxEVT_BUTTON, &ToolPMPanel::OnButtonPrint, this);
    bound.Bind(savePdfButton, wxEVT_BUTTON, &ToolPMPanel::OnButtonPrintPdf, this);
    bound.Bind(previewButton, wxEVT_BUTTON, &ToolPMPanel::OnButtonPreview, this);
    for (wxColourPickerCtrl* picker : pickers)
        bound.Bind(picker, wxEVT_COLOURPICKER_CHANGED, &ToolPMPanel::OnColourChanged, this);
    bound.Bind(resetColors, wxEVT_BUTTON, &ToolPMPanel::OnButtonResetColors, this);
    bound.Bind(colorAllCheck->GetControl(), wxEVT_CHECKBOX, &ToolPMPanel::OnCheckColorAll, this);
    bound.Bind(outlineSlider, wxEVT_SLIDER, &ToolPMPanel::OnSliderOutlineThickness, this);

    // The notes box belongs to the page view, so it is shown when this panel opens.
    if (DrillPanel* page = toolpmpanel_impl::Page())
        page->ShowNotesTextCtrl(true);
}

wxString ToolPMPanel::GetBeginLabel() const
{
    return beginLabel->GetLabel();
}

wxString ToolPMPanel::GetEndLabel() const
{
    return endLabel->GetLabel();
}

wxString ToolPMPanel::GetPageRangeText() const
{
    return pageRange->GetValue();
}

void ToolPMPanel::UpdateToolDisplay()
{
    // Collects the control changes below into one redraw when the method returns.
    wxWindowUpdateLocker freeze(this);
    const DrillLocation start = print_range::Start();
    const DrillLocation end = print_range::End();
    // These page numbers are what Print, Preview and Save PDF use later, so anything that changes
    // the range or the paging has to bring this method about before output.
    firstPage = print_range::PageOf(start);
    lastPage = print_range::PageOf(end);
    beginLabel->SetLabel(print_range::Label(start));
    endLabel->SetLabel(print_range::Label(end));
    pageRange->ChangeValue(wxString::Format("%d - %d", firstPage, lastPage));
    // Without a page the check box keeps its last state.
    if (DrillPanel* page = toolpmpanel_impl::Page())
        lockCheck->SetValue(page->IsPageViewLocked());
    FieldGeometry& field = DrillSetListSingleton::Instance()->GetFieldGeometry();
    for (int i = 0; i < 4; ++i)
        pickers[i]->SetColour(field.GetCanvasColour(kColourIds[i]));
    colorAllCheck->SetValue(GlobalSettings::Instance()->GetColorAllPerformers());
    // Undoes the offset used in OnSliderOutlineThickness: width 12 is shown as position 11.
    outlineSlider->SetValue(field.GetOutlineWidth() - 1);
    Refresh(false);
}

void ToolPMPanel::OnButtonFitToPage(wxCommandEvent&)
{
    // A custom field gets the scale 0.1 and the other field types 0.07, the same on both axes.
    // Only the current set is changed; OnButtonSetAllPageViews can carry the result over to the
    // others.
    const bool custom = DrillSetListSingleton::Instance()->GetFieldGeometry().GetFieldType() == FieldGeometry::kCustom;
    const double scale = custom ? 0.1 : 0.07;
    toolpmpanel_impl::CurrentSet()->SetPrintScale(scale, scale);
    if (DrillPanel* page = toolpmpanel_impl::Page())
        page->ResetPageView();
    toolpmpanel_impl::DrillChanged();
}

void ToolPMPanel::OnButtonSetAllPageViews(wxCommandEvent&)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    DrillSet* current = toolpmpanel_impl::CurrentSet();
    // Origin and scale are copied before the loop, because the loop also writes to the current set
    // they come from.
    const VECTOR2 origin = current->GetPrintOrigin();
    const wxRealPoint scale = current->GetPrintScale();
    // Sets are numbered from 1, so the last number is included, while the subsets below count from
    // 0.
    for (int s = 1; s <= sets->GetNumberOfSets(); ++s)
    {
        DrillSet* set = sets->GetDrillSetAt(s);
        // Every subset gets the view; the set keeps the subset it had current.
        const int kept = set->GetCurrentSubset();
        for (int k = 0; k < set->GetNumberOfSubsets(); ++k)
        {
            // The origin and scale setters take no subset argument, so each subset is made current
            // before they are called.
            set->SetCurrentSubset(k);
            set->SetPrintOrigin(origin);
            set->SetPrintScale(scale.x, scale.y);
        }
        set->SetCurrentSubset(kept);
    }
    toolpmpanel_impl::DrillChanged();
}

void ToolPMPanel::OnButtonUpdateHalts(wxCommandEvent&)
{
    // The halts are updated first, so that the page range read afterwards belongs to the new
    // paging.
    DrillSetListSingleton::Instance()->UpdateHalts();
    // The halts decide the pages: the range shown here and the drill's file change with them.
    UpdateToolDisplay();
    toolpmpanel_impl::DrillChanged();
}

void ToolPMPanel::OnCheckLockPageView(wxCommandEvent&)
{
    DrillPanel* page = toolpmpanel_impl::Page();
    if (page == nullptr)
        return;
    // Toggles the page's own state and does not read the check box, then sets the box from the
    // page, so the two cannot drift apart.
    page->SetPageViewLocked(!page->IsPageViewLocked());
    lockCheck->SetValue(page->IsPageViewLocked());
    page->Refresh(true);
}

void ToolPMPanel::OnButtonCopyView(wxCommandEvent&)
{
    DrillSet* set = toolpmpanel_impl::CurrentSet();
    // Origin and scale are kept in the panel, apart from the set, so they can be pasted after the
    // user has moved to another set.
    copiedOrigin = set->GetPrintOrigin();
    const wxRealPoint scale = set->GetPrintScale();
    copiedScale[0] = scale.x;
    copiedScale[1] = scale.y;
    pasteView->Enable();
    UpdateToolDisplay();
}

void ToolPMPanel::OnButtonPasteView(wxCommandEvent&)
{
    DrillSet* set = toolpmpanel_impl::CurrentSet();
    // Goes to the set that is current now, not the one copied from. The copy is kept, so it can be
    // pasted repeatedly.
    set->SetPrintOrigin(copiedOrigin);
    set->SetPrintScale(copiedScale[0], copiedScale[1]);
    toolpmpanel_impl::DrillChanged();
}

void ToolPMPanel::OnButtonTextBoxTool(wxCommandEvent&)
{
    // The button's id is also the id of the command sent to the frame.
    ToolSingleton::PostCommandToFrame(kTextBoxTool);
}

void ToolPMPanel::OnButtonArrowTool(wxCommandEvent&)
{
    ToolSingleton::PostCommandToFrame(kArrowTool);
}

void ToolPMPanel::OnButtonDotSheetTool(wxCommandEvent&)
{
    // The dot-sheet preview takes the page's place, so the notes box lying over the page is hidden
    // before the tool changes.
    if (DrillPanel* page = toolpmpanel_impl::Page())
        page->ShowNotesTextCtrl(false);
    ToolSingleton::PostCommandToFrame(kDotSheetTool);
}

void ToolPMPanel::OnButtonPrint(wxCommandEvent& event)
{
    if (ToolHost* frame = ToolHost::Get())
    {
        // The range goes into the frame's dialog data first, since OnPrint receives nothing but
        // the event. Without a main window the click does nothing.
        frame->GetPrintDialogData().SetFromPage(firstPage);
        frame->GetPrintDialogData().SetToPage(lastPage);
        frame->OnPrint(event);
    }
}

void ToolPMPanel::OnButtonPreview(wxCommandEvent& event)
{
    if (ToolHost* frame = ToolHost::Get())
    {
        // Hands over the page range in the same way as printing does.
        frame->GetPrintDialogData().SetFromPage(firstPage);
        frame->GetPrintDialogData().SetToPage(lastPage);
        frame->OnPrintPreview(event);
    }
}

void ToolPMPanel::OnButtonPrintPdf(wxCommandEvent&)
{
    ZLOG_STATUS("ToolPMPanel::OnButtonPrintPdf", "ToolPMPanel::OnButtonPrintPdf");
    // The count includes both ends, so pages 3 to 7 are announced as 5. The sentence is joined
    // from separately translated pieces, whose spaces at the joins have to be kept.
    const wxString message = _("You are about to save a PDF document with ") +
                             wxString::Format("%d", lastPage - firstPage + 1) + _(" pages.  You are saving between ") +
                             beginLabel->GetLabel() + _(" and ") + endLabel->GetLabel() +
                             _(".  Press OK to continue or Cancel to stop.");
    ToolHost* frame = ToolHost::Get();
    if (PromptService::Instance().ShowMessage(message, _("Tremolan"), wxOK | wxCANCEL | wxICON_INFORMATION,
                                            ToolHost::GetMainWindowOrNull()) != wxOK)
    {
        ZLOG_STATUS("ToolPMPanel::OnButtonPrintPdf", "ToolPMPanel::OnButtonPrintPdf User canceled printing PDF");
        return;
    }
    if (frame != nullptr)
        frame->PrintToPdf(firstPage - 1, lastPage);
}

void ToolPMPanel::OnColourChanged(wxColourPickerEvent& event)
{
    // One handler serves the four pickers and finds the colour id by the sender's index. The
    // colour is written through Gui, while UpdateToolDisplay reads it from the field geometry
    // under the same id.
    for (int i = 0; i < 4; ++i)
        if (event.GetEventObject() == pickers[i])
            Gui::GetInstance()->SetCanvasColour(kColourIds[i], event.GetColour());
    toolpmpanel_impl::DrillChanged();
}

void ToolPMPanel::OnButtonResetColors(wxCommandEvent&)
{
    Gui::GetInstance()->ResetPrintColours();
    // The pickers still show the old colours after the reset, so they are read again.
    UpdateToolDisplay();
    toolpmpanel_impl::DrillChanged();
}

void ToolPMPanel::OnCheckColorAll(wxCommandEvent&)
{
    // This is a global setting and not part of the drill, so the view is redrawn without marking
    // the drill as changed.
    GlobalSettings::Instance()->SetColorAllPerformers(colorAllCheck->GetValue());
    WindowServices::Instance().RefreshDrillView();
}

void ToolPMPanel::OnSliderOutlineThickness(wxCommandEvent&)
{
    // Position 0 gives width 1, so the slider cannot set a width of zero.
    DrillSetListSingleton::Instance()->GetFieldGeometry().SetOutlineWidth(outlineSlider->GetValue() + 1);
    toolpmpanel_impl::DrillChanged();
}
