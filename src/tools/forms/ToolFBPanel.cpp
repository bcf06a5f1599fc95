/*
 * Shows the current FormBlock in three sections of controls and turns each control event into a
 * change of the block or its outline. UpdateToolDisplay carries data from block to panel, and the
 * handlers carry it back. Interval and flip edits go through EditCurrentForm, while the ordering
 * radios and the window box share prv_ChangeOrdering. The segment handlers work on the outline
 * Bezier, whose current segment is mirrored in currentSegment. Handlers that change the list of
 * segments must end with UpdateToolDisplay, or the choice and the index go stale.
 */
#include "tools/forms/ToolFBPanel.h"

#include <wx/combobox.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "drill/DrillSetListSingleton.h"
#include "forms/FormBlock.h"
#include "foundation/Bezier.h"
#include "tools/forms/ToolFormBlock.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"
#include "undo/UndoSingleton.h"

// Both interval spins share one handler, as do the two pattern radios. Each alignment and starting
// corner radio has its own.
wxBEGIN_EVENT_TABLE(ToolFBPanel, FormToolPanel)
    EVT_BUTTON(FormToolPanel::kCreateNewForm, ToolFBPanel::OnButtonCreateNewForm)
    EVT_BUTTON(FormToolPanel::kDeleteSegment, ToolFBPanel::OnButtonDeleteSegment)
    EVT_BUTTON(FormToolPanel::kSplitSegment, ToolFBPanel::OnButtonSplitSegment)
    EVT_SPINCTRL(ToolFBPanel::kHorizontalInterval, ToolFBPanel::OnSpinInterval)
    EVT_SPINCTRL(ToolFBPanel::kVerticalInterval, ToolFBPanel::OnSpinInterval)
    EVT_RADIOBUTTON(ToolFBPanel::kAlignHorizontal, ToolFBPanel::OnRadioAlignHorizontal)
    EVT_RADIOBUTTON(ToolFBPanel::kAlignVertical, ToolFBPanel::OnRadioAlignVertical)
    EVT_RADIOBUTTON(ToolFBPanel::kStartLeft, ToolFBPanel::OnRadioStartLeft)
    EVT_RADIOBUTTON(ToolFBPanel::kStartRight, ToolFBPanel::OnRadioStartRight)
    EVT_RADIOBUTTON(ToolFBPanel::kStartTop, ToolFBPanel::OnRadioStartTop)
    EVT_RADIOBUTTON(ToolFBPanel::kStartBottom, ToolFBPanel::OnRadioStartBottom)
    EVT_COMBOBOX(FormToolPanel::kSegmentChoice, ToolFBPanel::OnComboSegment)
    EVT_RADIOBUTTON(ToolFBPanel::kWeave, ToolFBPanel::OnRadioPattern)
    EVT_RADIOBUTTON(ToolFBPanel::kZigZag, ToolFBPanel::OnRadioPattern)
    EVT_CHECKBOX(ToolFBPanel::kWindow, ToolFBPanel::OnCheckWindow)
wxEND_EVENT_TABLE()

