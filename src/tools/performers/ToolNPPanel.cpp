/*
 * Creates performers in set 1, either a chosen number of one equipment type or a whole roster from
 * an ensemble file. Both button handlers go to set 1, count 0 before calling AddPerformers or
 * AddEnsemble. Those create through PerformerListSingleton, collect each batch in a temporary
 * group and hand that group to the bull pen as a row. FinishBatch then updates the selection
 * widgets, sets the tool mode and redraws. The two creating functions are static and touch no
 * control, so reading the tree and the spin and marking the document changed is left to the
 * handlers.
 */
#include "tools/performers/ToolNPPanel.h"

#include <algorithm>
#include <memory>

#include <wx/utils.h>

#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerMetadataList.h"
#include "ensemble/CountEvent.h"
#include "ensemble/PerformerListSingleton.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/host/ToolHost.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"
#include "tools/ToolSingleton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "tools/performers/EquipmentTextureData.h"
#include "tools/performers/ToolNewPerformer.h"
#include "undo/UndoSingleton.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace toolnppanel_detail
{
// Equipment ids from this value on get the other model in AddPerformers: 1999 still gives James,
// 2000 gives Sally.
constexpr int kGuardIds = 2000;

// Without a host there is nothing to wait on and the call does nothing.
void SettleCamera()
{
    if (ToolHost* frame = ToolHost::Get())
        frame->WaitForCameraToSettle();
}

// Both callers pass a group on their own stack, so the address is good only during the call.
// Without a bull pen the performers stay created but get no row.
void InsertRow(PerformerGroup& section)
{
    if (std::shared_ptr<BullPen> bullPen = Gui::GetInstance()->GetBullPen())
        bullPen->InsertGroup(&section);
}

// A marker the program does not have becomes the standard one.
void KeepKnownMarker(Performer& performer)
{
    const std::vector<wxString> known = Gui::GetInstance()->GetPerformerMarkerNames();
    // Case is ignored, so a marker that differs from a known name only in case passes and keeps
    // its own spelling.
    for (const wxString& name : known)
        if (name.IsSameAs(performer.GetMarker(), false))
            return;
    performer.SetMarker(wxS("X3.png"));
}
} // namespace toolnppanel_detail

