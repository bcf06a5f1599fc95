/*
 * Shows the controls of the follow-the-leader tool and turns clicks into calls on the tool and its
 * leader path. The panel owns no path: the edit handlers fetch the tool's Bezier afresh and do
 * nothing when there is none. A typical edit changes the Bezier, has the tool write the result
 * into the performers, redraws the drill and reloads the controls from the path. While points are
 * being set the segment controls are off and the finish button ends the drawing; afterwards the
 * same button accepts the path.
 */
#include "tools/paths/ToolFTLPanel.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "foundation/Bezier.h"
#include "foundation/WindowServices.h"
#include "tools/ToolSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"
#include "tools/paths/ToolFollowLeader.h"
#include "tools/DisabledWhilePlaying.h"

wxBEGIN_EVENT_TABLE(ToolFTLPanel, ToolPanel)
    EVT_BUTTON(ToolFTLPanel::kFinishSettingPoints, ToolFTLPanel::OnButtonFinishSettingPoints)
    EVT_BUTTON(ToolFTLPanel::kCancel, ToolFTLPanel::OnButtonCancel)
    EVT_BUTTON(ToolFTLPanel::kReverseStartPos, ToolFTLPanel::OnButtonReverseStartPos)
    EVT_BUTTON(ToolFTLPanel::kSplitSegment, ToolFTLPanel::OnButtonSplitSegment)
    EVT_BUTTON(ToolFTLPanel::kDeleteSegment, ToolFTLPanel::OnButtonDeleteSegment)
    EVT_BUTTON(ToolFTLPanel::kSetToAllSegments, ToolFTLPanel::OnButtonSetToAllSegments)
    EVT_RADIOBUTTON(ToolFTLPanel::kCurve, ToolFTLPanel::OnRadioCurve)
    EVT_RADIOBUTTON(ToolFTLPanel::kLine, ToolFTLPanel::OnRadioLine)
    EVT_COMBOBOX(ToolFTLPanel::kSegmentChoice, ToolFTLPanel::OnComboSegment)
    EVT_CHECKBOX(ToolFTLPanel::kAutoAdjust, ToolFTLPanel::OnCheckAutoAdjust)
wxEND_EVENT_TABLE()

