// The uniform editor's panel: it edits one uniform of a base figure on a preview model, region by
// region, and keeps the editor's private undo history.
#pragma once

#include <wx/string.h>

#include "undo/UniformEditing.h"

class ModelPart;

class ToolUEPanel : public UniformEditing
{
public:
    void AttachAccessory(ModelPart* accessory) override;
    void DetachAccessory(const wxString& type) override;
    ModelPart* FindAttachedAccessory(const wxString& type, int* index = nullptr) override;
    void SetCurrentMaterial(ModelPart* material) override;
    ModelPart* GetCurrentMaterial() override;
    bool LoadTexture(const wxString& folder, const wxString& fileName, ModelPart* material, bool shape) override;
    bool FindTextureFiles(const wxString& name, wxString& folder, wxString& texture, wxString& shape) override;
    // Applies the texture list's entry of that name to the current material, recording the load.
    void SelectTexture(const wxString& name);
};
