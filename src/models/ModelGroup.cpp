#include "models/ModelGroup.h"

#include "platform/NotBuiltYet.h"

void ModelGroup::SetUniformByName(int, const wxString&)
{
    NOT_BUILT_YET_VOID("ModelGroup::SetUniformByName");
}

void ModelGroup::DeleteModelSetInstance(int)
{
    NOT_BUILT_YET_VOID("ModelGroup::DeleteModelSetInstance");
}

Uniform* ModelGroup::GetUniformByFileName(const wxString&)
{
    NOT_BUILT_YET("ModelGroup::GetUniformByFileName");
}

Uniform* ModelGroup::GetUniformByName(const wxString&)
{
    NOT_BUILT_YET("ModelGroup::GetUniformByName");
}
