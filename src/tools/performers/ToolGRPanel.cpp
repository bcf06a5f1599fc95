/*
 * Shows permanent groups in a tree and the current subset's groups in a list box, and turns a
 * choice in either into the tool's current group, which is also added to the performer selection.
 * The edit section then renames, recolours or splits that current group. Tree items and list rows
 * carry names rather than group pointers, so handlers look a group up again by name and
 * UpdateToolDisplay can rebuild both lists at will. Creating, deleting, renaming and recolouring
 * push undo actions, while a split takes two clicks of one button, with splitMode holding the
 * state between them.
 */
#include "tools/performers/ToolGRPanel.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include <wx/clrpicker.h>
#include <wx/listbox.h>

#include "foundation/ToolModeIds.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "foundation/WindowServices.h"
#include "widgets/ZeqTextCtrl.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "platform/TextCodec.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/ToolSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"
#include "tools/performers/ToolGroups.h"
#include "undo/UACreateGroup.h"
#include "undo/UAChangeGroup.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace toolgrpanel_detail
{
constexpr int kSplitMode = zeq::tool_id::kGroupMode;
using zeq::tool_id::kPerformerMode;

void AddLabel(wxWindow* panel, wxBoxSizer* sizer, const wxString& text)
{
    sizer->Add(new myStaticText(panel, wxID_ANY, text), 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
}

// Leaves the mode alone when there is no tool singleton, which matters because the panel's
// destructor can get here through EndSplitMode.
void SetToolMode(int mode)
{
    if (ToolSingleton* tools = ToolSingleton::Existing())
        tools->SetToolMode(mode);
}

wxString TagOf(const std::shared_ptr<Performer>& performer)
{
    return zeq::codec::FromNarrow(performer->GetTag());
}

// A null group just leaves the list empty. Null performers are skipped, so a row number need not
// equal the performer's index in the group.
void FillTags(wxListBox* list, const Group* group)
{
    list->Clear();
    if (!group)
        return;
    wxArrayString tags;
    for (int i = 0; i < group->GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
            tags.Add(TagOf(performer));
    if (!tags.empty())
        list->Append(tags);
}

void ShowMessage(wxWindow* parent, const wxString& text)
{
    PromptService::Instance().ShowMessage(text, _("Tremolan"), wxOK | wxICON_EXCLAMATION | wxCENTRE, parent);
}
} // namespace toolgrpanel_detail

// The tree and the set list each have a delete button with the id kDelete, so both arrive at
// OnButtonDeleteGroup, which tells them apart by what is selected.
wxBEGIN_EVENT_TABLE(ToolGRPanel, ToolPanel)
    EVT_BUTTON(ToolGRPanel::kCreate, ToolGRPanel::OnButtonCreateGroup)
    EVT_BUTTON(ToolGRPanel::kDelete, ToolGRPanel::OnButtonDeleteGroup)
    EVT_BUTTON(ToolGRPanel::kSelectPermanent, ToolGRPanel::OnButtonSelectGroupPermanent)
    EVT_BUTTON(ToolGRPanel::kSelectSet, ToolGRPanel::OnButtonSelectGroupSet)
    EVT_BUTTON(ToolGRPanel::kSplit, ToolGRPanel::OnButtonSplitGroup)
    EVT_BUTTON(ToolGRPanel::kChangeName, ToolGRPanel::OnButtonChangeGroupName)
    EVT_TREE_SEL_CHANGED(ToolGRPanel::kTree, ToolGRPanel::OnTreeSelChanged)
wxEND_EVENT_TABLE()

ToolGRPanel::ToolGRPanel(wxWindow* parent) : ToolPanelOf(parent, false, true), sets(DrillSetListSingleton::Instance())
{
    zeq::tools::DisableWhilePlaying(*this);
    using toolgrpanel_detail::AddLabel;
    CreateSection0(_("Select"));
    CreateSection1(_("Create"));
    CreateSection2(_("Edit"));
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    const int noTop = wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM;

    wxBoxSizer* select = sectionSizer[0];
    AddLabel(this, select, _("Permanent Groups:"));
    groupTree = new wxTreeCtrl(this, kTree, wxDefaultPosition, wxSize(112, 200),
                               wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    select->Add(groupTree, 0, centred, 5);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    staticCheck = new mySkinCheckBox(this, wxID_ANY, _("Show Static Groups"));
    userCheck = new mySkinCheckBox(this, wxID_ANY, _("Show User Groups"));
    staticCheck->SetValue(true);
    userCheck->SetValue(true);
    checks->Add(staticCheck, 0, wxALL, 5);
    checks->Add(userCheck, 0, wxALL, 5);
    select->Add(checks, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    treeSelectButton = new myPropertiesButton(this, kSelectPermanent, _("Select Group"));
    treeDeleteButton = new myPropertiesButton(this, kDelete, _("Delete Group"));
    // Stays off until OnTreeSelChanged sees a user group selected; the branches and the instrument
    // leaves cannot be deleted.
    treeDeleteButton->Enable(false);
    select->Add(treeSelectButton, 0, centred, 5);
    select->Add(treeDeleteButton, 0, noTop, 5);
    AddLabel(this, select, _("Current Set Groups:"));
    setList = new wxListBox(this, kSetList, wxDefaultPosition, wxSize(112, 120), 0, nullptr, wxLB_SINGLE);
    select->Add(setList, 0, centred, 5);
    setSelectButton = new myPropertiesButton(this, kSelectSet, _("Select Group"));
    setDeleteButton = new myPropertiesButton(this, kDelete, _("Delete Group"));
    select->Add(setSelectButton, 0, centred, 5);
    select->Add(setDeleteButton, 0, noTop, 5);

    wxBoxSizer* create = sectionSizer[1];
    AddLabel(this, create, _("Current Selection:"));
    selectionList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(112, 120));
    create->Add(selectionList, 0, centred, 5);
    AddLabel(this, create, _("Name of New Group:"));
    newNameField = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(112, 20));
    create->Add(newNameField, 0, centred, 5);
    AddLabel(this, create, _("Group Type:"));
    auto* radios = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP starts a new radio group here, and the next button joins it by not having the
    // flag, so exactly one of the two types is chosen.
    permanentChoice = new mySkinRadioButton(this, kPermanent, _("Permanent"), wxDefaultPosition, wxDefaultSize,
                                            wxRB_GROUP);
    setSpecificChoice = new mySkinRadioButton(this, kSetSpecific, _("Set Specific"));
    permanentChoice->SetValue(true);
    radios->Add(permanentChoice, 0, wxALL, 5);
    radios->Add(setSpecificChoice, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    create->Add(radios, 0, wxALIGN_CENTER_HORIZONTAL);
    createButton = new myPropertiesButton(this, kCreate, _("Create New Group"));
    // An empty name is not acceptable, so the button starts disabled; OnTextNewGroupName enables
    // it once the typed name is usable.
    createButton->Enable(false);
    create->Add(createButton, 0, centred, 5);

    wxBoxSizer* edit = sectionSizer[2];
    AddLabel(this, edit, _("Group Name:"));
    nameField = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(112, 20));
    edit->Add(nameField, 0, centred, 5);
    renameButton = new myPropertiesButton(this, kChangeName, _("Change Group Name"));
    edit->Add(renameButton, 0, noTop, 5);
    AddLabel(this, edit, _("Group Color:"));
    colourPicker = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK);
    edit->Add(colourPicker, 0, centred, 5);
    splitButton = new myPropertiesButton(this, kSplit, _("Split Group"));
    edit->Add(splitButton, 0, centred, 5);
    AddLabel(this, edit, _("Performers in Group:"));
    membersList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(112, 120));
    edit->Add(membersList, 0, centred, 5);

    LayoutSections();
    Layout();
    HideSection1(false);
    HideSection2(false);

    // Bound on the controls themselves rather than in the event table: mouse events do not travel
    // up to the parent window, and several of these controls are created with wxID_ANY and so have
    // no fixed id to list there.
    bound.Bind(newNameField, wxEVT_TEXT, &ToolGRPanel::OnTextNewGroupName, this);
    bound.Bind(staticCheck->GetControl(), wxEVT_CHECKBOX, &ToolGRPanel::OnCheckShowStaticGroups, this);
    bound.Bind(userCheck->GetControl(), wxEVT_CHECKBOX, &ToolGRPanel::OnCheckShowUserGroups, this);
    bound.Bind(colourPicker, wxEVT_COLOURPICKER_CHANGED, &ToolGRPanel::OnColourPickerGroup, this);
    bound.Bind(setList, wxEVT_LEFT_UP, &ToolGRPanel::OnListSetGroupsLeftUp, this);
    bound.Bind(setList, wxEVT_LEFT_DCLICK, &ToolGRPanel::OnListSetGroupsDoubleClick, this);
    bound.Bind(groupTree, wxEVT_TREE_ITEM_ACTIVATED, &ToolGRPanel::OnTreeItemActivated, this);
}

