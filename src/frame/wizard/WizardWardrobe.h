// Step 4 of the new drill wizard: the uniform each ensemble section wears. The left list shows
// the sections of the choices record, the right list the uniform profiles of the selected
// section's figure, with a preview between them; Apply dresses the selected section, Apply To All
// every section of the same figure. Choices go into the record at once.
#pragma once

#include "frame/wizard/myWizardPageSimple.h"

class NewDrillWizardSelections;
class Uniform;
class myPropertiesButton;
class wxListBox;
class wxStaticBitmap;

class WizardWardrobe : public myWizardPageSimple
{
public:
    static constexpr int kApplyId = 0;
    static constexpr int kApplyToAllId = 1;
    static constexpr int kAttireListId = 2;
    static constexpr int kGroupsListId = 3;
    static constexpr int kPreviewWidth = 80;
    static constexpr int kPreviewHeight = 180;

    explicit WizardWardrobe(wxWindow* parent);
    ~WizardWardrobe() override;

    // The preview picture of a profile: its preview file in the profile's directory beside its
    // .uni file; empty when that would lie outside the user's Uniforms folder.
    static wxString PreviewPath(const Uniform& profile);

    void FillGroupList();
    void FillAttireList();
    void UpdateGroupLine(int index);

    wxListBox* GetGroupsList() const { return groupsList; }
    wxListBox* GetAttireList() const { return attireList; }
    wxStaticBitmap* GetPreview() const { return preview; }

    void OnWizardPageChanged(wxWizardEvent& event);
    void OnButtonApply(wxCommandEvent& event);
    void OnButtonApplyToAll(wxCommandEvent& event);
    void OnListBoxAttire(wxCommandEvent& event);
    void OnListBoxGroups(wxCommandEvent& event);

private:
    // The profile of the selected attire line; null when none is selected.
    const Uniform* prv_SelectedProfile() const;
    void prv_ShowPreview(const wxString& path);

    NewDrillWizardSelections* selections = nullptr;
    wxListBox* groupsList = nullptr;
    wxListBox* attireList = nullptr;
    wxStaticBitmap* preview = nullptr;
    myPropertiesButton* applyButton = nullptr;
    myPropertiesButton* applyToAllButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
