/*
 * Ties a spot on the field to a performer through an id string that is looked up in the roster at
 * each use. That lookup also empties the dot when the id finds nobody, so asking for the name
 * doubles as a check. Performers record forms by name, so putting one on or taking one off works
 * with the parent form's name, and the set and subset for a move are parsed out of it. The parent
 * is locked for each such operation, and without it the dot changes alone.
 */
#include "forms/Dot.h"

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "platform/Log.h"

Dot::Dot() = default;

Dot::Dot(std::weak_ptr<Form> parent) : parentForm(std::move(parent)) {}

Dot::Dot(std::weak_ptr<Form> parent, const VECTOR3& v) : parentForm(std::move(parent)), position(new FieldPosition())
{
    SetPositionVector(v);
}

Dot::~Dot()
{
    delete position;
}

Dot& Dot::operator=(const Dot& other)
{
    if (this == &other)
        return *this;
    performerName = other.performerName;
    // Copying the vector rather than the pointer keeps one FieldPosition per dot; with a shared
    // pointer both destructors would delete it.
    SetPositionVector(other.GetPositionVector());
    return *this;
}

VECTOR3 Dot::GetPositionVector() const
{
    return position ? position->GetVector() : VECTOR3();
}

void Dot::SetPositionVector(const VECTOR3& v)
{
    if (!position)
        position = new FieldPosition();
    VECTOR3 copy = v;
    position->SetVector(copy);
}

std::shared_ptr<Performer> Dot::GetPerformer()
{
    if (performerName.empty())
        return nullptr;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    std::shared_ptr<Performer> performer = roster ? roster->GetPerformerByName(performerName) : nullptr;
    // A missing roster ends here too, so the id is dropped then as well.
    if (!performer)
        performerName.clear();
    return performer;
}

std::shared_ptr<Performer> Dot::FindPerformer() const
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    return performerName.empty() || roster == nullptr ? nullptr : roster->FindPerformerByName(performerName);
}

const std::string& Dot::GetPerformerName()
{
    // Called for its side effect: a stale id is cleared first, so an empty result means a free
    // dot.
    GetPerformer();
    return performerName;
}

void Dot::SetPerformer(const std::string& name)
{
    ZLOG_STATUS("Dot::SetPerformer", "Dot::SetPerformer: performerName=%s", name);
    // Without this return the performer would be popped and lose the form before getting it back.
    if (name == performerName)
    {
        ZLOG_WARNING("Dot::SetPerformer", "Dot::SetPerformer: performer is already on this dot");
        return;
    }
    std::string formName;
    std::shared_ptr<Form> form = parentForm.lock();
    if (!form)
        ZLOG_WARNING("Dot::SetPerformer", "Dot::SetPerformer: parentForm doesn't exist");
    else
    {
        formName = form->GetName();
        // The pop works on the old id, so it has to run before the new one is stored.
        PopPerformer(formName);
    }
    performerName = name;
    // An empty name finds nobody and so just empties the dot; an id unknown to the roster is
    // cleared again by the lookup.
    if (std::shared_ptr<Performer> performer = GetPerformer())
    {
        if (!form)
            return;
        ZLOG_STATUS("Dot::SetPerformer", "Dot::SetPerformer: formName = %s", formName);
        performer->SetForm(formName);
        int set = 1;
        int subset = 0;
        Form::ParseFormName(formName, &set, &subset, nullptr);
        ZLOG_STATUS("Dot::SetPerformer", "Dot::SetPerformer: formName from Performer=%s, set=%i, subset=%i",
                    performer->GetFormName(set, subset), set, subset);
    }
}

void Dot::PopPerformer(const std::string& formName)
{
    ZLOG_STATUS("Dot::PopPerformer", "Dot::PopPerformer formName=%s, performerName=%s", formName, performerName);
    std::shared_ptr<Form> form = parentForm.lock();
    if (!form || !form->GetNotifyPerformerOnDelete())
        ZLOG_STATUS("Dot::PopPerformer", "Dot::PopPerformer should not pop");
    else
    {
        ZLOG_STATUS("Dot::PopPerformer", "Dot::PopPerformer popping performer");
        if (std::shared_ptr<Performer> performer = GetPerformer())
            performer->RemoveFormWithName(formName);
    }
    // Both branches end with an empty dot; they differ in whether the performer forgets the form.
    performerName.clear();
}

void Dot::MovePerformer()
{
    std::shared_ptr<Performer> performer = GetPerformer();
    std::shared_ptr<Form> form = parentForm.lock();
    if (!performer || !form)
        return;
    // ParseFormName writes nothing on failure, so an unreadable name means set 1, subset 0.
    int set = 1;
    int subset = 0;
    Form::ParseFormName(form->GetName(), &set, &subset, nullptr);
    performer->SetPositionFromVector(GetPositionVector(), set, subset);
    performer->MoveToSubsetStart(set, subset);
}

void Dot::NotifyPerformerOfForm(const std::string& formName)
{
    if (std::shared_ptr<Performer> performer = GetPerformer())
        performer->SetForm(formName);
}

void Dot::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    object.AddMember("performerId", zeq::json::Value(performerName.c_str(), allocator), allocator);
    if (position)
    {
        zeq::json::Value array;
        position->EmitJsonRapid(array, allocator);
        object.AddMember("position", array, allocator);
    }
}

bool Dot::ImportJsonRapid(const zeq::json::Value& object)
{
    if (!object.IsObject())
        return false;
    // Read before the position is checked, so a false result can still come with a new id.
    zeq::json::ReadBytes(object, "performerId", performerName);
    auto pos = object.FindMember("position");
    if (pos == object.MemberEnd() || !pos->value.IsArray() || pos->value.Size() < 2)
    {
        // Every dot has a spot: a dot read without one stands at the origin.
        if (!position)
            SetPositionVector(VECTOR3());
        return false;
    }
    if (!position)
        position = new FieldPosition();
    position->ImportJsonRapid(pos->value);
    return true;
}
