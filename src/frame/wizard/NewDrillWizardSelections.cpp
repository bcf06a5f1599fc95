/*
 * Collects the choices for a new drill and turns them into one in a single pass. Sections are
 * edited through the pointers handed out here, and an optional roster comes from LoadEnsemble or
 * SetEnsemble; both have to be in place before Apply. Apply starts a fresh drill on the frame,
 * sets up the canvas, creates the performers section by section, loads the music and then copies
 * the production info into the frame's show. Canvas and performers are reached through the Gui and
 * PerformerListSingleton instances, not through members.
 */
#include "frame/wizard/NewDrillWizardSelections.h"

#include <algorithm>

#include <wx/filename.h>
#include <wx/utils.h>

#include "drill/BullPen.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerMetadataList.h"
#include "drill/ProductionSegment.h"
#include "ensemble/CountEvent.h"
#include "ensemble/PerformerListSingleton.h"
#include "frame/DrillFrame.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"
#include "timeline/DrillMediaCtrl.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace newdrillwizardselections_detail
{
constexpr int kWidthAxis = 16;
constexpr int kDepthAxis = 17;
constexpr int kCanvasColourId = 409;

// The roster's entries for the section: its own list when it was made from the roster, else the
// instrument's list among the musicians, then the guard.
const PerformerMetadataList::Section* RosterList(const PerformerMetadataList& roster, const PerformerSection& section)
{
    const wxString& instrument = section.equipment->GetName();
    if (section.roster == PerformerSection::Roster::Any)
        return roster.GetSection(instrument);
    const auto& lists = roster.GetSections(section.roster == PerformerSection::Roster::Musicians);
    const auto it = lists.find(instrument);
    // Null tells prv_CreatePerformers to fall back on the section's own count.
    return it == lists.end() ? nullptr : &it->second;
}
} // namespace newdrillwizardselections_detail

NewDrillWizardSelections::NewDrillWizardSelections() = default;

NewDrillWizardSelections::~NewDrillWizardSelections() = default;

// The section is owned here, but its address stays the same while the list grows, so the pointer
// holds until the section is removed.
PerformerSection* NewDrillWizardSelections::AddSection()
{
    sections.push_back(std::make_unique<PerformerSection>());
    return sections.back().get();
}

// An index out of range is ignored. Sections behind the removed one move down by one, so indexes
// kept elsewhere no longer fit.
void NewDrillWizardSelections::RemoveSection(int index)
{
    if (index < 0 || index >= GetSectionCount())
        return;
    sections.erase(sections.begin() + index);
}

PerformerSection* NewDrillWizardSelections::GetSection(int index)
{
    if (index < 0 || index >= GetSectionCount())
        return nullptr;
    return sections[static_cast<size_t>(index)].get();
}

std::shared_ptr<PerformerMetadataList> NewDrillWizardSelections::LoadEnsemble()
{
    // A failed load returns null but leaves the earlier roster in force.
    std::shared_ptr<PerformerMetadataList> loaded = frame ? frame->LoadEnsemble() : nullptr;
    if (loaded)
        ensemble = loaded;
    return loaded;
}

void NewDrillWizardSelections::SetEnsemble(std::shared_ptr<PerformerMetadataList> roster)
{
    // A null roster takes the present one away; sections are then sized by their own counts.
    ensemble = std::move(roster);
}

void NewDrillWizardSelections::Apply()
{
    wxBusyCursor busy;
    // Comes before the canvas and the performers, which are meant for the new drill.
    if (frame)
        frame->NewDrill();
    prv_ApplyCanvas();
    prv_CreatePerformers();

    if (ProductionSegment* first = productionInfo.GetSegment(0))
    {
        if (!first->GetMusicPath().empty())
            DrillMediaCtrl::Instance()->Load(first->GetMusicPath());
        // The first segment's writer is given to the rest, from index 1 on. This has to precede
        // the copy into the frame's show below, or the copy would lack it.
        for (int i = 1; i < productionInfo.GetNumberOfSegments(); ++i)
            productionInfo.GetSegment(i)->SetWriter(first->GetWriter());
    }
    if (frame)
    {
        if (ProductionInfo* show = frame->GetProductionInfo())
            *show = productionInfo;
        frame->RefreshDrillView();
        frame->WaitForCameraToSettle();
    }
}