// A panel destroyed in the middle of a split must still give the performer mode back; passing
// false drops the pending split without cutting the group.
ToolGRPanel::~ToolGRPanel()
{
    if (splitMode)
        EndSplitMode(false);
}

void ToolGRPanel::UpdateToolDisplay()
{
    selectionList->Clear();
    if (PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false))
        FillSelectionList(selection);
    UpdateGroupLists();
    // The current group belongs to the tool and not to the panel, so it is fetched anew at each
    // refresh; without a tool the panel shows the same state as without a group.
    Group* current = tool ? tool->GetCurrentGroup() : nullptr;
    if (current)
    {
        // A group the tool owns itself is a copy that sits in no list, so renaming, recolouring or
        // splitting it would have nothing to act on.
        EnableSection(2, !tool->IsCurrentGroupOwned());
        // ChangeValue sets the text without sending wxEVT_TEXT, unlike SetValue, so a refresh does
        // not look like typing.
        nameField->ChangeValue(wxString::FromUTF8(current->GetName()));
        const VECTOR4 colour = current->GetColour();
        // Group colours run from 0 to 1 and wxColour takes bytes; the cast cuts the fraction off,
        // so 0.5 gives 127.5 and ends as 127. The group's alpha is not shown.
        colourPicker->SetColour(wxColour(static_cast<unsigned char>(colour.v[0] * 255.0f),
                                         static_cast<unsigned char>(colour.v[1] * 255.0f),
                                         static_cast<unsigned char>(colour.v[2] * 255.0f), 255));
        FillGroupMemberList();
    }
    else
    {
        nameField->ChangeValue(wxEmptyString);
        colourPicker->SetColour(*wxWHITE);
        membersList->Clear();
        EnableSection(2, false);
    }
    myPropertiesButton::SetSelected(splitButton, splitMode);
}

