// The show manager panel's controls, its refresh from the show record and the show's own fields.
#include "tools/show/ToolSMPanel.h"

#include <wx/listbox.h>
#include <wx/wupdlock.h>

#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "foundation/MiscFiles.h"
#include "widgets/ZeqTextCtrl.h"
#include "document/DrillDocument.h"
#include "tools/host/ToolHost.h"
#include "platform/Log.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "tools/show/ShowManagerRules.h"
#include "tools/show/ToolShowManager.h"
#include "undo/UndoSingleton.h"
#include "tools/DisabledWhilePlaying.h"

namespace toolsmpanel_detail
{
// The casts turn the wx enumerators into plain ints before they are combined; kCentred below joins
// an alignment with a direction, which are separate enum types. Labels get their border on the
// left and top alone, so each sits close to the control added after it.
const int kLabelFlags = static_cast<int>(wxLEFT) | static_cast<int>(wxTOP);
const int kCentred = static_cast<int>(wxALIGN_CENTER_HORIZONTAL) | static_cast<int>(wxALL);

// Keeps no pointer to the label: the panel is its parent and destroys it, while the sizer just
// places it. Text that has to change later needs a member of its own, as productionCount and
// saveDate have.
void AddLabel(wxWindow* panel, wxBoxSizer* sizer, const wxString& text)
{
    sizer->Add(new myStaticText(panel, wxID_ANY, text), 0, kLabelFlags, 5);
}

// Hands the control back in its own type, so a builder can create it, place it and store it in a
// member in one statement. With an empty tip the tooltip is left untouched, as for the notes field
// and the production list.
template <class Control> Control* AddCentred(wxBoxSizer* sizer, Control* control, const wxString& tip = wxString())
{
    if (!tip.empty())
        control->SetToolTip(tip);
    sizer->Add(control, 0, kCentred, 5);
    return control;
}

// Leaves the field alone when it shows the text already, so typing keeps its insertion point.
void ShowText(wxTextCtrl* field, const wxString& text)
{
    // ChangeValue sends no text event, where SetValue would. With SetValue, each refresh that
    // altered a field would run its EVT_TEXT handler, which for the show fields writes the value
    // back and marks the show as changed.
    if (field->GetValue() != text)
        field->ChangeValue(text);
}

// Puts the newline between parts and not after the last, so {"a", "b", "c"} gives "a\nb\nc". The
// test looks at what has been joined so far, so an empty first part adds no blank line. Each part
// is translated separately by the caller.
wxString Lines(std::initializer_list<wxString> parts)
{
    wxString joined;
    for (const wxString& part : parts)
        joined += (joined.empty() ? wxString() : wxString("\n")) + part;
    return joined;
}
} // namespace toolsmpanel_detail

// Covers the controls that are wired by id. The starting set, the production list, the Up and Down
// buttons and the two ensemble buttons are bound at the end of the constructor instead. A new
// button needs an entry in one of the two places, not both.
wxBEGIN_EVENT_TABLE(ToolSMPanel, ToolPanel)
    EVT_CLOSE(ToolSMPanel::OnClose)
    EVT_TEXT(ToolSMPanel::kShowTitle, ToolSMPanel::OnShowTitle)
    EVT_TEXT(ToolSMPanel::kWriter, ToolSMPanel::OnWriter)
    EVT_TEXT(ToolSMPanel::kPerformingUnit, ToolSMPanel::OnPerformingUnit)
    EVT_TEXT(ToolSMPanel::kProductionName, ToolSMPanel::OnSegmentName)
    EVT_TEXT(ToolSMPanel::kNotes, ToolSMPanel::OnNotes)
    EVT_BUTTON(ToolSMPanel::kFindZeq, ToolSMPanel::OnFindZeqFile)
    EVT_BUTTON(ToolSMPanel::kLoadProduction, ToolSMPanel::OnLoadProduction)
    EVT_BUTTON(ToolSMPanel::kClearMusic, ToolSMPanel::OnClearMusic)
    EVT_BUTTON(ToolSMPanel::kLoadMusic, ToolSMPanel::OnLoadMusic)
    EVT_BUTTON(ToolSMPanel::kDeleteProduction, ToolSMPanel::OnDeleteProduction)
    EVT_BUTTON(ToolSMPanel::kPrefixProduction, ToolSMPanel::OnPrefixProduction)
    EVT_BUTTON(ToolSMPanel::kAddProduction, ToolSMPanel::OnAddProduction)
    EVT_BUTTON(ToolSMPanel::kAddExternal, ToolSMPanel::OnAddExternalProduction)
    EVT_BUTTON(ToolSMPanel::kUpdateFirstSet, ToolSMPanel::OnUpdateFirstSet)
    EVT_BUTTON(ToolSMPanel::kUpdateLastSet, ToolSMPanel::OnUpdateLastSet)
