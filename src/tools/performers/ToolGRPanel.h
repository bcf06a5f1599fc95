// The groups panel, the tool pane of the groups tool: the tree of permanent groups (instrument
// groups under the equipment categories, user groups under "User"), the current subset's groups
// and forms, a new group made from the selection, and the name, colour and members of the tool's
// current group, which a live group lets the user rename, recolour and split.
#pragma once

#include <string>

#include <wx/treectrl.h>

#include "tools/ToolPanelIds.h"
#include "tools/ToolPanelOf.h"
#include "widgets/BoundHandlers.h"

class DrillSetListSingleton;
class Group;
class Groups;
class PerformerGroup;
class ToolGroups;
class ZeqTextCtrl;
class mySkinCheckBox;
class mySkinRadioButton;
class myPropertiesButton;
class myStaticText;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;

// The data of every tree item: type 1 for a user group, 0 for everything else, and the name by
// which the item's group is looked up.
class GroupTreeItemData : public wxTreeItemData
{
public:
    GroupTreeItemData(int type, const std::string& name) : type(type), name(name) {}
    int GetType() const { return type; }
    std::string GetName() const { return name; }

private:
    int type;
    std::string name;
};

class ToolGRPanel : public ToolPanelOf<ToolGroups>, public ToolGRPanelIds
{
public:
    explicit ToolGRPanel(wxWindow* parent);
    ~ToolGRPanel() override;

    void UpdateToolDisplay() override;
    void UpdateGroupLists();
    void FillSelectionList(Group* selection);
    void FillGroupMemberList();
    void EnableTreeButtons(bool enableDelete, bool enableSelect);
    void EnableSetButtons(bool enableDelete, bool enableSelect);
    void UpdateSetListButtons();
    void SelectGroupPermanent(const wxTreeItemId& item);
    void SelectGroupSetSpecific(const wxString& text);
    void CollectBranchGroups(const wxTreeItemId& item, PerformerGroup* accumulator);
    bool IsSplitMode() const { return splitMode; }

    // The controls, for the tests.
    wxTreeCtrl* GetTree() const { return groupTree; }
    wxListBox* GetSetList() const { return setList; }
    wxListBox* GetSelectionList() const { return selectionList; }
    wxListBox* GetMembersList() const { return membersList; }
    ZeqTextCtrl* GetNewNameField() const { return newNameField; }
    ZeqTextCtrl* GetNameField() const { return nameField; }
    wxColourPickerCtrl* GetColourPicker() const { return colourPicker; }
    myPropertiesButton* GetCreateButton() const { return createButton; }
    myPropertiesButton* GetTreeDeleteButton() const { return treeDeleteButton; }
    myPropertiesButton* GetSetDeleteButton() const { return setDeleteButton; }
    mySkinCheckBox* GetStaticCheck() const { return staticCheck; }
    mySkinCheckBox* GetUserCheck() const { return userCheck; }
    mySkinRadioButton* GetPermanentChoice() const { return permanentChoice; }

    // Handlers (public so that the tests reach them as the toolkit does).
    void OnButtonCreateGroup(wxCommandEvent& event);
    void OnButtonDeleteGroup(wxCommandEvent& event);
    void OnButtonSelectGroupPermanent(wxCommandEvent& event);
    void OnButtonSelectGroupSet(wxCommandEvent& event);
    void OnButtonSplitGroup(wxCommandEvent& event);
    void OnButtonChangeGroupName(wxCommandEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnTreeItemActivated(wxTreeEvent& event);
    void OnCheckShowStaticGroups(wxCommandEvent& event);
    void OnCheckShowUserGroups(wxCommandEvent& event);
    void OnListSetGroupsLeftUp(wxMouseEvent& event);
    void OnListSetGroupsDoubleClick(wxMouseEvent& event);
    void OnTextNewGroupName(wxCommandEvent& event);
    void OnColourPickerGroup(wxColourPickerEvent& event);

private:
    // A name that a user group or a subset group already has.
    static bool IsGroupNameTaken(const std::string& name);
    void ShowNameTaken();
    void EndSplitMode(bool splitNow);

    bool splitMode = false;
    DrillSetListSingleton* sets;
    wxListBox* selectionList = nullptr;
    ZeqTextCtrl* newNameField = nullptr;
    mySkinRadioButton* permanentChoice = nullptr;
    mySkinRadioButton* setSpecificChoice = nullptr;
    myPropertiesButton* createButton = nullptr;
    wxTreeCtrl* groupTree = nullptr;
    mySkinCheckBox* staticCheck = nullptr;
    mySkinCheckBox* userCheck = nullptr;
    myPropertiesButton* treeSelectButton = nullptr;
    myPropertiesButton* treeDeleteButton = nullptr;
    wxListBox* setList = nullptr;
    myPropertiesButton* setSelectButton = nullptr;
    myPropertiesButton* setDeleteButton = nullptr;
    ZeqTextCtrl* nameField = nullptr;
    myPropertiesButton* renameButton = nullptr;
    myPropertiesButton* splitButton = nullptr;
    wxColourPickerCtrl* colourPicker = nullptr;
    wxListBox* membersList = nullptr;

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
