#include "forms/Form.h"

#include <sstream>

#include "platform/NotBuiltYet.h"

std::string Form::GetName() const
{
    NOT_BUILT_YET("Form::GetName");
}

void Form::SetName(const std::string&)
{
    NOT_BUILT_YET_VOID("Form::SetName");
}

void Form::EmitJsonRapid(zeq::json::Value&, zeq::json::Allocator&)
{
    NOT_BUILT_YET_VOID("Form::EmitJsonRapid");
}

std::shared_ptr<Form> Form::Clone()
{
    NOT_BUILT_YET("Form::Clone");
}

void Form::SaveThisForm(boost::archive::text_oarchive&, unsigned int)
{
    NOT_BUILT_YET_VOID("Form::SaveThisForm");
}

int Form::GetNumPerformers() const
{
    NOT_BUILT_YET("Form::GetNumPerformers");
}

void Form::RemoveAllPerformers(bool)
{
    NOT_BUILT_YET_VOID("Form::RemoveAllPerformers");
}

std::shared_ptr<Form> Form::LoadThisForm(boost::archive::text_iarchive&, unsigned int)
{
    NOT_BUILT_YET("Form::LoadThisForm");
}

std::shared_ptr<Form> Form::ImportThisFormRapid(const zeq::json::Value&)
{
    NOT_BUILT_YET("Form::ImportThisFormRapid");
}

bool Form::SwapPerformerOnDot(std::shared_ptr<Performer>, std::shared_ptr<Performer>)
{
    NOT_BUILT_YET("Form::SwapPerformerOnDot");
}

void Form::FindInsertRange(VECTOR3&, const VECTOR3&, int)
{
    NOT_BUILT_YET_VOID("Form::FindInsertRange");
}

bool Form::IsSelectingDots() const
{
    NOT_BUILT_YET("Form::IsSelectingDots");
}

void Form::BeginDotSelection()
{
    NOT_BUILT_YET_VOID("Form::BeginDotSelection");
}

void Form::EndDotSelection()
{
    NOT_BUILT_YET_VOID("Form::EndDotSelection");
}

bool Form::ParseFormName(const std::string& name, int* set, int* subset, int* formNumber)
{
    if (name.rfind("Form ", 0) != 0 && name.rfind("BullPen", 0) != 0)
        return false;
    std::istringstream in(name);
    std::string word1, word2, word3;
    int number = 0;
    int setNumber = 0;
    int subsetNumber = 0;
    if (!(in >> word1 >> number >> word2 >> setNumber >> word3 >> subsetNumber))
        return false;
    if (formNumber)
        *formNumber = number;
    if (set)
        *set = setNumber;
    if (subset)
        *subset = subsetNumber;
    return true;
}