wxEND_EVENT_TABLE()

ToolSMPanel::ToolSMPanel(wxWindow* parent, ToolShowManager* owner)
    : ToolPanel(parent, false, true), owner(owner), frame(ToolHost::Get())
{
    zeq::tools::DisableWhilePlaying(*this);
    // Points into the document, which keeps ownership. Without a frame it is null, and
    // UpdateToolDisplay then returns early, leaving the controls with the texts they were built
    // with.
    productionInfo = frame ? &frame->GetDocument().GetProductionInfo() : nullptr;
    selectedProduction = productionInfo ? productionInfo->GetCurrentSegment() : 0;
    // The sections come before the builders, which add their controls to sectionSizer[0], [1] and
    // [2] in this same order.
    CreateSection0(_("Show"));
    CreateSection1(_("Production Order"));
    CreateSection2(_("Production"));
    prv_BuildShowSection();
    prv_BuildOrderSection();
    prv_BuildProductionSection();
    LayoutSections();
    // Has to follow all three builders, because it writes to controls from each section without
    // checking them for null.
    UpdateToolDisplay();

    // Attached after the first fill, so filling the controls above cannot reach these handlers.
    bound.Bind(startingSet, wxEVT_SPINCTRL, &ToolSMPanel::OnStartingSet, this);
    bound.Bind(productionList, wxEVT_LISTBOX, &ToolSMPanel::OnProductionSelected, this);
    bound.Bind(upButton, wxEVT_BUTTON, &ToolSMPanel::OnMoveUp, this);
    bound.Bind(downButton, wxEVT_BUTTON, &ToolSMPanel::OnMoveDown, this);
    bound.Bind(ensembleLoadButton, wxEVT_BUTTON, &ToolSMPanel::OnButtonEnsembleLoad, this);
    bound.Bind(ensembleSaveButton, wxEVT_BUTTON, &ToolSMPanel::OnButtonEnsembleSave, this);
}

// Rows appear in the order they are added. The texts "1" and "Never" are placeholders that stand
// until UpdateToolDisplay reads the show record.
void ToolSMPanel::prv_BuildShowSection()
{
    using namespace toolsmpanel_detail;
    wxBoxSizer* sizer = sectionSizer[0];
    AddLabel(this, sizer, _("Find .Zeq File:"));
    findZeqButton = AddCentred(sizer, new myPropertiesButton(this, kFindZeq, _("Find .Zeq")),
                               Lines({_("Find a new .Zeq file for this Show."),
                                      _("This is useful if you have transferred drl files between computers "),
                                      _("and need to link the drl file back with the corrisponding Zeq file.")}));
    AddLabel(this, sizer, _("Show Title:"));
    showTitle = AddCentred(sizer, new ZeqTextCtrl(this, kShowTitle, wxEmptyString, wxDefaultPosition, wxSize(120, -1)),
                           _("Enter the name of your show here"));
    AddLabel(this, sizer, _("Performing Unit:"));
    performingUnit =
        AddCentred(sizer, new ZeqTextCtrl(this, kPerformingUnit, wxEmptyString, wxDefaultPosition, wxSize(120, -1)),
                   _("Which group is this being written for?"));
    AddLabel(this, sizer, _("Notes:"));
    notes = AddCentred(sizer, new ZeqTextCtrl(this, kNotes, wxEmptyString, wxDefaultPosition, wxSize(120, 150),
                                              wxTE_MULTILINE | wxTE_WORDWRAP));
    AddLabel(this, sizer, _("# of Productions in Show:"));
    productionCount = AddCentred(sizer, new myStaticText(this, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize,
                                                         wxALIGN_CENTRE_HORIZONTAL),
                                 _("This shows how many productions there are in this show"));
    AddLabel(this, sizer, _("Last Saved On:"));
    saveDate = AddCentred(sizer, new myStaticText(this, wxID_ANY, _("Never"), wxDefaultPosition, wxDefaultSize,
                                                  wxALIGN_CENTRE_HORIZONTAL),
                          _("This Production was last saved on:"));
}