ToolFBPanel::ToolFBPanel(wxWindow* parent, ToolFormBlock* tool) : FormToolPanel(parent, tool), blockTool(tool)
{
    // The sections come first because the code below fills sectionSizer[0] to sectionSizer[2].
    CreateSection0(_("Global Properties"));
    CreateSection1(_("Segment Properties"));
    CreateSection2(_("Ordering"));
    wxSizer* global = sectionSizer[0];
    dotsLabel = new myStaticText(this, wxID_ANY, _("Number of Dots:"));
    global->Add(dotsLabel, 0, wxLEFT | wxTOP, 4);
    horizontalSpin = AddFloatSpinRow(global, _("Horizontal Interval:"), kHorizontalInterval, 1.0f, 1000.0f, 3.0f);
    verticalSpin = AddFloatSpinRow(global, _("Vertical Interval:"), kVerticalInterval, 1.0f, 1000.0f, 3.0f);
    global->Add(new myStaticText(this, wxID_ANY, _("Block Allignment:")), 0, wxLEFT | wxTOP, 4);
    auto* alignment = new wxBoxSizer(wxHORIZONTAL);
    prv_AddRadio(alignment, kAlignHorizontal, _("Horizontal"), true);
    prv_AddRadio(alignment, kAlignVertical, _("Vertical"), false);
    global->Add(alignment, 0, wxLEFT | wxTOP, 4);
    windowBox = new mySkinCheckBox(this, kWindow, _("Window"));
    global->Add(windowBox, 0, wxLEFT | wxTOP, 4);
    global->Add(new myStaticText(this, wxID_ANY, _("Starting From:")), 0, wxLEFT | wxTOP, 4);
    auto* start = new wxBoxSizer(wxHORIZONTAL);
    prv_AddRadio(start, kStartLeft, _("Left"), true);
    prv_AddRadio(start, kStartRight, _("Right"), false);
    // The true starts a second radio group in the same row, so Top and Bottom are chosen
    // independently of Left and Right. With false here, picking Top would clear Left.
    prv_AddRadio(start, kStartTop, _("Top"), true);
    prv_AddRadio(start, kStartBottom, _("Bottom"), false);
    global->Add(start, 0, wxLEFT | wxTOP, 4);
    AddCreateDeleteAndFlips(global, kFlipHorizontal, kFlipVertical);
    sectionSizer[1]->Add(CreateSegmentSection(), 1, wxEXPAND);
    wxSizer* ordering = sectionSizer[2];
    AddButton(ordering, kReverseAll, _("Reverse All"));
    AddButton(ordering, kReverseLastSelection, _("Reverse Last Selection"));
    auto* pattern = new wxBoxSizer(wxHORIZONTAL);
    prv_AddRadio(pattern, kZigZag, _("Zig Zag"), true);
    prv_AddRadio(pattern, kWeave, _("Weave"), false);
    ordering->Add(pattern, 0, wxLEFT | wxTOP, 4);
    ordering->Add(new myStaticText(this, wxID_ANY, _("Slide Order:")), 0, wxLEFT | wxTOP, 4);
    slideSlider = new mySkinSliderHorz(this, kSlideOrder, 0, 100, wxDefaultPosition, wxSize(130, 18));
    slideSlider->SetMinSize(wxSize(130, 18));
    ordering->Add(slideSlider, 0, wxLEFT | wxTOP | wxBOTTOM, 4);
    LayoutSections();
    Layout();
    // This has to stay last: the update uses the spins, the radios, the segment choice and the
    // slider without null tests.
    UpdateToolDisplay();
}

// A radio with first set opens a new wxRB_GROUP, and those created after it without the flag join
// that group, so the order of the calls decides which radios exclude each other. Each one is also
// stored in radios, where GetRadio finds it.
mySkinRadioButton* ToolFBPanel::prv_AddRadio(wxSizer* row, int id, const wxString& label, bool first)
{
    auto* radio = new mySkinRadioButton(this, id, label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    radios.push_back(radio);
    row->Add(radio, 0, wxRIGHT, 4);
    return radio;
}

// Searches only the stored radios, so an id that a spin control also uses still gives the radio.
// The result is null for an id that was not added through prv_AddRadio.
mySkinRadioButton* ToolFBPanel::GetRadio(int id) const
{
    for (mySkinRadioButton* radio : radios)
        if (radio->GetControl()->GetId() == id)
            return radio;
    return nullptr;
}

wxSizer* ToolFBPanel::CreateSegmentSection()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new myStaticText(this, wxID_ANY, _("Current Segment:")), 0, wxLEFT | wxTOP, 4);
    segmentChoice = new wxComboBox(this, kSegmentChoice, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0,
                                   nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox");
    sizer->Add(segmentChoice, 0, wxLEFT | wxTOP, 4);
    AddButton(sizer, kSplitSegment, _("Split Segment"));
    AddButton(sizer, kDeleteSegment, _("Delete Segment"));
    return sizer;
}

FormBlock* ToolFBPanel::prv_Block()
{
    return CurrentFormAs<FormBlock>();
}

void ToolFBPanel::EnableControls(bool enable)
{
    EnableFormControls(enable);
}