void ToolGRPanel::FillSelectionList(Group* selection)
{
    toolgrpanel_detail::FillTags(selectionList, selection);
}

void ToolGRPanel::FillGroupMemberList()
{
    toolgrpanel_detail::FillTags(membersList, tool ? tool->GetCurrentGroup() : nullptr);
}

// Rebuilds the tree and the set list from scratch, which also drops whatever was selected in them.
// The two checkboxes decide which branches the tree gets.
void ToolGRPanel::UpdateGroupLists()
{
    groupTree->DeleteAllItems();
    // The first argument of the item data is the type: 0 for branches and instrument leaves, 1 for
    // user groups. OnTreeSelChanged and OnButtonDeleteGroup rely on it to decide what may be
    // deleted.
    const wxTreeItemId root = groupTree->AddRoot(_("All"), -1, -1, new GroupTreeItemData(0, "All"));
    if (staticCheck->GetValue())
    {
        std::unique_ptr<Groups> instruments(PerformerListSingleton::Instance()->CreateInstrumentGroups());
        // The names of the instrument groups present in the drill. They filter the catalogue
        // below, so the tree offers only instruments that have a group, not every entry known to
        // Gui.
        std::set<std::string> played;
        for (int i = 0; i < instruments->GetNumberOfGroups(); ++i)
            played.insert(instruments->GetGroupAt(i)->GetName());
        // Keyed by the untranslated root name, while the item shows the translation; the item data
        // keeps the untranslated text too, so lookups by name work in any language.
        std::map<wxString, wxTreeItemId> firstLevel;
        std::set<wxString> secondRootsMet;
        std::set<std::pair<wxString, wxString>> leavesMade;
        wxTreeItemId lastSecond;
        for (EquipmentTexture* entry : Gui::GetInstance()->GetEquipmentTextures())
        {
            if (!entry || played.count(entry->GetName().ToStdString(wxConvUTF8)) == 0)
                continue;
            wxTreeItemId first;
            if (auto found = firstLevel.find(entry->GetRoot1()); found != firstLevel.end())
                first = found->second;
            else
            {
                first = groupTree->AppendItem(root, wxGetTranslation(entry->GetRoot1()), -1, -1,
                                              new GroupTreeItemData(0, entry->GetRoot1().ToStdString(wxConvUTF8)));
                firstLevel[entry->GetRoot1()] = first;
            }
            // A second-level branch is made once per second root, under the first-level item of
            // the entry that brought it up. The leaves that follow attach to the branch made last,
            // so the catalogue's order shapes the tree.
            if (secondRootsMet.insert(entry->GetRoot2()).second)
                lastSecond = groupTree->AppendItem(first, wxGetTranslation(entry->GetRoot2()), -1, -1,
                                                   new GroupTreeItemData(0, entry->GetRoot2().ToStdString(wxConvUTF8)));
            // Several catalogue entries can share a second root and a name; the set lets only the
            // first of them make a leaf.
            if (lastSecond.IsOk() && leavesMade.insert({entry->GetRoot2(), entry->GetName()}).second)
                groupTree->AppendItem(lastSecond, wxGetTranslation(entry->GetName()), -1, -1,
                                      new GroupTreeItemData(0, entry->GetName().ToStdString(wxConvUTF8)));
        }
    }
    if (userCheck->GetValue())
    {
        const wxTreeItemId user = groupTree->AppendItem(root, _("User"), -1, -1, new GroupTreeItemData(0, "User"));
        Groups* named = ToolGroups::NamedGroups();
        for (int i = named->GetNumberOfGroups() - 1; i >= 0; --i)
        {
            const std::string name = named->GetGroupAt(i)->GetName();
            // Groups with these two names live in the same container but are kept out of the tree.
            // IsGroupNameTaken still finds them, so a user cannot take either name while such a
            // group exists.
            if (name == "SELECTION2" || name == "COPY")
                continue;
            groupTree->AppendItem(user, wxString::FromUTF8(name), -1, -1, new GroupTreeItemData(1, name));
        }
    }

    setList->Clear();
    // Without sets there is no subset to read, and the list stays empty.
    if (sets->GetNumberOfSets() == 0)
        return;
    Subset* subset = sets->GetDrillSetAt(-1)->GetSubset(-1);
    if (!subset)
        return;
    // Every row goes in at position 0, so later inserts end up on top. With forms F1, F2 and
    // groups G1, G2 the list reads G1, G2, F2, F1: the backward loop below keeps the groups in
    // their own order and places them above the forms.
    for (const auto& form : subset->GetForms())
        if (form)
            setList->Insert(wxString::FromUTF8(form->GetName()), 0);
    Groups& groups = subset->GetPerformerGroups();
    for (int i = groups.GetNumberOfGroups() - 1; i >= 0; --i)
        setList->Insert(wxString::FromUTF8(groups.GetGroupAt(i)->GetName()), 0);
}

