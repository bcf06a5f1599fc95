#include "tools/performers/ToolPerformerLabel.h"

#include "platform/NotBuiltYet.h"

ToolPerformerLabel::ToolPerformerLabel() = default;

bool ToolPerformerLabel::HasPerformer() const
{
    NOT_BUILT_YET("ToolPerformerLabel::HasPerformer");
}

void ToolPerformerLabel::SetHeldPerformer(std::shared_ptr<Performer>)
{
    NOT_BUILT_YET_VOID("ToolPerformerLabel::SetHeldPerformer");
}

void ToolPerformerLabel::OnMouseMotion(const VECTOR3&)
{
    NOT_BUILT_YET_VOID("ToolPerformerLabel::OnMouseMotion");
}

void ToolPerformerLabel::OnMouseUp(const VECTOR3&)
{
    NOT_BUILT_YET_VOID("ToolPerformerLabel::OnMouseUp");
}
