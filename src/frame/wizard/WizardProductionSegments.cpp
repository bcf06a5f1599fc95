/*
 * Keeps a scrolling grid of production rows in step with the segments of the ProductionInfo in the
 * choices record. The spin control changes the segment count and the rows together, while titles
 * and audio paths stay in the boxes until the page is left. Leaving checks and stores the rows one
 * by one and vetoes the page change at the first bad title. Rows are not kept in a list of their
 * own: they are found by cell position, so the grid must hold three header cells followed by
 * exactly three cells for each row.
 */
#include "frame/wizard/WizardProductionSegments.h"

#include <vector>

#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "drill/ProductionSegment.h"
#include "widgets/ZeqTextCtrl.h"
#include "frame/MusicFileChoice.h"
#include "platform/PromptService.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinScrolledWindow.h"
#include "widgets/mySpinCtrl.h"
#include "frame/wizard/NewDrillWizardSelections.h"
#include "frame/wizard/WizardPageFonts.h"

namespace wizardproductionsegments_detail
{
// The row arithmetic starts after these cells; a header cell added or dropped would shift every
// row lookup.
constexpr int kHeaderCells = 3;

// The row id a Browse button stands for; the button owns it.
class BrowseMusicData : public wxClientData
{
public:
    explicit BrowseMusicData(int rowId) : rowId(rowId) {}
    int rowId;
};
} // namespace wizardproductionsegments_detail

wxBEGIN_EVENT_TABLE(WizardProductionSegments, myWizardPageSimple)
    EVT_SPINCTRL(wxID_ANY, WizardProductionSegments::OnSpinNumberOfProductions)
    EVT_BUTTON(WizardProductionSegments::kBrowseId, WizardProductionSegments::OnButtonBrowse)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardProductionSegments::OnWizardPageChanged)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, WizardProductionSegments::OnWizardPageChanging)
wxEND_EVENT_TABLE()

WizardProductionSegments::WizardProductionSegments(wxWindow* parent)
    : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, true)
{
    using namespace wizardpages;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Heading(this, _("Productions")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    countRow->SetMinSize(wxSize(490, 22));
    countRow->Add(Label(this, _("Number of Productions in Show"), wxSize(310, 21), wxALIGN_RIGHT), 0, wxALL, 5);
    // The count runs from 1 to 100 and starts at 1, which matches the single row the constructor
    // adds.
    countSpin = new mySpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(60, 20), wxSP_ARROW_KEYS, 1,
                               100, 1, "mySpinCtrl");
    countRow->Add(countSpin, 0, wxALL, 5);
    column->Add(countRow, 0, wxALL, 5);

    rowsArea = new mySkinScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxSUNKEN_BORDER,
                                        "scrolledWindow");
    rowsArea->SetMinSize(wxSize(490, 220));
    rowsArea->SetForegroundColour(kTextColour);
    rowsArea->SetScrollRate(5, 5);
    grid = new wxFlexGridSizer(3, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    const long centred = wxALIGN_CENTRE_HORIZONTAL;
    grid->Add(Label(rowsArea, _("Title of Production"), wxSize(190, -1), centred, true), 0, wxALIGN_CENTER, 5);
    grid->Add(Label(rowsArea, _("Choose Audio File"), wxSize(150, -1), centred, true), 0, wxALIGN_CENTER, 5);
    // An empty label fills the third header cell above the Browse buttons. Without it the first
    // row's title would land in the header line and every lookup would be off by one.
    grid->Add(new myStaticText(rowsArea, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTRANSPARENT_WINDOW),
              0, 0, 0);
    rowsArea->SetSizer(grid);
    AddProductionRow(kFirstRowId);
    column->Add(rowsArea, 1, wxEXPAND | wxALL, 5);

    instructionText->SetLabel(_("Step 2:") + "\n" + _("Choose the number of Segments in your Show ") + "\n" +
                              _("Generally 1 song per Production ") + "\n" +
                              _("Then give the Production a Name and an Audio file."));
    AddNavigationRow(column);
    SetSizer(column);
    Layout();
}