void ToolGRPanel::EnableTreeButtons(bool enableDelete, bool enableSelect)
{
    treeDeleteButton->Enable(enableDelete);
    treeSelectButton->Enable(enableSelect);
    treeDeleteButton->Refresh();
    treeSelectButton->Refresh();
}

void ToolGRPanel::EnableSetButtons(bool enableDelete, bool enableSelect)
{
    setDeleteButton->Enable(enableDelete);
    setSelectButton->Enable(enableSelect);
    setDeleteButton->Refresh();
    setSelectButton->Refresh();
}

void ToolGRPanel::OnTreeSelChanged(wxTreeEvent&)
{
    const wxTreeItemId item = groupTree->GetSelection();
    if (!item.IsOk())
    {
        EnableTreeButtons(false, false);
        return;
    }
    // Only one of the two lists may hold a selection, because the shared delete handler reads the
    // selections to find out which group is meant.
    setList->SetSelection(wxNOT_FOUND);
    EnableSetButtons(false, false);
    auto* data = dynamic_cast<GroupTreeItemData*>(groupTree->GetItemData(item));
    // Any item can be selected as a group, a branch standing for everything below it, but only
    // type 1, a user group, can be deleted.
    EnableTreeButtons(data && data->GetType() == 1, true);
}

void ToolGRPanel::UpdateSetListButtons()
{
    // Read before the tree is touched: unselecting there can run OnTreeSelChanged, which may clear
    // this list's selection. The row is then put back by its text.
    const wxString text = setList->GetStringSelection();
    groupTree->UnselectAll();
    EnableTreeButtons(false, false);
    if (!text.empty())
        setList->SetStringSelection(text);
    if (text.empty())
    {
        EnableSetButtons(false, false);
        return;
    }
    // The list mixes forms with groups; a form can be selected like a group but not deleted here.
    EnableSetButtons(!(tool && tool->IsAForm(text.ToStdString(wxConvUTF8))), true);
}

