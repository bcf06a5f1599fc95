/*
 * Lays out a two-column form of captions and text boxes and moves text between it and the
 * ProductionInfo reached through the wizard's choices record. Showing the page fills the boxes
 * from that record, and leaving it writes them back, so edits made in between exist in the boxes
 * alone. Both handlers fetch the record afresh instead of keeping a pointer, and touch neither
 * boxes nor production when there is none.
 */
#include "frame/wizard/WizardProductionInfo.h"

#include <algorithm>

#include <wx/sizer.h>

#include "drill/ProductionSegment.h"
#include "widgets/ZeqTextCtrl.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "frame/wizard/NewDrillWizardSelections.h"
#include "frame/wizard/WizardPageFonts.h"

wxBEGIN_EVENT_TABLE(WizardProductionInfo, myWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardProductionInfo::OnWizardPageChanged)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, WizardProductionInfo::OnWizardPageChanging)
wxEND_EVENT_TABLE()

WizardProductionInfo::WizardProductionInfo(wxWindow* parent)
    : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, true)
{
    using namespace wizardpages;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Heading(this, _("Show Info")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    auto* labels = new wxBoxSizer(wxVERTICAL);
    auto* boxes = new wxBoxSizer(wxVERTICAL);
    const long right = wxALIGN_RIGHT;
    // The one-line boxes are as high as the toolkit needs to show their text whole; each label
    // is as high as the box beside it.
    titleBox = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                               wxDefaultValidator, "text");
    ensembleBox = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                                  wxDefaultValidator, "text");
    writerBox = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                                wxDefaultValidator, "text");
    // The title box stands for all three one-line boxes, which are made with the same size
    // arguments. A box 27 pixels high gives labels of 27, one of 18 leaves them at 22. Captions
    // and boxes sit in two separate sizers, so equal heights and equal borders are what keep each
    // caption level with its box.
    const int rowHeight = std::max(22, titleBox->GetSize().y);
    labels->Add(Label(this, _("Show Title"), wxSize(200, rowHeight), right), 0, wxALL, 5);
    labels->Add(Label(this, _("Performing Ensemble"), wxSize(200, rowHeight), right), 0, wxALL, 5);
    labels->Add(Label(this, _("Drill Writer"), wxSize(200, rowHeight), right), 0, wxALL, 5);
    labels->Add(Label(this, _("Notes"), wxSize(200, 140), right), 0, wxALL, 5);
    notesBox = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, 140), wxTE_MULTILINE,
                               wxDefaultValidator, "text");
    // This order must match the order of the labels above, since nothing else ties a box to its
    // caption.
    for (ZeqTextCtrl* box : {titleBox, ensembleBox, writerBox, notesBox})
        boxes->Add(box, 0, wxALL, 5);
    grid->Add(labels, 0, wxALL, 5);
    grid->Add(boxes, 0, wxALL, 5);
    column->Add(grid, 0, wxALL, 5);
    instructionText->SetLabel(_("Step 1:") + "\n" + _("Show Info helps organize your work flow.") + "\n" +
                              _("This information can be edited later") + "\n" + _("using the Show Manager tool."));
    AddNavigationRow(column);
    SetSizer(column);
    Layout();
}

void WizardProductionInfo::OnWizardPageChanged(wxWizardEvent&)
{
    if (NewDrillWizardSelections* selections = GetWizardSelections())
    {
        ProductionInfo& production = selections->GetProductionInfo();
        titleBox->SetValue(production.GetName());
        ensembleBox->SetValue(production.GetEnsemble());
        // A production may have no segments, so the first is asked for after the count is checked,
        // and the writer box is then left empty. One box serves the whole show: on leaving, its
        // text goes to SetWriterForAll.
        const ProductionSegment* first =
            production.GetNumberOfSegments() > 0 ? production.GetSegment(0) : nullptr;
        writerBox->SetValue(first ? first->GetWriter() : wxString());
        notesBox->SetValue(production.GetNotes());
    }
    // Set on each showing, with or without a record, because it depends on the page links alone.
    backButton->Enable(GetPrev() != nullptr);
}

void WizardProductionInfo::OnWizardPageChanging(wxWizardEvent&)
{
    NewDrillWizardSelections* selections = GetWizardSelections();
    if (!selections)
        return;
    ProductionInfo& production = selections->GetProductionInfo();
    production.SetName(titleBox->GetValue());
    production.SetEnsemble(ensembleBox->GetValue());
    production.SetWriterForAll(writerBox->GetValue());
    production.SetNotes(notesBox->GetValue());
}