// Appends a row at the end of the grid, so ids must be handed out in sequence from kFirstRowId for
// the number shown to agree with the row's position. Id 102 gives number 3 and the title "Song3"
// in an untranslated run. Numbered default titles differ from each other, so untouched rows pass
// the check made on leaving.
void WizardProductionSegments::AddProductionRow(int rowId)
{
    using namespace wizardpages;
    const int number = rowId - kFirstRowId + 1;
    auto* titleCell = new wxBoxSizer(wxHORIZONTAL);
    auto* numberLabel = Label(rowsArea, wxString::Format("%d", number), wxDefaultSize);
    titleCell->Add(numberLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* title = new ZeqTextCtrl(rowsArea, rowId, _("Song") + wxString::Format("%d", number), wxDefaultPosition,
                                  wxSize(180, -1), 0, wxDefaultValidator, "text");
    titleCell->Add(title, 1, wxALL, 5);
    grid->Add(titleCell, 1, wxEXPAND, 0);
    grid->Add(new ZeqTextCtrl(rowsArea, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0,
                              wxDefaultValidator, "text"),
              0, wxALL, 5);
    auto* browse = new myPropertiesButtonHalf(rowsArea, kBrowseId, _("Browse"), wxDefaultPosition, 0, "wxSkinButton");
    // All Browse buttons share kBrowseId, so this object is what tells their rows apart.
    // SetClientObject hands it to the button, which deletes it when the row is destroyed.
    browse->SetClientObject(new wizardproductionsegments_detail::BrowseMusicData(rowId));
    grid->Add(browse, 0, wxALL, 5);
    rowsArea->Layout();
    // The scrollable extent must be worked out again, or the new row could lie beyond the reach of
    // the scroll bar.
    rowsArea->FitInside();
}

// Derived from the grid, so it cannot drift from what is displayed: 15 cells less 3 header cells,
// divided by 3, make 4 rows.
int WizardProductionSegments::GetRowCount() const
{
    return (static_cast<int>(grid->GetItemCount()) - wizardproductionsegments_detail::kHeaderCells) / 3;
}

wxWindow* WizardProductionSegments::prv_CellWindow(int cell) const
{
    // Callers pass a computed cell without checking the row first; a cell past the end gives null
    // here.
    if (cell < 0 || cell >= static_cast<int>(grid->GetItemCount()))
        return nullptr;
    wxSizerItem* item = grid->GetItem(static_cast<size_t>(cell));
    if (item->IsWindow())
        return item->GetWindow();
    // The title cell: the row number and the title box.
    if (item->IsSizer() && item->GetSizer()->GetItemCount() > 1)
        return item->GetSizer()->GetItem(static_cast<size_t>(1))->GetWindow();
    return nullptr;
}

// Row 2 has its title at cell 9, its audio box at 10 and its Browse button at 11. The cast gives
// null if the cell holds some other kind of window.
wxTextCtrl* WizardProductionSegments::GetTitleBox(int row) const
{
    return dynamic_cast<wxTextCtrl*>(prv_CellWindow(3 * row + 3));
}

wxTextCtrl* WizardProductionSegments::GetAudioBox(int row) const
{
    return dynamic_cast<wxTextCtrl*>(prv_CellWindow(3 * row + 4));
}

wxWindow* WizardProductionSegments::GetBrowseButton(int row) const
{
    return prv_CellWindow(3 * row + 5);
}

// Sets the record's count first, then removes surplus rows from the end and appends missing ones.
// Rows that stay keep their windows, and with them any text not yet stored.
void WizardProductionSegments::OnSpinNumberOfProductions(wxSpinEvent&)
{
    NewDrillWizardSelections* selections = GetWizardSelections();
    if (!selections)
        return;
    ProductionInfo& production = selections->GetProductionInfo();
    const int before = production.GetNumberOfSegments();
    const int after = countSpin->GetValue();
    production.SetNumberOfSegments(after);
    // Going from 4 to 2 removes row 3 at cell 12, then row 2 at cell 9. Working backwards keeps
    // the cell numbers of the rows still to be removed valid. The old count comes from the record,
    // so rows the grid does not have are skipped.
    for (int k = before - 1; k >= after; --k)
    {
        const size_t cell = static_cast<size_t>(3 * k + 3);
        if (k >= GetRowCount())
            continue;
        // The three cells leave the grid first (the later cells move up each time), then their
        // windows go.
        std::vector<wxWindow*> windows;
        for (int i = 0; i < 3; ++i)
        {
            wxSizerItem* item = grid->GetItem(cell);
            if (item->IsSizer())
            {
                for (wxSizerItem* child : item->GetSizer()->GetChildren())
                    if (child->IsWindow())
                        windows.push_back(child->GetWindow());
                // Detaches the number label and title box without destroying them. Removing the
                // cell then deletes the nested sizer, while the collected pointers remain good for
                // Destroy.
                item->GetSizer()->Clear(false);
            }
            else if (item->IsWindow())
                windows.push_back(item->GetWindow());
            grid->Remove(static_cast<int>(cell));
        }
        for (wxWindow* window : windows)
            window->Destroy();
    }
    for (int k = GetRowCount(); k < after; ++k)
        AddProductionRow(kFirstRowId + k);
    rowsArea->Layout();
    rowsArea->FitInside();
}

// The chosen path goes into the audio box and reaches the segment when the page is left. A
// cancelled choice leaves the box as it was.
void WizardProductionSegments::OnButtonBrowse(wxCommandEvent& event)
{
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* data = button ? dynamic_cast<wizardproductionsegments_detail::BrowseMusicData*>(button->GetClientObject())
                        : nullptr;
    if (!data)
        return;
    const int row = data->rowId - kFirstRowId;
    const wxString path = ChooseMusicFileToOpen(this);
    if (path.empty())
        return;
    if (wxTextCtrl* audio = GetAudioBox(row))
        audio->SetValue(path);
}

void WizardProductionSegments::OnWizardPageChanged(wxWizardEvent&) {}

// Checks and stores in a single pass, whichever way the user is going, since the event's direction
// is not consulted. A veto leaves the rows before the bad one already stored.
void WizardProductionSegments::OnWizardPageChanging(wxWizardEvent& event)
{
    NewDrillWizardSelections* selections = GetWizardSelections();
    if (!selections)
        return;
    ProductionInfo& production = selections->GetProductionInfo();
    const int count = production.GetNumberOfSegments();
    for (int i = 0; i < count; ++i)
    {
        wxTextCtrl* titleBox = GetTitleBox(i);
        wxTextCtrl* audioBox = GetAudioBox(i);
        if (!titleBox || !audioBox)
            break;
        const wxString title = titleBox->GetValue();
        wxString problem;
        // Comparing with stored titles works because the earlier segments received theirs in this
        // same pass. With "March", "Ballad", "March", row 2 matches segment 0 and is refused. Two
        // blank titles are reported as blank, not as duplicates, because the first blank one ends
        // the pass.
        for (int j = 0; j < i && problem.empty(); ++j)
            if (production.GetSegment(j)->GetTitle() == title)
                problem = _("One or more Production Titles are the same.") + "\n" + _("They must all be unique.");
        if (problem.empty() && title.empty())
            problem = _("One or more Production Titles are blank.") + "\n" + _("They must all have a Name.");
        if (!problem.empty())
        {
            PromptService::Instance().ShowMessage(problem, "Message", wxOK | wxCENTRE, this);
            event.Veto();
            return;
        }
        ProductionSegment* segment = production.GetSegment(i);
        segment->SetTitle(title);
        const wxString audio = audioBox->GetValue();
        // A path is stored if the file exists; otherwise the segment keeps the path it had.
        if (!audio.empty() && wxFileName::FileExists(audio))
            segment->SetMusicPath(audio);
    }
}
