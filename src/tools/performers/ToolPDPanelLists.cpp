// The performance detail panel's action lists and its equipment, uniform and drum or flag choices.
// The choices keep names, never pointers: a chosen entry is looked up again by its name in the
// lists loaded at that moment, and only names from those lists are written into events.
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/translation.h>

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/CEAnimation.h"
#include "ensemble/CEEquipmentChange.h"
#include "ensemble/CEEquipmentTexture.h"
#include "ensemble/CEInstrumentPose.h"
#include "ensemble/CEUniformChange.h"
#include "ensemble/EventState.h"
#include "ensemble/PerformanceEventWriter.h"
#include "foundation/WindowServices.h"
#include "models/DrumSet.h"
#include "models/DrumSetSingleton.h"
#include "models/Flag.h"
#include "models/FlagSingleton.h"
#include "models/ModelAnimation.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/ModelPart.h"
#include "models/Uniform.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "widgets/myStaticText.h"
#include "tools/performers/AnimationInfo.h"
#include "tools/performers/ToolPDPanel.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace toolpdpanellists_detail
{
// The model name decides what the panel offers: kJames gets three fixed poses and the drum sets,
// kSally the animations of the equipment held and the flags. Other models get neither.
const wxString kJames = wxS("James");
const wxString kSally = wxS("Sally");

// Gives null when there is no Gui or no model control yet, so callers need only one test before
// they use the group.
ModelGroup* GroupOfModel(const wxString& model)
{
    Gui* gui = GetGui();
    ModelControl* control = gui != nullptr ? gui->GetModelControl() : nullptr;
    return control != nullptr ? control->GetModelGroup(model) : nullptr;
}

// The event of that type in force for the performer now, or null.
template <class Event> const Event* CurrentEvent(Performer& performer, int type)
{
    // The type number and the Event class must belong together; a mismatch gives null, just like a
    // missing event.
    return dynamic_cast<const Event*>(performer.GetCurrentState().GetEvent(type));
}

// Selects the entry showing that text, whatever the case of its letters; none when it is missing.
template <class Control> void SelectText(Control* control, const wxString& text)
{
    // An empty text is not searched for, as it could match an entry without text. wxNOT_FOUND
    // clears the selection. SetSelection sends no command event, so filling a control during a
    // refresh doesn't write to the drill.
    const int found = text.empty() ? wxNOT_FOUND : control->FindString(text, false);
    control->SetSelection(found);
}

// The untranslated name an entry of a choice stands for.
wxString NameOf(const wxChoice* choice, int index)
{
    // GetSelection gives wxNOT_FOUND (-1) when nothing is chosen; that and an index past the end
    // become an empty name.
    if (index < 0 || static_cast<unsigned>(index) >= choice->GetCount())
        return wxString();
    // Only the equipment choice attaches client data, because it shows translated names. The
    // uniform, drum and flag entries show the name itself, so their text is the name.
    if (!choice->HasClientObjectData())
        return choice->GetString(static_cast<unsigned>(index));
    if (const auto* data = dynamic_cast<const wxStringClientData*>(choice->GetClientObject(static_cast<unsigned>(index))))
        return data->GetData();
    return choice->GetString(static_cast<unsigned>(index));
}

// The list owns info from here on and deletes it when the entry goes, for example at Clear().
// Callers pass a new object and must not keep or delete it.
void AppendAction(wxListBox* list, const wxString& text, AnimationInfo* info)
{
    list->Append(text, info);
}
} // namespace toolpdpanellists_detail

using toolpdpanellists_detail::kJames;
using toolpdpanellists_detail::kSally;

std::vector<const ModelAnimation*> ToolPDPanel::OrderLowerAnimations(const std::map<wxString, ModelAnimation>& animations)
{
    // The map is ordered by name already (character by character); "None" goes to the top.
    std::vector<const ModelAnimation*> ordered;
    // With the names "Crab", "None" and "Walk" the result is "None", "Crab", "Walk". Keys are
    // unique, so at most one entry moves to the front. The pointers lead into the given map, which
    // must outlive the result.
    for (const auto& [name, animation] : animations)
    {
        if (name == wxS("None"))
            ordered.insert(ordered.begin(), &animation);
        else
            ordered.push_back(&animation);
    }
    return ordered;
}