void ToolGRPanel::OnListSetGroupsLeftUp(wxMouseEvent& event)
{
    // Skipping lets the list box do its own handling of the click as well.
    event.Skip();
    UpdateSetListButtons();
}

void ToolGRPanel::OnListSetGroupsDoubleClick(wxMouseEvent& event)
{
    event.Skip();
    const int hit = setList->HitTest(event.GetPosition());
    // The group is taken from the list's selection below, so the row under the pointer is selected
    // first.
    if (hit != wxNOT_FOUND)
        setList->SetSelection(hit);
    UpdateSetListButtons();
    SelectGroupSetSpecific(setList->GetStringSelection());
}

// Looks in the permanent groups and in those of the current subset, since a group is found by name
// alone. Without a current subset only the permanent groups count.
bool ToolGRPanel::IsGroupNameTaken(const std::string& name)
{
    if (ToolGroups::NamedGroups()->GetGroupByName(name))
        return true;
    Groups* subsetGroups = ToolGroups::CurrentSubsetGroups();
    return subsetGroups && subsetGroups->GetGroupByName(name);
}

void ToolGRPanel::OnTextNewGroupName(wxCommandEvent&)
{
    const std::string name = newNameField->GetValue().ToStdString(wxConvUTF8);
    const bool accept = !name.empty() && !IsGroupNameTaken(name);
    // Runs at each keystroke, so the panel is repainted only when the button's state really flips.
    if (createButton->IsEnabled() != accept)
    {
        createButton->Enable(accept);
        Refresh();
    }
}

// Makes the tree item's group current and then adds it to the performer selection. A leaf is
// looked up by its name; a branch is first merged into one group.
void ToolGRPanel::SelectGroupPermanent(const wxTreeItemId& item)
{
    if (!item.IsOk() || !tool)
        return;
    if (groupTree->ItemHasChildren(item))
    {
        // A branch has no group of its own. The groups of the leaves below it are gathered here
        // and given to the tool as a copy, not as a live group from a list.
        PerformerGroup branch("branch");
        CollectBranchGroups(item, &branch);
        tool->SetGroupCopy(&branch);
    }
    else if (auto* data = dynamic_cast<GroupTreeItemData*>(groupTree->GetItemData(item)))
        tool->SetCurrentGroup(data->GetName(), true);
    if (Group* current = tool->GetCurrentGroup())
        PerformerListSingleton::Instance()->AddGroupToSelection(current, true);
    else
        ZLOG_DEBUG("ToolGRPanel::SelectGroupPermanent", "Trying to set empty Group!");
    GetWindowServices().RefreshDrillView();
}