void ToolFBPanel::UpdateOrderingButtons(const FormBlock& block)
{
    // One radio is set in each of the four groups. The results of GetRadio are used unchecked, so
    // each id named here must have been added in the constructor.
    GetRadio(block.GetAlternate() ? kWeave : kZigZag)->SetValue(true);
    windowBox->SetValue(block.GetWindow());
    // Alignment 1 is vertical and any other value shows as horizontal, matching the 0 and 1 that
    // the alignment handlers store.
    GetRadio(block.GetAlignment() == 1 ? kAlignVertical : kAlignHorizontal)->SetValue(true);
    // Corner index 0 holds the left or right choice and index 1 the top or bottom choice.
    GetRadio(block.GetStartCorner(0) == FormBlock::kCornerLeft ? kStartLeft : kStartRight)->SetValue(true);
    GetRadio(block.GetStartCorner(1) == FormBlock::kCornerTop ? kStartTop : kStartBottom)->SetValue(true);
}

void ToolFBPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    FormBlock* block = prv_Block();
    // In creation mode the controls are off even if a block exists, and their old values stay on
    // display.
    if (block == nullptr || formTool->IsCreationMode())
    {
        EnableControls(false);
        return;
    }
    // The delete button stands for the state of the whole group: if it is already enabled, the
    // controls are not switched on again.
    if (!deleteButton->IsEnabled())
        EnableControls(true);
    horizontalSpin->SetValue(block->GetInterval(0));
    verticalSpin->SetValue(block->GetInterval(1));
    dotsLabel->SetLabel(_("Number of Dots:") + " " + wxString::Format("%d", block->GetNumDots()));
    const Bezier& outline = *block->GetOutline();
    segmentChoice->Clear();
    // A path of n nodes has n - 1 segments: five nodes give the entries "1" to "4". The labels
    // count from 1 but the selection counts from 0, so entry "3" is segment 2.
    for (int i = 1; i < outline.GetNodeCount(); ++i)
        segmentChoice->Append(wxString::Format("%d", i));
    UpdateOrderingButtons(*block);
    // The outline's own value wins over the panel's, so a handler that wants another segment to
    // stay chosen must store it in the outline.
    currentSegment = outline.GetCurrentSegment();
    segmentChoice->SetSelection(currentSegment);
    ResetSlideRange(block->GetNumDots());
    Refresh();
    Update();
}

void ToolFBPanel::OnButtonCreateNewForm(wxCommandEvent&)
{
    blockTool->StartNewForm();
}

// Replaces the base class's flip. The form widgets are updated inside the edit, after the block
// has been flipped, so that they follow its new shape.
void ToolFBPanel::FlipCurrentForm(int axis)
{
    EditCurrentForm<FormBlock>(
        [axis](FormBlock& block)
        {
            block.Flip(axis, nullptr);
            DrillSetListSingleton::Instance()->UpdateFormWidgets(true);
        });
}

void ToolFBPanel::OnSpinInterval(wxSpinEvent&)
{
    EditCurrentForm<FormBlock>(
        [this](FormBlock& block)
        {
            // Both values are sent whichever spin changed, so the untouched interval is stored
            // again as its spin shows it.
            block.SetIntervals(horizontalSpin->GetValue(), verticalSpin->GetValue());
            block.MoveAllPerformers();
        });
}

// The shared path for the radios and the window box. Without a block nothing is recorded or
// changed.
void ToolFBPanel::prv_ChangeOrdering(const std::function<void(FormBlock&)>& change, bool updatePanel)
{
    FormBlock* block = prv_Block();
    if (block == nullptr)
        return;
    // The undo step is pushed before the change so that it holds the block as it was.
    formTool->PushChangeFormUndo();
    change(*block);
    // The dots are laid out again; the performers stay where they stand until the next edit that
    // moves them.
    block->FindDots();
    RefreshView();
    if (updatePanel)
        UpdateToolDisplay();
}

void ToolFBPanel::OnRadioAlignHorizontal(wxCommandEvent&)
{
    prv_ChangeOrdering([](FormBlock& block) { block.SetAlignment(0); }, true);
}