// Builds the controls for picking and ordering productions. The loaded number and the list are
// separate because the selected production need not be the loaded one.
void ToolSMPanel::prv_BuildOrderSection()
{
    using namespace toolsmpanel_detail;
    wxBoxSizer* sizer = sectionSizer[1];
    AddLabel(this, sizer, _("Current Loaded Production:"));
    loadedNumber = AddCentred(sizer, new myStaticText(this, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize,
                                                      wxALIGN_CENTRE_HORIZONTAL),
                              _("This is the number of the currently loaded Production"));
    AddLabel(this, sizer, _("Change the order of") + "\n" + _("current productions:"));
    // Starts empty and is filled by FillProductionList. Single selection matters, since the panel
    // holds one index, selectedProduction, for the chosen row.
    productionList = AddCentred(
        sizer, new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(122, 120), 0, nullptr, wxLB_SINGLE));
    AddLabel(this, sizer, _("Move Selected Production:"));
    // The nested sizer belongs to the section's sizer once added, so it must not be deleted here.
    // The buttons are children of the panel, not of the sizer.
    auto* moves = new wxBoxSizer(wxHORIZONTAL);
    upButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Up"));
    downButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Down"));
    moves->Add(upButton, 0, wxALL, 0);
    moves->Add(downButton, 0, wxALL, 0);
    sizer->Add(moves, 0, kCentred, 5);
    AddLabel(this, sizer, _("Load Production from File:"));
    loadProductionButton = AddCentred(sizer, new myPropertiesButtonHalf(this, kLoadProduction, _("Load")));
    addButton = AddCentred(sizer, new myPropertiesButton(this, kAddProduction, _("Add Production")),
                           Lines({_("Add a Production after current one."),
                                  _("The final set of this Production becomes the first set of the new Production")}));
    addExternalButton = AddCentred(sizer, new myPropertiesButton(this, kAddExternal, _("Add External Prod.")),
                                   Lines({_("Add an existing production into this show."),
                                          _("Use at your own risk.  Not all functions may work as expected.")}));
    prefixButton = AddCentred(
        sizer, new myPropertiesButton(this, kPrefixProduction, _("Prefix Production")),
        Lines({_("Add a new Production before the current one."),
               _("The last set of the new Production will be copied from the first set of current Production.")}));
    deleteButton = AddCentred(sizer, new myPropertiesButton(this, kDeleteProduction, _("Delete Production")),
                              _("Delete the current Production"));
}