// Walks the tree depth first: a branch only recurses into its children, and a leaf merges its
// group into the accumulator, which the whole walk shares. The accumulator therefore has to start
// out empty.
void ToolGRPanel::CollectBranchGroups(const wxTreeItemId& item, PerformerGroup* accumulator)
{
    if (!item.IsOk() || !accumulator || !tool)
        return;
    if (groupTree->ItemHasChildren(item))
    {
        // The cookie holds the position among this item's children, so each level of the recursion
        // needs its own.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = groupTree->GetFirstChild(item, cookie); child.IsOk();
             child = groupTree->GetNextChild(item, cookie))
            CollectBranchGroups(child, accumulator);
        return;
    }
    auto* data = dynamic_cast<GroupTreeItemData*>(groupTree->GetItemData(item));
    if (!data)
        return;
    // The group returned here belongs to this function, and the unique_ptr frees it once it has
    // been merged.
    std::unique_ptr<PerformerGroup> found(tool->GetGroupByName(data->GetName(), true));
    Groups scratch(false);
    // Both groups are added under one name so that Groups does the merging: first what earlier
    // leaves gave, then this leaf. The result is copied back over the accumulator for the next
    // leaf.
    scratch.AddGroupToGroup(accumulator, "TEMP");
    scratch.AddGroupToGroup(found.get(), "TEMP");
    if (Group* merged = scratch.GetGroupByName("TEMP"))
        *accumulator = *merged;
}

void ToolGRPanel::SelectGroupSetSpecific(const wxString& text)
{
    if (text.empty() || !tool)
        return;
    // The second argument says where the name is looked up: false for the current subset's groups
    // and forms, true for the permanent groups.
    tool->SetCurrentGroup(text.ToStdString(wxConvUTF8), false);
    if (Group* current = tool->GetCurrentGroup())
        PerformerListSingleton::Instance()->AddGroupToSelection(current, true);
    GetWindowServices().RefreshDrillView();
}

void ToolGRPanel::OnButtonSelectGroupPermanent(wxCommandEvent&)
{
    SelectGroupPermanent(groupTree->GetSelection());
}

void ToolGRPanel::OnTreeItemActivated(wxTreeEvent& event)
{
    event.Skip();
    SelectGroupPermanent(event.GetItem());
}

void ToolGRPanel::OnButtonSelectGroupSet(wxCommandEvent&)
{
    if (setList->GetSelection() == wxNOT_FOUND)
        return;
    SelectGroupSetSpecific(setList->GetStringSelection());
}

void ToolGRPanel::ShowNameTaken()
{
    toolgrpanel_detail::ShowMessage(this, "A group already existis with that name, please choose another one.");
}

void ToolGRPanel::OnButtonCreateGroup(wxCommandEvent&)
{
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    // The name is checked again here although the button is enabled only for a usable one, because
    // the groups may have changed since the last keystroke.
    const std::string name = newNameField->GetValue().ToStdString(wxConvUTF8);
    if (name.empty())
        toolgrpanel_detail::ShowMessage(this, "You must create a name for this Group");
    else if (IsGroupNameTaken(name))
    {
        ShowNameTaken();
        return;
    }
    else
    {
        const bool permanent = permanentChoice->GetValue();
        // The target is null for a set-specific group when there is no current subset; the
        // condition below tests that before it calls CopyGroup.
        Groups* target = permanent ? ToolGroups::NamedGroups() : ToolGroups::CurrentSubsetGroups();
        // No group is made from an empty selection (nor without a current subset).
        if (!target || !selection || selection->IsEmpty() || !target->CopyGroup(selection, name))
            ZLOG_ERROR("ToolGRPanel::OnButtonCreateGroup",
                       "ToolGRPanel::OnBUttonCreateGroup copying to group %s from selection failed.", name);
        else if (Group* created = target->GetGroupByName(name))
        {
            // Gives each new group a random colour to start with. The remainder lies between 0 and
            // 254, so a channel stays just below 1; a remainder of 51, for example, gives 0.2.
            const float blue = static_cast<float>(std::rand() % 255) / 255.0f;
            const float green = static_cast<float>(std::rand() % 255) / 255.0f;
            const float red = static_cast<float>(std::rand() % 255) / 255.0f;
            created->SetColour(VECTOR4(red, green, blue, 1.0f));
            // The flag tells a creation (true) from a deletion (false, in OnButtonDeleteGroup).
            // The step is added after the colour is set, when the group is complete.
            UndoSingleton::Instance()->AddUndo(new UACreateGroup(target, created, true));
            // The new group becomes the current one, so the edit section works on it at once.
            if (tool)
                tool->SetCurrentGroup(name, permanent);
            // ChangeValue sends no text event, so OnTextNewGroupName does not run and the button
            // has to be disabled by hand.
            newNameField->ChangeValue(wxEmptyString);
            createButton->Enable(false);
        }
    }
    GetWindowServices().RefreshDrillView();
}