// The common end of the action, equipment, uniform and texture handlers. With sameModel the event
// is written with the SameModel reach, for choices that were offered for the first performer's
// model. The write comes before the refresh, which reads the state back from the drill.
void ToolPDPanel::prv_WriteAndRefresh(const CountEvent& event, bool sameModel)
{
    PerformanceEventWriter::WriteToSelection(event,
                                             sameModel ? PerformanceEventWriter::Reach::SameModel
                                                       : PerformanceEventWriter::Reach::AllPerformers,
                                             PerformanceEventWriter::Delay::Placement);
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

// ---- Actions ----

void ToolPDPanel::PopulateUpperActionListBox()
{
    // Clear() drops the selection, so its text is kept here and looked up again once the list is
    // filled. If the new list lacks that entry, nothing is selected. Without a performer the list
    // stays empty.
    const wxString selected = upperList->GetStringSelection();
    upperList->Clear();
    std::shared_ptr<Performer> first = prv_FirstPerformer();
    if (!first)
        return;
    const wxString model = first->GetModelName();
    if (model == kJames)
    {
        // These three poses are told apart by their pose type alone, so the animation name stays
        // empty. Entries for kSally do the reverse: all have kPoseOther and are told apart by
        // name.
        toolpdpanellists_detail::AppendAction(upperList, _("Attention"),
                                              new AnimationInfo(CEInstrumentPose::kPoseAttention, wxString(), true, 0.5f));
        toolpdpanellists_detail::AppendAction(upperList, _("Playing"),
                                              new AnimationInfo(CEInstrumentPose::kPosePlaying, wxString(), true, 0.5f));
        toolpdpanellists_detail::AppendAction(upperList, _("Pop"),
                                              new AnimationInfo(CEInstrumentPose::kPosePop, wxString(), true, 0.5f));
    }
    else if (model == kSally)
    {
        // The actions depend on the equipment held now: the event in force gives an id, the Gui
        // turns it into a name, and the model's part of that name holds the animations. If any
        // link is missing, the list stays empty.
        ModelGroup* group = toolpdpanellists_detail::GroupOfModel(model);
        const auto* equipment =
            toolpdpanellists_detail::CurrentEvent<CEEquipmentChange>(*first, CountEvent::kEquipmentChange);
        Gui* gui = GetGui();
        const wxString name = equipment != nullptr && gui != nullptr
                                  ? gui->GetEquipmentTextureName(equipment->GetEquipment())
                                  : wxString();
        ModelPart* entry = group != nullptr && !name.empty() ? group->GetPartByName(name) : nullptr;
        // Only a part whose accessory kind is "Equip" offers actions; another part that happens to
        // have the name adds none.
        if (entry != nullptr && entry->Accessory == wxS("Equip"))
            for (const ModelAnimation& animation : entry->animations)
                toolpdpanellists_detail::AppendAction(
                    upperList, wxGetTranslation(animation.NAME),
                    new AnimationInfo(CEInstrumentPose::kPoseOther, animation.NAME, animation.repeat, 0.5f));
    }
    toolpdpanellists_detail::SelectText(upperList, selected);
}

void ToolPDPanel::PopulateLowerActionListBox()
{
    const wxString selected = lowerList->GetStringSelection();
    lowerList->Clear();
    std::shared_ptr<Performer> first = prv_FirstPerformer();
    if (!first)
        return;
    const wxString model = first->GetModelName();
    // Unlike the upper list, this one needs no particular model, only a model group. Without one
    // the error is logged and the list stays empty.
    ModelGroup* group = toolpdpanellists_detail::GroupOfModel(model);
    if (group == nullptr)
    {
        ZLOG_ERROR("ToolPDPanel::PopulateLowerActionListBox",
                   "ToolPDPanel::PopulateLowerActionListBox ModelGroup %s does not exist", model);
        return;
    }
    // The list shows the translated name while AnimationInfo keeps the original NAME, so what is
    // written to the drill does not depend on the interface language.
    for (const ModelAnimation* animation : OrderLowerAnimations(group->GetLowerBodyAnimations()))
        toolpdpanellists_detail::AppendAction(
            lowerList, wxGetTranslation(animation->NAME),
            new AnimationInfo(CEInstrumentPose::kPoseOther, animation->NAME, animation->repeat, animation->fadeIn));
    toolpdpanellists_detail::SelectText(lowerList, selected);
}

void ToolPDPanel::OnListUpperDoubleClick(wxCommandEvent&)
{
    // A double click and the apply button share one path, so both write the same event.
    ApplyUpperAction();
}

void ToolPDPanel::OnListLowerDoubleClick(wxCommandEvent&)
{
    ApplyLowerAction();
}

void ToolPDPanel::OnButtonApplyUpper(wxCommandEvent&)
{
    ApplyUpperAction();
}

void ToolPDPanel::OnButtonApplyLower(wxCommandEvent&)
{
    ApplyLowerAction();
}

// Turns the chosen entry into a CEInstrumentPose. Nothing is written when no entry is selected or
// the entry carries no AnimationInfo.
void ToolPDPanel::ApplyUpperAction()
{
    const int chosen = upperList->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    const auto* info = dynamic_cast<const AnimationInfo*>(upperList->GetClientObject(static_cast<unsigned>(chosen)));
    if (info == nullptr)
        return;
    // The list is rebuilt by the refresh: the entry's values are copied first.
    const CEInstrumentPose pose(info->poseType, 0.0f, info->animationName, info->propagate);
    // Limited to the same model, since the upper list was filled for the first performer's model.
    prv_WriteAndRefresh(pose, true);
}

void ToolPDPanel::ApplyLowerAction()
{
    const int chosen = lowerList->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    const auto* info = dynamic_cast<const AnimationInfo*>(lowerList->GetClientObject(static_cast<unsigned>(chosen)));
    if (info == nullptr)
        return;
    // The event takes the fade-in from the entry, which PopulateLowerActionListBox filled from the
    // animation itself; the upper poses pass none on.
    const CEAnimation animation(0.0f, info->animationName, info->fadeIn, info->propagate);
    // Lower-body actions use the AllPerformers reach, unlike the poses, so the event isn't held to
    // the first performer's model.
    prv_WriteAndRefresh(animation, false);
}

// ---- Equipment ----

void ToolPDPanel::PopulateEquipment()
{
    // Clear() also deletes the wxStringClientData objects of the old entries, which the choice
    // owns. It runs before the tests, so the choice is empty without a performer or a Gui.
    equipmentChoice->Clear();
    std::shared_ptr<Performer> first = prv_FirstPerformer();
    Gui* gui = GetGui();
    if (!first || gui == nullptr)
        return;
    for (EquipmentTexture* entry : gui->GetEquipmentTexturesForModel(first->GetModelName()))
        equipmentChoice->Append(wxGetTranslation(entry->GetName()), new wxStringClientData(entry->GetName()));
    // The event holds an id. It is turned into a name and then translated, because SelectText
    // compares with the text shown and not with the attached name.
    const auto* equipment = toolpdpanellists_detail::CurrentEvent<CEEquipmentChange>(*first, CountEvent::kEquipmentChange);
    if (equipment != nullptr)
        toolpdpanellists_detail::SelectText(equipmentChoice,
                                            wxGetTranslation(gui->GetEquipmentTextureName(equipment->GetEquipment())));
}

void ToolPDPanel::OnChoiceEquipment(wxCommandEvent&)
{
    std::shared_ptr<Performer> first = prv_FirstPerformer();
    if (!first)
    {
        ZLOG_ERROR("ToolPDPanel::OnChoiceEquipment", "ToolPDPanel::OnChoiceEquipment: No selection.");
        return;
    }
    // This is the untranslated name from the client data, so it can be compared directly with
    // GetName() below.
    const wxString name = toolpdpanellists_detail::NameOf(equipmentChoice, equipmentChoice->GetSelection());
    EquipmentTexture* entry = nullptr;
    if (Gui* gui = GetGui())
        for (EquipmentTexture* candidate : gui->GetEquipmentTexturesForModel(first->GetModelName()))
            if (candidate->GetName() == name)
            {
                entry = candidate;
                break;
            }
    // Reached with an entry of null when nothing is chosen, when there is no Gui, or when the
    // model's equipment no longer has that name. The drill is then left as it is.
    if (entry == nullptr)
    {
        ZLOG_WARNING("ToolPDPanel::OnChoiceEquipment", "ToolPDPanel::OnChoiceEquipment: no equipment named %s", name);
        return;
    }
    // Equipment is written by id, unlike uniforms and textures, which are written by name.
    prv_WriteAndRefresh(CEEquipmentChange(entry->GetId()), true);
}

// ---- Uniforms ----

void ToolPDPanel::PopulateUniforms()
{
    uniformChoice->Clear();
    std::shared_ptr<Performer> first = prv_FirstPerformer();
    if (!first)
        return;
    // GetEquipmentList yields Uniform objects, despite its name. Null entries are passed over, so
    // positions in the choice need not match positions in that list.
    if (ModelGroup* group = toolpdpanellists_detail::GroupOfModel(first->GetModelName()))
        for (const Uniform* profile : group->GetEquipmentList())
            if (profile != nullptr)
                uniformChoice->Append(profile->GetName());
    // The event keeps the name as UTF-8 in a std::string, so it is converted back before the
    // search; OnChoiceUniform makes the opposite conversion when it writes.
    if (const auto* uniform = toolpdpanellists_detail::CurrentEvent<CEUniformChange>(*first, CountEvent::kUniformChange))
        toolpdpanellists_detail::SelectText(uniformChoice, wxString::FromUTF8(uniform->GetUniform()));
}

void ToolPDPanel::OnChoiceUniform(wxCommandEvent&)
{
    std::shared_ptr<Performer> first = prv_FirstPerformer();
    if (!first)
        return;
    const wxString name = toolpdpanellists_detail::NameOf(uniformChoice, uniformChoice->GetSelection());
    ModelGroup* group = toolpdpanellists_detail::GroupOfModel(first->GetModelName());
    Uniform* uniform = group != nullptr && !name.empty() ? group->GetUniformByName(name) : nullptr;
    // An empty choice, a missing model group and an unknown name all end in this one message, and
    // nothing is written.
    if (uniform == nullptr)
    {
        PromptService::Instance().ShowMessage(_("The Uniform you have selected could not be found"), _("Tremolan"), wxOK);
        return;
    }
    // The event and its undo record carry one name: the uniform's own.
    prv_WriteAndRefresh(CEUniformChange(std::string(uniform->GetName().ToUTF8())), true);
}

// ---- Drum sets and flags ----

void ToolPDPanel::PopulateEquipmentTextures()
{
    // Emptied here as well as in the two helpers, because a model other than kJames or kSally
    // reaches neither of them. For such a model the label keeps its last text.
    textureChoice->Clear();
    std::shared_ptr<Performer> first = prv_FirstPerformer();
    if (!first)
        return;
    // Without a texture event in force the name stays empty, and SelectText then leaves the choice
    // without a selection.
    const auto* texture = toolpdpanellists_detail::CurrentEvent<CEEquipmentTexture>(*first, CountEvent::kEquipmentTexture);
    const wxString current = texture != nullptr ? texture->GetName() : wxString();
    const wxString model = first->GetModelName();
    if (model == kJames)
        PopulateEquipmentTexturesDrumSets(current);
    else if (model == kSally)
        PopulateEquipmentTexturesFlags(current);
}

void ToolPDPanel::PopulateEquipmentTexturesDrumSets(const wxString& select)
{
    textureChoice->Clear();
    textureLabel->SetLabel(_("Change Drum:"));
    DrumSetSingleton* drums = DrumSetSingleton::GetInstance();
    // The pointer is tested in the loop condition, so a missing singleton just gives an empty
    // choice.
    for (int i = 0; drums != nullptr && i < drums->GetCount(); ++i)
    {
        // A missing profile is logged and skipped, which shifts the later entries: if profile 1 of
        // 3 is missing, profile 2 becomes entry 1. An entry's index therefore can't serve as a
        // profile index, and the handler looks up the name.
        if (DrumSet* drumSet = drums->GetDrumSetProfile(i))
            textureChoice->Append(drumSet->GetName());
        else
            ZLOG_WARNING("ToolPDPanel::PopulateEquipmentTexturesDrumSets",
                         "ToolPDPanel::PopulateEquipmentTexturesDrumSets drumSetProfile(%i) doesn't exist", i);
    }
    toolpdpanellists_detail::SelectText(textureChoice, select);
}

void ToolPDPanel::PopulateEquipmentTexturesFlags(const wxString& select)
{
    textureChoice->Clear();
    textureLabel->SetLabel(_("Change Flag:"));
    FlagSingleton* flags = FlagSingleton::GetInstance();
    // Missing flags are skipped too, here without a log entry, so the same shift of positions
    // applies.
    for (int i = 0; flags != nullptr && i < flags->GetCount(); ++i)
        if (Flag* flag = flags->GetFlagProfile(i))
            textureChoice->Append(flag->GetName());
    toolpdpanellists_detail::SelectText(textureChoice, select);
}

void ToolPDPanel::OnChoiceEquipmentTexture(wxCommandEvent&)
{
    std::shared_ptr<Performer> first = prv_FirstPerformer();
    if (!first)
    {
        ZLOG_ERROR("ToolPDPanel::OnChoiceEquipmentTexture", "ToolPDPanel::OnChoiceEquipmentTexture: No selection.");
        return;
    }
    // The model is asked again here because it decides which list the name belongs to. Any model
    // but kJames is treated as using flags, the choice being filled for kJames and kSally only.
    const bool drums = first->GetModelName() == kJames;
    const wxString name = toolpdpanellists_detail::NameOf(textureChoice, textureChoice->GetSelection());
    // Only a drum set or flag still listed under that name is written.
    bool listed = false;
    if (drums)
        listed = DrumSetSingleton::GetInstance() != nullptr && DrumSetSingleton::GetInstance()->GetDrumSetProfile(name);
    else
        listed = FlagSingleton::GetInstance() != nullptr && FlagSingleton::GetInstance()->GetFlagProfile(name);
    // An empty name means nothing was chosen; it is turned away whatever the lookup answered.
    if (name.empty() || !listed)
    {
        ZLOG_WARNING("ToolPDPanel::OnChoiceEquipmentTexture", "ToolPDPanel::OnChoiceEquipmentTexture: %s is not listed",
                     name);
        return;
    }
    // The kind is written along with the name, so the event itself tells whether it names a drum
    // set or a flag.
    prv_WriteAndRefresh(CEEquipmentTexture(name, drums ? CEEquipmentTexture::kDrumSet : CEEquipmentTexture::kFlag), true);
}
