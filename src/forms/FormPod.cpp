/*
 * Keeps forms as members of one shared object group and passes each whole-set operation on to them
 * one by one. The group is the only state: counting, lookup, adding, removing and clearing go
 * straight to it, while moves, flips, drags, extents and saving go through prv_ForEach, which
 * visits just the members that are forms. Copying and loading first clear the pod, then add clones
 * or forms read from the archive.
 */
#include "platform/Archive.h"

#include "forms/FormPod.h"

#include "drill/ObjectGroup.h"
#include "forms/Form.h"
#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "foundation/BoundingExtents.h"
#include "platform/ArchiveKit.h"
#include "platform/Log.h"

namespace
{
// More forms than any subset holds: a larger count read from a file is damage.
constexpr int kFormPodMaxForms = 100000;
} // namespace

FormPod::FormPod() : group(std::make_shared<ObjectGroup>("FORMS", false, true, false)) {}

FormPod::~FormPod() = default;

int FormPod::GetFormCount() const
{
    return group->GetSize();
}

std::shared_ptr<Form> FormPod::GetForm(int i) const
{
    if (i < 0 || i >= group->GetSize())
        return nullptr;
    return std::dynamic_pointer_cast<Form>(group->GetMemberAt(i));
}

bool FormPod::AddForm(std::shared_ptr<Form> form)
{
    return group->AddMember(std::move(form));
}

void FormPod::RemoveForm(std::string name)
{
    group->RemoveMemberByName(name);
}

void FormPod::Clear()
{
    group->Clear();
}

void FormPod::prv_ForEach(const std::function<void(Form&)>& f) const
{
    // The size is read again at each step, so f may change a form but must not add or remove
    // members: a removal could make the loop pass over one.
    for (int i = 0; i < group->GetSize(); ++i)
    {
        if (std::shared_ptr<Form> form = GetForm(i))
            f(*form);
    }
}

std::shared_ptr<Form> FormPod::CloneForm(const std::shared_ptr<Form>& form)
{
    return form ? form->Clone() : nullptr;
}

void FormPod::CopyFrom(const FormPod& other)
{
    // Clear runs before the copying, so a pod copied onto itself would lose its forms without this
    // test.
    if (&other == this)
        return;
    Clear();
    for (int i = 0; i < other.GetFormCount(); ++i)
    {
        if (std::shared_ptr<Form> copy = CloneForm(other.GetForm(i)))
            AddForm(copy);
    }
}

FormPod& FormPod::CopyFormsEmpty(const FormPod& other)
{
    if (&other == this)
        return *this;
    Clear();
    for (int i = 0; i < other.GetFormCount(); ++i)
    {
        std::shared_ptr<Form> copy = CloneForm(other.GetForm(i));
        if (!copy)
            continue;
        // Both calls work on the clone before it joins this group.
        copy->Deselect();
        copy->RemoveAllPerformers(false);
        AddForm(copy);
    }
    return *this;
}

void FormPod::MoveForms(const VECTOR2& offset)
{
    prv_ForEach([&offset](Form& form) { form.MoveBy(VECTOR3(offset.v[0], offset.v[1], 0.0f)); });
}

void FormPod::FlipForms(int axis)
{
    // The centre is fixed before the first flip, since each flip can shift the extents. With
    // common extents from 0 to 10 along the axis the centre is 5, so a place at 2 goes to 8 and
    // the set keeps its span.
    BoundingExtents extents(false);
    GetExtents(extents);
    const VECTOR3 centre = extents.GetCentre();
    prv_ForEach([axis, &centre](Form& form) { form.Flip(axis, &centre); });
}

void FormPod::GetExtents(BoundingExtents& out) const
{
    // Nothing is reset here: the forms are added to what the caller passes in.
    prv_ForEach([&out](Form& form) { form.AddToExtents(out); });
}

void FormPod::ExpandForms(const WidgetExpand& box, const VECTOR3& point, int handle)
{
    prv_ForEach([&](Form& form) { form.ApplyExpand(box, point, handle); });
}

void FormPod::ApplyWidgetDrag(const WidgetRotate& widget, const VECTOR3& point, int handle, double angle)
{
    prv_ForEach([&](Form& form) { form.ApplyWidgetDrag(widget, point, handle, angle); });
}

std::optional<std::reference_wrapper<WidgetRotate>> FormPod::GetFirstWidgetRotate()
{
    const int size = group->GetSize();
    std::shared_ptr<Form> form = size == 1 ? GetForm(0) : nullptr;
    if (!form)
    {
        ZLOG_WARNING("FormPod::GetFirstWidgetRotate",
                     "FormPod::GetFirstWidgetRotate - FormGroup size is not 1. FormGroup Size=%i.", size);
        return std::nullopt;
    }
    // The reference does not keep the form alive, so it must not be used after the form leaves the
    // group.
    return std::ref(form->GetRotateWidget());
}

template <class Archive>
void FormPod::save(Archive& ar, const unsigned int) const
{
    int count = 0;
    // Counts the forms visited rather than the group's size, so that the count matches the records
    // written below. A group of three members with one that is not a form writes 2.
    prv_ForEach([&count](Form&) { ++count; });
    ar << count;
    prv_ForEach([&ar](Form& form) { form.SaveThisForm(ar); });
}

template <class Archive>
void FormPod::load(Archive& ar, const unsigned int version)
{
    if (version > 0)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version,
                                                "FormPod");
    // A refused version leaves the held forms alone, but from here on they are gone: a failure at
    // the third record leaves the pod with the two forms already read.
    Clear();
    const int count = zeq::archive::ReadCount(
        ar, kFormPodMaxForms,
        zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::other_exception, "FormPod::Load: form count out of range"));
    for (int i = 0; i < count; ++i)
    {
        std::shared_ptr<Form> form = Form::LoadThisForm(ar);
        // After a record that could not be read the rest of the stream cannot be trusted.
        if (!form)
            throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
                                                    "FormPod::Load: unreadable form");
        AddForm(form);
    }
}

// The template bodies are in this source file, so another archive type needs its own instantiation
// here to link.
template void FormPod::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormPod::load(zeq::archive::IArchive&, const unsigned int);