// Builds the fields of the selected production. Those that UpdateToolDisplay disables through
// productionFields are the name, the writer, the starting set and the two music buttons.
void ToolSMPanel::prv_BuildProductionSection()
{
    using namespace toolsmpanel_detail;
    wxBoxSizer* sizer = sectionSizer[2];
    AddLabel(this, sizer, _("Production Name:"));
    productionName =
        AddCentred(sizer, new ZeqTextCtrl(this, kProductionName, wxEmptyString, wxDefaultPosition, wxSize(120, -1)),
                   _("Edit the name of the current Production"));
    AddLabel(this, sizer, _("Drill Writer:"));
    writer = AddCentred(sizer, new ZeqTextCtrl(this, kWriter, wxEmptyString, wxDefaultPosition, wxSize(120, -1)),
                        _("Enter your name here"));
    AddLabel(this, sizer, _("Starting Set:"));
    // Accepts 0 to 1000 and shows 1 until the segment's own starting set is filled in.
    startingSet = AddCentred(sizer,
                             new mySpinCtrl(this, kStartingSet, wxEmptyString, wxDefaultPosition, wxSize(66, 20),
                                            wxSP_ARROW_KEYS, 0, 1000, 1),
                             _("Set the number of the first set.  All sets will count up from here."));
    AddLabel(this, sizer, _("Ensemble:") + "\n" + _("(Performer Metadata)"));
    auto* ensemble = new wxBoxSizer(wxHORIZONTAL);
    ensembleLoadButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Load"));
    ensembleLoadButton->SetToolTip(_("Load existing ensemble data to replace all current performers"));
    ensembleSaveButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Save"));
    ensembleSaveButton->SetToolTip(_("Save the current ensemble (performer metadata)."));
    ensemble->Add(ensembleLoadButton, 0, wxALL, 0);
    ensemble->Add(ensembleSaveButton, 0, wxALL, 0);
    sizer->Add(ensemble, 0, kCentred, 5);
    AddLabel(this, sizer, _("Music:"));
    // Read-only stops typing, but code can still set the text, which is how UpdateToolDisplay
    // shows the file name. The path itself is kept in the segment, so this field is never a source
    // for it.
    musicFile = AddCentred(sizer,
                           new ZeqTextCtrl(this, kMusicFile, wxEmptyString, wxDefaultPosition, wxSize(120, -1),
                                           wxTE_READONLY),
                           _("The music file you currently have open"));
    auto* music = new wxBoxSizer(wxHORIZONTAL);
    loadMusicButton = new myPropertiesButtonHalf(this, kLoadMusic, _("Load"));
    loadMusicButton->SetToolTip(_("Load a new piece of music to go with this Production"));
    clearMusicButton = new myPropertiesButtonHalf(this, kClearMusic, _("Clear"));
    clearMusicButton->SetToolTip(_("Clear the current music selection"));
    music->Add(loadMusicButton, 0, wxALL, 0);
    music->Add(clearMusicButton, 0, wxALL, 0);
    sizer->Add(music, 0, kCentred, 5);
    // Both buttons end in prv_UpdateBoundarySet, with offset -1 here and +1 for the last set. That
    // routine loads the neighbour and then the home production again, so a click replaces the
    // loaded drill twice.
    updateFirstButton = AddCentred(sizer, new myPropertiesButton(this, kUpdateFirstSet, _("Update First Set")),
                                   Lines({_("Copy last set of previous Production"),
                                          _("and paste it into the first set of current Production")}));
    updateLastButton = AddCentred(sizer, new myPropertiesButton(this, kUpdateLastSet, _("Update Last Set")),
                                  Lines({_("Copy first set of next Production"),
                                         _("and paste it into the last set of current Production")}));
}

wxString ToolSMPanel::QuestionCaption()
{
    return zeq::misc::GetProductTitle();
}

// The false argument makes Replace remove just the first colon: "A:B:C" would become "AB:C".
wxString ToolSMPanel::MessageCaption()
{
    wxString caption = zeq::misc::GetProductTitle();
    caption.Replace(":", "", false);
    return caption;
}

