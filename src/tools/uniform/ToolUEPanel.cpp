#include "tools/uniform/ToolUEPanel.h"

#include "platform/NotBuiltYet.h"

void ToolUEPanel::AttachAccessory(ModelPart*)
{
    NOT_BUILT_YET_VOID("ToolUEPanel::AttachAccessory");
}

void ToolUEPanel::DetachAccessory(const wxString&)
{
    NOT_BUILT_YET_VOID("ToolUEPanel::DetachAccessory");
}

ModelPart* ToolUEPanel::FindAttachedAccessory(const wxString&, int*)
{
    NOT_BUILT_YET("ToolUEPanel::FindAttachedAccessory");
}

void ToolUEPanel::SetCurrentMaterial(ModelPart*)
{
    NOT_BUILT_YET_VOID("ToolUEPanel::SetCurrentMaterial");
}

ModelPart* ToolUEPanel::GetCurrentMaterial()
{
    NOT_BUILT_YET("ToolUEPanel::GetCurrentMaterial");
}

bool ToolUEPanel::LoadTexture(const wxString&, const wxString&, ModelPart*, bool)
{
    NOT_BUILT_YET("ToolUEPanel::LoadTexture");
}

bool ToolUEPanel::FindTextureFiles(const wxString&, wxString&, wxString&, wxString&)
{
    NOT_BUILT_YET("ToolUEPanel::FindTextureFiles");
}

void ToolUEPanel::SelectTexture(const wxString&)
{
    NOT_BUILT_YET_VOID("ToolUEPanel::SelectTexture");
}