void NewDrillWizardSelections::prv_ApplyCanvas()
{
    using namespace newdrillwizardselections_detail;
    Gui* gui = Gui::GetInstance();
    // A canvas file replaces all the other canvas choices: type, size, grid, floor texture and
    // colour are not looked at.
    if (useCanvasFile)
    {
        gui->LoadField(canvasFilePath);
        return;
    }
    gui->SetFieldType(fieldType, true);
    // Size and line distances are applied for kCustom and the types above it; for lower types the
    // chosen values are left unused.
    if (fieldType >= kCustom)
    {
        gui->SetFieldSize(fieldSize.v[0], fieldSize.v[1]);
        gui->SetGridDistanceBetweenMajorLines(majorLineDistance.v[0], kWidthAxis);
        gui->SetGridDistanceBetweenMajorLines(majorLineDistance.v[1], kDepthAxis);
        if (gridDivisions)
        {
            gui->SerGridDivisionsBetweenMajorLines(gridDivisions->first, kWidthAxis);
            gui->SerGridDivisionsBetweenMajorLines(gridDivisions->second, kDepthAxis);
        }
    }
    // The texture is switched on only after it has loaded, so a bad path leaves that switch alone.
    if (useFloorTexture && gui->LoadFloorTexture(floorTexturePath))
        gui->SetUsingTexture(true);
    // An invalid colour means none was chosen.
    if (canvasColour.IsOk())
        gui->SetCanvasColour(kCanvasColourId, canvasColour);
}

void NewDrillWizardSelections::prv_CreatePerformers()
{
    using namespace newdrillwizardselections_detail;
    Gui* gui = Gui::GetInstance();
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    ModelControl* models = gui->GetModelControl();
    for (const std::unique_ptr<PerformerSection>& section : sections)
    {
        // Name, roster list and label prefix all come from the equipment, so a section without it
        // yields no performers.
        if (section->equipment == nullptr)
            continue;
        PerformerGroup group("section");
        const wxString& instrument = section->equipment->GetName();
        // Counted anew for each section, because an earlier section with the same instrument has
        // already added players.
        int existing = 0;
        {
            std::unique_ptr<Groups> instruments(performers->CreateInstrumentGroups());
            existing = instruments ? instruments->GetGroupSize(zeq::codec::ToNarrow(instrument)) : 0;
        }
        ModelGroup* model = models ? models->GetModelGroup(section->modelName) : nullptr;
        // The uniform is read from disk only if the model lacks it, so sections that share one
        // need not load it again. A failed load is passed over and the performers are still made.
        if (model && !model->IsUniformLoaded(section->uniformName))
        {
            if (Uniform* uniform = model->LoadUniform(wxFileName(section->uniformDirectory, section->uniformFile)))
                model->AddUniform(uniform);
        }

        // A roster list overrules the count, even when it is empty: a count of 8 with a list of 5
        // makes 5 performers, and with an empty list none.
        int size = section->count;
        const PerformerMetadataList::Section* list = ensemble ? RosterList(*ensemble, *section) : nullptr;
        if (list)
            size = static_cast<int>(list->size());
        ZLOG_DEBUG("NewDrillWizardSelections::prv_CreatePerformers",
                   "NDWS::prv_CreatePerformers: perfGroup equipment=%s, size=%d", instrument, section->count);
        if (list && !list->empty())
            ZLOG_DEBUG("NewDrillWizardSelections::prv_CreatePerformers",
                       "NDWS::prv_CreatePerformers: metadata instrument=%s, size=%d", list->front().instrument,
                       static_cast<int>(list->size()));

        const int id = section->equipment->GetId();
        const wxString prefix = PerformerListSingleton::GetLabelPrefix(id);
        // The numbers go on from the instrument's players, and past every label of the prefix:
        // sections whose instruments share it (the bass drums, the guard's flags and rifles) would
        // otherwise give two performers one label.
        const int first = std::max(existing + 1, performers->GetNextLabelNumber(prefix));
        // With 4 players of the instrument and 7 as the prefix's next free number, first is max(5,
        // 7) = 7, and three new performers get 7, 8 and 9. A performer that could not be created
        // leaves its number unused.
        for (int j = 0; j < size; ++j)
        {
            std::shared_ptr<Performer> performer = performers->CreatePerformer(0.0f, 0.0f, section->modelName);
            if (!performer)
                continue;
            group.AddMember(performer);
            if (model)
                model->SetUniformByName(performer->GetModelInstance(), section->uniformName);
            performer->SetBaseUniform(section->uniformName);
            if (list)
            {
                // The index is in range because size was taken from this list. A performer from
                // the roster skips the instrument, equipment, label and event defaults below.
                performer->SetFromMetadata((*list)[static_cast<size_t>(j)]);
                continue;
            }
            performer->SetInstrument(instrument);
            gui->SetModelEquipment(section->modelName, performer->GetModelInstance(), id);
            performer->SetTag(zeq::codec::ToNarrow(prefix + wxString::Format("%d", first + j)));
            performer->SetDefaultEventValue(CountEvent::kMarchingTechnique);
            performer->SetDefaultEventValue(CountEvent::kAngleLowerBody);
        }
        // The group stays empty when the size was 0 or no performer could be created; it is then
        // not put into the bull pen.
        if (group.GetSize() > 0)
            if (std::shared_ptr<BullPen> bullPen = gui->GetBullPen())
                bullPen->InsertGroup(&group);
    }
}