// Copies the show record into the controls, never the other way. While a production is loading it
// does nothing, as the record is then being replaced; code that loads must therefore call it again
// once the loading flag is cleared.
void ToolSMPanel::UpdateToolDisplay()
{
    if (owner != nullptr && owner->IsLoadingProduction())
        return;
    if (productionInfo == nullptr)
        return;
    // Holds back painting until the function returns, by the early return below as well, so the
    // controls change in one go without flicker.
    wxWindowUpdateLocker freeze(this);
    const ProductionSegment* segment = productionInfo->GetSegment(selectedProduction);
    if (segment == nullptr)
    {
        // No control has been touched at this point, so the panel keeps its former contents.
        ZLOG_ERROR("ToolSMPanel::UpdateToolDisplay", "ToolSMPanel::UpdateToolDisplay segment not found.");
        return;
    }
    // The selected and the loaded production are passed separately: with the third row picked
    // while the first is loaded, selected is 2 and loaded is 0.
    ShowManagerRules::Situation situation;
    situation.count = productionInfo->GetNumberOfSegments();
    situation.selected = selectedProduction;
    situation.loaded = productionInfo->GetCurrentSegment();
    // These can ask about an index just outside the list. With three productions, selecting the
    // first asks about -1 and 1, and selecting the third asks about 1 and 3, so SegmentFileExists
    // has to cope with both ends.
    situation.previousFile = productionInfo->SegmentFileExists(selectedProduction - 1);
    situation.nextFile = productionInfo->SegmentFileExists(selectedProduction + 1);
    situation.loadedFile = productionInfo->SegmentFileExists(situation.loaded);
    const ShowManagerRules::Enables enables = ShowManagerRules::Compute(situation);

    // The list type is spelled out because the members have different pointer types, from which it
    // could not be deduced.
    for (wxWindow* control : std::initializer_list<wxWindow*> {productionName, writer, loadMusicButton,
                                                               clearMusicButton})
        control->Enable(enables.productionFields);
    startingSet->Enable(enables.productionFields);

    // These three belong to the whole show and stay the same whichever production is selected.
    toolsmpanel_detail::ShowText(showTitle, productionInfo->GetName());
    toolsmpanel_detail::ShowText(performingUnit, productionInfo->GetEnsemble());
    toolsmpanel_detail::ShowText(notes, productionInfo->GetNotes());
    productionCount->SetLabel(wxString::Format("%d", situation.count));
    saveDate->SetLabel(ShowManagerRules::SaveDateText(productionInfo->GetSaveDate()));
    // Indexes count from 0 but are shown from 1, so loaded index 0 reads "1".
    loadedNumber->SetLabel(wxString::Format("%d", situation.loaded + 1));
    loadProductionButton->Enable(enables.loadProduction);
    FillProductionList();
    upButton->Enable(enables.up);
    downButton->Enable(enables.down);
    deleteButton->Enable(enables.remove);
    ensembleSaveButton->Enable(true);

    // From here the values come from the selected segment, which may differ from the loaded
    // production.
    toolsmpanel_detail::ShowText(productionName, segment->GetTitle());
    toolsmpanel_detail::ShowText(writer, segment->GetWriter());
    startingSet->SetValue(segment->GetStartingSet());
    toolsmpanel_detail::ShowText(musicFile, ShowManagerRules::MusicFileName(segment->GetMusicPath()));
    updateLastButton->Enable(enables.updateLast);
    updateFirstButton->Enable(enables.updateFirst);
    Refresh(false);
}

// Rebuilds the list so that row i is segment i; the selection handling relies on that match. Clear
// also drops the selection, which is why it is set again at the end.
void ToolSMPanel::FillProductionList()
{
    productionList->Clear();
    for (int i = 0; i < productionInfo->GetNumberOfSegments(); ++i)
        productionList->Append(ShowManagerRules::ListEntry(i, productionInfo->GetSegmentAt(i)->GetTitle()));
    // An index below 0 or past the last row leaves the list with no selection. SetSelection sends
    // no list event, so OnProductionSelected does not run from here.
    if (selectedProduction >= 0 && selectedProduction < static_cast<int>(productionList->GetCount()))
        productionList->SetSelection(selectedProduction);
}

// Runs on every edit of the field and stores the whole text at once, so no separate confirm step
// exists. A later refresh finds field and record equal and leaves the insertion point alone.
void ToolSMPanel::OnShowTitle(wxCommandEvent&)
{
    productionInfo->SetName(showTitle->GetValue());
    UndoSingleton::Instance()->MarkChanged();
}

void ToolSMPanel::OnPerformingUnit(wxCommandEvent&)
{
    productionInfo->SetEnsemble(performingUnit->GetValue());
    UndoSingleton::Instance()->MarkChanged();
}

void ToolSMPanel::OnNotes(wxCommandEvent&)
{
    productionInfo->SetNotes(notes->GetValue());
    UndoSingleton::Instance()->MarkChanged();
}

// Refuses to close while a production is being built, unless the event cannot be vetoed, as in a
// forced close. Otherwise Skip passes the event on, and without it the default close handling
// would not run.
void ToolSMPanel::OnClose(wxCloseEvent& event)
{
    if (isBuildingProduction && event.CanVeto())
    {
        event.Veto();
        return;
    }
    event.Skip();
}

// Refresh just marks the panel for repainting; Update then paints it at once rather than when the
// event loop next gets to it, so the order of the two matters.
void ToolSMPanel::prv_Relayout()
{
    RelayoutKeepingOffset();
    Refresh(false);
    Update();
}