ToolFTLPanel::ToolFTLPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    CreateSection0(_("Global Properties"));
    CreateSection1(_("Segment Properties"));
    wxSizer* global = sectionSizer[0];
    reverseButton = new myPropertiesButton(this, kReverseStartPos, _("Reverse Start Pos"));
    global->Add(reverseButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    autoAdjust = new mySkinCheckBox(this, kAutoAdjust, _("Auto Adjust"), wxDefaultPosition, wxDefaultSize,
                                    wxBORDER_NONE);
    global->Add(autoAdjust, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    finishButton = new myPropertiesButton(this, kFinishSettingPoints, _("Finish Setting Points"));
    myPropertiesButton::SetSelected(finishButton, true);
    global->Add(finishButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    cancelButton = new myPropertiesButton(this, kCancel, _("Cancel"));
    global->Add(cancelButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    sectionSizer[1]->Add(BuildSegmentSection(), 1, wxEXPAND);
    LayoutSections();
}

// Only builds the controls. The combo box starts with no entries and gets them from
// UpdateToolDisplay, once the panel has a tool with a path.
wxSizer* ToolFTLPanel::BuildSegmentSection()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new myStaticText(this, wxID_ANY, _("Current Segment:")), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    segmentChoice = new wxComboBox(this, kSegmentChoice, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0, nullptr,
                                   wxCB_READONLY, wxDefaultValidator, "comboBox");
    sizer->Add(segmentChoice, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    auto* radios = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP opens a new radio group here, and the curve button created next joins it, so the
    // two exclude each other. Keep this order of creation.
    lineRadio = new mySkinRadioButton(this, kLine, _(" Line"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    curveRadio = new mySkinRadioButton(this, kCurve, _(" Curve"));
    radios->Add(lineRadio, 0, wxBOTTOM, 3);
    radios->Add(curveRadio);
    sizer->Add(radios, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    for (const auto& [id, label] : {std::pair<int, wxString>{kSetToAllSegments, _("Set to All Segments")},
                                    {kSplitSegment, _("Split Segment")},
                                    {kDeleteSegment, _("Delete Segment")}})
        sizer->Add(new myPropertiesButton(this, id, label), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    return sizer;
}

// Gives null both when no tool is attached and when the attached tool is of another type.
ToolFollowLeader* ToolFTLPanel::prv_Tool() const
{
    return dynamic_cast<ToolFollowLeader*>(tool);
}

// The tool owns the path and replaces it in CreateNewPath, so fetch the pointer for each use and
// do not store it. A non-null path also proves that prv_Tool() is non-null, which
// UpdateToolDisplay and OnComboSegment rely on.
Bezier* ToolFTLPanel::prv_Path() const
{
    ToolFollowLeader* owner = prv_Tool();
    return owner != nullptr ? owner->GetLeaderPath() : nullptr;
}

void ToolFTLPanel::RefreshSegmentType()
{
    Bezier* path = prv_Path();
    if (path == nullptr)
        return;
    const int type = path->GetSegmentType(currentSegment);
    // The control ids kCurve and kLine double as the path's segment type values. Any other value
    // leaves both radio buttons as they were.
    if (type != kCurve && type != kLine)
        return;
    curveRadio->SetValue(type == kCurve);
    lineRadio->SetValue(type == kLine);
}

void ToolFTLPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    ToolFollowLeader* owner = prv_Tool();
    Bezier* path = prv_Path();
    // The owner is only dereferenced when a path exists, and a path can only come from an owner.
    if (path == nullptr || owner->IsCreationMode())
    {
        // Both sections go off first and the usable buttons are switched on after that; the other
        // way round they would be switched off again.
        EnableSection(0, false);
        EnableSection(1, false);
        // A path of one node holds just the leader's start, so finishing needs at least one point
        // set by the user.
        if (path != nullptr)
            finishButton->Enable(path->GetNodeCount() > 1);
        reverseButton->Enable(true);
        Refresh(false);
        return;
    }
    EnableSection(0, true);
    EnableSection(1, true);
    segmentChoice->Clear();
    // A path of n nodes has n - 1 segments. Four nodes give the labels 1, 2 and 3 at the indexes
    // 0, 1 and 2, so a label is one more than the segment index used in the calls.
    for (int i = 1; i < path->GetNodeCount(); ++i)
        segmentChoice->Append(wxString::Format("%d", i));
    currentSegment = path->GetCurrentSegment();
    segmentChoice->SetSelection(currentSegment);
    RefreshSegmentType();
    autoAdjust->SetValue(path->GetAutoAdjust());
    Refresh(false);
    Update();
}

// The performers are updated before the view is redrawn, so the redraw shows their new paths. The
// panel comes last and reads the current segment back from the path, since an edit may have
// changed the number of segments.
void ToolFTLPanel::prv_AfterEdit(bool apply)
{
    if (apply)
        if (ToolFollowLeader* owner = prv_Tool())
            owner->SetPathToPerformers();
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}

void ToolFTLPanel::OnButtonFinishSettingPoints(wxCommandEvent&)
{
    ToolFollowLeader* owner = prv_Tool();
    if (owner == nullptr)
        return;
    if (owner->IsCreationMode())
    {
        // From here on the button accepts the path instead of ending the drawing. The label
        // changes only at this point, when creation mode is about to end.
        finishButton->SetLabel(_("Accept Path"));
        owner->FinishSettingPoints();
    }
    else
        owner->AcceptPath();
}

void ToolFTLPanel::OnButtonCancel(wxCommandEvent&)
{
    // Nothing is undone here. The tool still holds its pending record, and its destructor puts the
    // performers back when the tool closes.
    ToolSingleton::PostCommandToFrame(0);
}

void ToolFTLPanel::OnButtonReverseStartPos(wxCommandEvent&)
{
    if (ToolFollowLeader* owner = prv_Tool())
        owner->ReverseStartPos();
}

void ToolFTLPanel::OnCheckAutoAdjust(wxCommandEvent&)
{
    if (Bezier* path = prv_Path())
    {
        path->SetAutoAdjust(autoAdjust->GetValue());
        if (ToolFollowLeader* owner = prv_Tool())
            owner->SetPathToPerformers();
    }
}

void ToolFTLPanel::OnComboSegment(wxCommandEvent& event)
{
    // The selection index is zero-based and so is already the segment index, not the number shown
    // in the list.
    currentSegment = event.GetSelection();
    if (Bezier* path = prv_Path())
    {
        path->SetCurrentSegment(currentSegment);
        prv_Tool()->SetPathToPerformers();
        GetWindowServices().RefreshDrillView();
    }
    RefreshSegmentType();
}

void ToolFTLPanel::OnRadioLine(wxCommandEvent&)
{
    if (Bezier* path = prv_Path())
    {
        path->SetSegmentTypeAfter(kLine, currentSegment);
        prv_AfterEdit(true);
    }
}

void ToolFTLPanel::OnRadioCurve(wxCommandEvent&)
{
    if (Bezier* path = prv_Path())
    {
        path->SetSegmentTypeAfter(kCurve, currentSegment);
        prv_AfterEdit(true);
    }
}

void ToolFTLPanel::OnButtonSetToAllSegments(wxCommandEvent&)
{
    if (Bezier* path = prv_Path())
    {
        // The current segment's type is read as the argument, before the call overwrites the
        // types.
        path->SetAllSegmentTypes(path->GetSegmentType(currentSegment));
        prv_AfterEdit(true);
    }
}

void ToolFTLPanel::OnButtonSplitSegment(wxCommandEvent&)
{
    if (Bezier* path = prv_Path())
    {
        // A split is the one edit that is not written to the performers at once; the later
        // applications of the path include it.
        path->SplitSegment(currentSegment);
        prv_AfterEdit(false);
    }
}

void ToolFTLPanel::OnButtonDeleteSegment(wxCommandEvent&)
{
    if (Bezier* path = prv_Path())
    {
        // DeleteSegment takes a number one higher than SplitSegment does for the same choice: with
        // "2" selected, the index is 1, a split gets 1 and a deletion gets 2.
        path->DeleteSegment(currentSegment + 1);
        prv_AfterEdit(true);
    }
}
