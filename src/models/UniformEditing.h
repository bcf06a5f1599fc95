// What the uniform editor's undo records ask of the editor's panel (ToolUEPanel implements it):
// attaching and detaching accessories, the current region material and loading its images. The
// records are accessory and region records of the edited figure (ModelPart: the accessory's name
// and type, the region's colour and colour flag).
#pragma once

#include <wx/string.h>

class ModelPart;

class UniformEditing
{
public:
    virtual ~UniformEditing();

    // Detaches the attached accessory of the record's type, then attaches the record.
    virtual void AttachAccessory(ModelPart* accessory) = 0;
    // Detaches the attached accessory of that type; nothing when none is.
    virtual void DetachAccessory(const wxString& type) = 0;
    // The attached accessory of that type (its index in the attached list when asked), or null.
    virtual ModelPart* FindAttachedAccessory(const wxString& type, int* index = nullptr) = 0;
    virtual void SetCurrentRegion(ModelPart* material) = 0;
    virtual ModelPart* GetCurrentRegion() = 0;
    // Loads the image as the material's texture (shape false) or shape (shape true); false when
    // nothing was loaded.
    virtual bool LoadTexture(const wxString& folder, const wxString& fileName, ModelPart* material, bool shape) = 0;
    // The folder and the texture and shape files of the texture list's entry of that name; false
    // when there is none.
    virtual bool FindTextureFiles(const wxString& name, wxString& folder, wxString& texture, wxString& shape) = 0;
};