void ToolFBPanel::OnRadioAlignVertical(wxCommandEvent&)
{
    prv_ChangeOrdering([](FormBlock& block) { block.SetAlignment(1); }, true);
}

// This handler and the next three change one half of the starting corner and read the other half
// back from the block. With the start at right and top, choosing Left gives left and top.
void ToolFBPanel::OnRadioStartLeft(wxCommandEvent&)
{
    prv_ChangeOrdering([](FormBlock& block)
                       { block.SetStartCorner(FormBlock::kCornerLeft, block.GetStartCorner(1)); }, true);
}

void ToolFBPanel::OnRadioStartRight(wxCommandEvent&)
{
    prv_ChangeOrdering([](FormBlock& block)
                       { block.SetStartCorner(FormBlock::kCornerRight, block.GetStartCorner(1)); }, true);
}

void ToolFBPanel::OnRadioStartTop(wxCommandEvent&)
{
    prv_ChangeOrdering([](FormBlock& block)
                       { block.SetStartCorner(block.GetStartCorner(0), FormBlock::kCornerTop); }, true);
}

void ToolFBPanel::OnRadioStartBottom(wxCommandEvent&)
{
    prv_ChangeOrdering([](FormBlock& block)
                       { block.SetStartCorner(block.GetStartCorner(0), FormBlock::kCornerBottom); }, true);
}

void ToolFBPanel::OnRadioPattern(wxCommandEvent& event)
{
    // The id tells the two radios apart: kWeave switches alternate on, kZigZag switches it off.
    const bool weave = event.GetId() == kWeave;
    prv_ChangeOrdering([weave](FormBlock& block) { block.SetAlternate(weave); }, true);
}

void ToolFBPanel::OnCheckWindow(wxCommandEvent&)
{
    const bool on = windowBox->GetValue();
    // The value is read before the change is applied. The false skips UpdateToolDisplay, since the
    // box already shows its new state.
    prv_ChangeOrdering([on](FormBlock& block) { block.SetWindow(on); }, false);
}

void ToolFBPanel::OnComboSegment(wxCommandEvent& event)
{
    // The index is kept even when there is no block; the next full update replaces it with the
    // outline's value.
    currentSegment = event.GetSelection();
    FormBlock* block = prv_Block();
    if (block == nullptr)
        return;
    formTool->PushChangeFormUndo();
    // Without this, the next UpdateToolDisplay would put the choice back to the segment stored
    // before.
    block->GetOutline()->SetCurrentSegment(currentSegment);
    RefreshView();
}

void ToolFBPanel::OnButtonSplitSegment(wxCommandEvent&)
{
    FormBlock* block = prv_Block();
    if (block == nullptr)
        return;
    // After a successful split the same index is selected again, so the choice does not move to
    // another entry when the list is refilled below.
    if (block->SplitOutlineSegment(currentSegment))
        block->GetOutline()->SetCurrentSegment(currentSegment);
    // Not undoable by itself, but the drill has changed.
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->MarkChanged();
    RefreshView();
    UpdateToolDisplay();
}

void ToolFBPanel::OnButtonDeleteSegment(wxCommandEvent&)
{
    FormBlock* block = prv_Block();
    if (block == nullptr)
        return;
    Bezier& outline = *block->GetOutline();
    // An outline of four nodes, which is three segments, is not reduced further. The test comes
    // before the undo push, so a refused delete leaves no undo step.
    if (outline.GetNodeCount() <= 4)
        return;
    // With six nodes the segments are 0 to 4: deleting segment 4 passes 4, while deleting segment
    // 1 passes 2.
    formTool->PushChangeFormUndo();
    // The last segment merges with the one before it, any other with the one after it.
    if (currentSegment == outline.GetNodeCount() - 2)
        outline.DeleteSegment(currentSegment);
    else
        outline.DeleteSegment(currentSegment + 1);
    // The dots must be laid out on the new outline before the performers are moved to them. Unlike
    // an ordering change, this edit does move the performers.
    block->FindDots();
    block->MoveAllPerformers();
    RefreshView();
    UpdateToolDisplay();
}