ToolNPPanel::ToolNPPanel(wxWindow* parent) : ToolPanelOf(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    CreateSection0(_("Add Performers"));
    wxBoxSizer* sizer = sectionSizer[0];
    const int labelFlags = wxTOP | wxBOTTOM | wxRIGHT;
    typeLabel = new myStaticText(this, wxID_ANY, _("Performer Type:"));
    sizer->Add(typeLabel, 0, labelFlags, 5);
    typeTree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(132, 170),
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    sizer->Add(typeTree, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    amountLabel = new myStaticText(this, wxID_ANY, _("Amount:"));
    sizer->Add(amountLabel, 0, labelFlags, 5);
    amount = new mySpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(66, 20), wxSP_ARROW_KEYS, 1,
                            100, 1);
    sizer->Add(amount, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    addButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Add"));
    // Stays off until OnTreeSelChanged sees a leaf of the tree selected.
    addButton->Enable(false);
    sizer->Add(addButton, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 5);
    sizer->Add(new myStaticText(this, wxID_ANY, _("Ensemble:") + "\n" + _("(Performer Metadata)")), 0, labelFlags, 5);
    loadButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Load"));
    loadButton->SetToolTip(_("Load existing ensemble data to add to current production."));
    sizer->Add(loadButton, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 5);

    PopulateTypeTree();
    LayoutSections();
    UpdateToolDisplay();
    Layout();
    // Bound last, so selection events raised while the tree is being filled do not reach the
    // handler.
    bound.Bind(typeTree, wxEVT_TREE_SEL_CHANGED, &ToolNPPanel::OnTreeSelChanged, this);
    bound.Bind(addButton, wxEVT_BUTTON, &ToolNPPanel::OnButtonAdd, this);
    bound.Bind(loadButton, wxEVT_BUTTON, &ToolNPPanel::OnButtonEnsembleLoad, this);
}

void ToolNPPanel::UpdateToolDisplay()
{
    Freeze();
    Thaw();
}

void ToolNPPanel::PopulateTypeTree()
{
    EquipmentTextureData::PopulateTree(typeTree, Gui::GetInstance()->GetEquipmentTextures());
}

// Only a leaf can be added. A heading with children, or no selection at all, turns Add off.
void ToolNPPanel::OnTreeSelChanged(wxTreeEvent&)
{
    const wxTreeItemId item = typeTree->GetSelection();
    addButton->Enable(item.IsOk() && !typeTree->ItemHasChildren(item));
    addButton->Refresh();
}

// Common end of both buttons, run even when the batch created nothing. It goes back to set 1,
// count 0 in case the location moved while performers were created.
void ToolNPPanel::FinishBatch()
{
    PerformerListSingleton::Instance()->UpdateSelectionWidgets(true, true);
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
    // Existing can return null; the tool mode is then left as it is.
    if (ToolSingleton* tools = ToolSingleton::Existing())
        tools->SetToolMode(1101);
    GetWindowServices().RefreshDrillView();
}

// Takes the label numbers before the first performer is created, since the new ones would
// otherwise count as existing players. A null entry or an amount below 1 returns 0 before the
// selection is touched.
int ToolNPPanel::AddPerformers(EquipmentTexture* entry, int amount)
{
    if (!entry || amount < 1)
        return 0;
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    const std::string instrument = entry->GetName().ToStdString(wxConvUTF8);
    int existing = 0;
    {
        // The caller owns the groups that CreateInstrumentGroups returns; they are freed at the
        // end of this block, before any new performer is made.
        std::unique_ptr<Groups> instruments(performers->CreateInstrumentGroups());
        existing = instruments->GetGroupSize(instrument);
    }
    const wxString model = entry->GetId() >= toolnppanel_detail::kGuardIds ? wxS("Sally") : wxS("James");
    const wxString prefix = PerformerListSingleton::GetLabelPrefix(entry->GetId());
    // The numbers go on from the instrument's players, and past every label of the prefix, which
    // other instruments share (the bass drums, the guard's equipment).
    const int first = std::max(existing + 1, performers->GetNextLabelNumber(prefix));
    if (PerformerGroup* selection = performers->GetSelection(true))
        selection->Clear();
    PerformerGroup section("section");
    for (int i = 0; i < amount; ++i)
    {
        // The cast drops the fraction, so two or three neighbours share a whole x: i = 0 to 2
        // gives 0, 3 to 5 gives 1, 6 and 7 give 2, and 8 starts 3.
        const float x = static_cast<float>(static_cast<int>(static_cast<float>(i) * 0.375f));
        std::shared_ptr<Performer> performer = performers->CreatePerformer(x, 0.0f, model);
        // A failed creation uses up its number, so the tags can have a gap and the returned size
        // can be smaller than amount.
        if (!performer)
            continue;
        section.AddMember(performer);
        performer->SetTag(zeq::codec::ToNarrow(prefix + wxString::Format("%d", first + i)));
        performer->SetInstrument(entry->GetName());
        performer->SetDefaultEventValue(CountEvent::kMarchingTechnique);
        performer->SetDefaultEventValue(CountEvent::kAngleLowerBody);
    }
    // The new performers are the selection, joined at once.
    performers->SelectPerformers(section.GetMembers());
    toolnppanel_detail::InsertRow(section);
    return section.GetSize();
}

// Each section gets its own temporary group, which becomes one row; the result is the sum of the
// group sizes, so failed creations are not counted.
int ToolNPPanel::AddEnsemble(const PerformerMetadataList& roster)
{
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    int created = 0;
    for (const bool musicians : {true, false})
        for (const auto& [instrument, entries] : roster.GetSections(musicians))
        {
            if (entries.empty())
            {
                ZLOG_WARNING("ToolNPPanel::OnButtonEnsembleLoad",
                             "ToolNPPanel::OnButtonEnsembleLoad: Ensemble group %s has no members; skipping", instrument);
                continue;
            }
            // The first entry decides the model for the whole section. The check above guarantees
            // that there is one, as front() requires.
            const wxString model = entries.front().type == wxS("guard") ? wxS("Sally") : wxS("James");
            PerformerGroup section("section");
            for (const PerformerMetadata& entry : entries)
            {
                std::shared_ptr<Performer> performer = performers->CreatePerformer(0.0f, 0.0f, model);
                if (!performer)
                    continue;
                section.AddMember(performer);
                performer->SetFromMetadata(entry);
                // Has to follow SetFromMetadata, so that the marker checked is the one the
                // performer ends up with.
                toolnppanel_detail::KeepKnownMarker(*performer);
            }
            created += section.GetSize();
            toolnppanel_detail::InsertRow(section);
            toolnppanel_detail::SettleCamera();
        }
    return created;
}

void ToolNPPanel::OnButtonAdd(wxCommandEvent&)
{
    wxBusyCursor busy;
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
    EquipmentTexture* entry = EquipmentTextureData::EntryOf(typeTree, typeTree->GetSelection());
    if (!entry)
    {
        ZLOG_WARNING("ToolNPPanel::OnButtonAdd", "ToolNPPanel::OnButtonAdd tree selection is not Ok.");
        return;
    }
    const int created = AddPerformers(entry, amount->GetValue());
    // A batch that created nothing leaves the document unmarked.
    if (created > 0)
        UndoSingleton::Instance()->MarkChanged();
    toolnppanel_detail::SettleCamera();
    FinishBatch();
    ZLOG_STATUS("ToolNPPanel::OnButtonAdd", "ToolNPPanel::OnButtonAdd - Successfully Created Performers");
}

// A null roster covers both a missing host and a load that gave nothing; either returns before the
// current set is moved.
void ToolNPPanel::OnButtonEnsembleLoad(wxCommandEvent&)
{
    ToolHost* frame = ToolHost::Get();
    std::shared_ptr<PerformerMetadataList> roster = frame ? frame->LoadEnsemble() : nullptr;
    if (!roster)
    {
        ZLOG_ERROR("ToolNPPanel::OnButtonEnsembleLoad", "ToolNPPanel::OnButtonEnsembleLoad: Unable to load ensemble file.");
        return;
    }
    wxBusyCursor busy;
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
    const int created = AddEnsemble(*roster);
    // Runs before the test for an empty result, so location, tool mode and views end the same
    // either way and only the change mark depends on created.
    FinishBatch();
    if (created == 0)
    {
        ZLOG_WARNING("ToolNPPanel::OnButtonEnsembleLoad", "ToolNPPanel::OnButtonEnsembleLoad: no performers created");
        return;
    }
    UndoSingleton::Instance()->MarkChanged();
    ZLOG_STATUS("ToolNPPanel::OnButtonEnsembleLoad", "ToolNPPanel::OnButtonEnsembleLoad: Successfully Created Performers");
}
