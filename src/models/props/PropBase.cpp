/*
 * Gives the out-of-line PropBase members bodies that consist only of a not-built-yet macro
 * carrying the member's name; no prop data is read or changed.
 */
#include "models/props/PropBase.h"

#include "platform/NotBuiltYet.h"

bool PropBase::IsMulti() const
{
    NOT_BUILT_YET("PropBase::IsMulti");
}

PropBase* PropBase::Clone() const
{
    NOT_BUILT_YET("PropBase::Clone");
}

void PropBase::Assign(const PropBase&)
{
    NOT_BUILT_YET_VOID("PropBase::Assign");
}

void PropBase::DrawGL(int, bool, const VECTOR3&, float)
{
    NOT_BUILT_YET_VOID("PropBase::DrawGL");
}

void PropBase::DrawDC(wxDC&, bool, bool, float, const wxPoint&)
{
    NOT_BUILT_YET_VOID("PropBase::DrawDC");
}