void ToolGRPanel::OnButtonDeleteGroup(wxCommandEvent&)
{
    std::string name;
    Groups* list = nullptr;
    const wxTreeItemId item = groupTree->GetSelection();
    // The tree is asked first. A selected branch is no single group, so it falls through to the
    // set list; with no row selected there either, the name stays empty and nothing is deleted.
    if (item.IsOk() && !groupTree->ItemHasChildren(item))
    {
        auto* data = dynamic_cast<GroupTreeItemData*>(groupTree->GetItemData(item));
        // Type 0 items stand for catalogue entries, not for stored groups, so there is nothing to
        // remove.
        if (!data || data->GetType() == 0)
            return;
        name = data->GetName();
        list = ToolGroups::NamedGroups();
    }
    else if (setList->GetSelection() != wxNOT_FOUND)
    {
        name = setList->GetStringSelection().ToStdString(wxConvUTF8);
        // A form is not a group: nothing is recorded for it.
        if (!tool || tool->IsAForm(name))
            return;
        list = ToolGroups::CurrentSubsetGroups();
        int subsetIndex = 0;
        // GetCurrentSet returns the set number and writes the subset's index through the pointer.
        // The subset's undo step is added while the group is still in it.
        const int setNumber = sets->GetCurrentSet(&subsetIndex);
        if (list)
            UndoSingleton::Instance()->AddUndo(
                new UASubsetChange(sets->GetDrillSetAt(-1)->GetSubset(-1), setNumber, subsetIndex));
    }
    if (name.empty() || !list)
        return;
    // The tool lets go of the group before it is deleted, so that its current group does not refer
    // to one that has left the list.
    if (tool)
        if (Group* current = tool->GetCurrentGroup(); current && current->GetName() == name)
            tool->SetCurrentGroup("", true);
    if (Group* group = list->GetGroupByName(name))
    {
        // The action takes the group's pointer, so it is built before DeleteGroup and pushed after
        // it.
        auto* action = new UACreateGroup(list, group, false);
        list->DeleteGroup(name, false);
        UndoSingleton::Instance()->AddUndo(action);
    }
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

void ToolGRPanel::OnButtonChangeGroupName(wxCommandEvent&)
{
    const std::string name = nameField->GetValue().ToStdString(wxConvUTF8);
    Group* group = tool ? tool->GetCurrentGroup() : nullptr;
    Groups* list = tool ? tool->GetCurrentGroupList() : nullptr;
    // An unchanged name ends here without an undo step. The test has to precede IsGroupNameTaken,
    // which would find the group itself and report its own name as taken.
    if (!group || !list || name.empty() || name == group->GetName())
        return;
    // Two groups of one name could not be told apart, in either list.
    if (IsGroupNameTaken(name))
    {
        ShowNameTaken();
        return;
    }
    // The action gets the group while it still has its old name, together with the new one, so it
    // must be built before the rename.
    UndoSingleton::Instance()->AddUndo(new UAChangeGroup(list, group, name));
    tool->RenameCurrentGroup(name);
    UpdateToolDisplay();
}

void ToolGRPanel::OnColourPickerGroup(wxColourPickerEvent& event)
{
    Group* group = tool ? tool->GetCurrentGroup() : nullptr;
    Groups* list = tool ? tool->GetCurrentGroupList() : nullptr;
    if (!group || !list)
    {
        ZLOG_ERROR("ToolGRPanel::OnColourPickerGroup", "ToolGRPanel::OnColourPickerGroup: No group selected");
        return;
    }
    // Built before SetColour, while the group still has its old colour, and pushed once the new
    // colour is in place.
    auto* action = new UAChangeGroup(list, group);
    const wxColour picked = event.GetColour();
    // Bytes go back to the 0 to 1 range, so a red of 51 is stored as 0.2; alpha is fixed at 1.
    group->SetColour(VECTOR4(picked.Red() / 255.0f, picked.Green() / 255.0f, picked.Blue() / 255.0f, 1.0f));
    UndoSingleton::Instance()->AddUndo(action);
    GetWindowServices().RefreshDrillView();
}

// The refresh reads the checkbox again in UpdateGroupLists, so the handler needs no state of its
// own.
void ToolGRPanel::OnCheckShowStaticGroups(wxCommandEvent&)
{
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

void ToolGRPanel::OnCheckShowUserGroups(wxCommandEvent&)
{
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

// Works as a toggle: the first click enters the split mode and waits for split points, the second
// cuts the group at them through EndSplitMode.
void ToolGRPanel::OnButtonSplitGroup(wxCommandEvent&)
{
    if (!tool || !tool->HasCurrentGroup())
        return;
    if (!splitMode)
    {
        // Only a live group is cut; a copy exists nowhere to be replaced.
        if (tool->IsCurrentGroupOwned())
            return;
        toolgrpanel_detail::SetToolMode(toolgrpanel_detail::kSplitMode);
        splitMode = true;
        // Points left from an earlier split would otherwise cut this group too.
        tool->ClearSplitPoints();
        myPropertiesButton::SetSelected(splitButton, true);
        GetWindowServices().RefreshDrillView();
        return;
    }
    EndSplitMode(true);
}

void ToolGRPanel::EndSplitMode(bool splitNow)
{
    // The mode and the flag are reset before any early return, so the panel leaves the split mode
    // even when nothing is cut.
    toolgrpanel_detail::SetToolMode(toolgrpanel_detail::kPerformerMode);
    splitMode = false;
    if (!splitNow || !tool)
        return;
    Group* group = tool->GetCurrentGroup();
    if (group && !tool->IsCurrentGroupOwned())
    {
        // Copied because the group may be deleted below, while its name is still needed for the
        // names of the parts.
        const std::string name = group->GetName();
        Groups* named = ToolGroups::NamedGroups();
        // Only a permanent group is replaced by its parts. A group from another list stays as it
        // is, and its parts are added to the permanent groups beside it.
        const bool wasUserGroup = tool->GetCurrentGroupList() == named;
        // Holding shared pointers keeps the performers available after the group is deleted. Null
        // entries are kept as well, so that positions here still match the indices in the parts.
        std::vector<std::shared_ptr<Performer>> members;
        for (int i = 0; i < group->GetSize(); ++i)
            members.push_back(group->GetPerformerAt(i));
        const auto parts = ToolGroups::SplitParts(static_cast<int>(members.size()), tool->GetSplitPoints());
        // The group goes before its parts are made, so that a part never lands in it.
        if (wasUserGroup)
            named->DeleteGroup(name, false);
        // Parts are numbered from 1. If a group "Brass" of five is cut into the index lists 0, 1,
        // 2 and 3, 4, the result is "Brass-1" with three performers and "Brass-2" with two.
        for (size_t c = 0; c < parts.size(); ++c)
        {
            const std::string partName = name + "-" + std::to_string(c + 1);
            for (int index : parts[c])
                if (members[static_cast<size_t>(index)])
                    named->AddPerformerToGroup(members[static_cast<size_t>(index)], partName);
        }
        // The split pushes no undo action of its own; it only marks the drill as changed.
        UndoSingleton::Instance()->MarkChanged();
    }
    // Nothing stays current after a split, so the next UpdateToolDisplay empties and disables the
    // edit section until a group is chosen again.
    tool->SetCurrentGroup("", true);
    GetWindowServices().RefreshDrillView();
}
