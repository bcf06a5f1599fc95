// A set of forms held as one object group, so that an operation can be applied to all of them at
// once: copies with or without their performers, moves, flips about the common centre, turns and
// scalings through the transform handles, and their common extents. A forms file (.frm) is a holder
// written as the root of a text archive.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "platform/ArchiveKit.h"

class BoundingExtents;
class Form;
class ObjectGroup;
class WidgetExpand;
class WidgetRotate;

class FormPod
{
public:
    FormPod();
    FormPod(const FormPod&) = delete;
    FormPod& operator=(const FormPod&) = delete;
    ~FormPod();

    ObjectGroup* GetGroup() const { return group.get(); }
    int GetFormCount() const;
    // Member i; empty for an index out of range or a member that is not a form.
    std::shared_ptr<Form> GetForm(int i) const;
    bool AddForm(std::shared_ptr<Form> form);
    void RemoveForm(std::string name);
    void Clear();

    // Clears this holder and fills it with clones of the other's forms (performers kept on the
    // dots; the clones never release them).
    void CopyFrom(const FormPod& other);
    // The same with deselected clones emptied of performers.
    FormPod& CopyFormsEmpty(const FormPod& other);
    static std::shared_ptr<Form> CloneForm(const std::shared_ptr<Form>& form);

    void MoveForms(const VECTOR2& offset);
    // Mirrors every form about the line through the centre of them all.
    void FlipForms(int axis);
    void GetExtents(BoundingExtents& out) const;
    void ExpandForms(const WidgetExpand& box, const VECTOR3& point, int handle);
    void ApplyWidgetDrag(const WidgetRotate& widget, const VECTOR3& point, int handle, double angle);
    // The rotate handle of the one form held; empty, with a warning, for any other count.
    std::optional<std::reference_wrapper<WidgetRotate>> GetFirstWidgetRotate();

private:
    std::shared_ptr<ObjectGroup> group;

    // Calls f on every form, in member order, skipping empty members.
    void prv_ForEach(const std::function<void(Form&)>& f) const;

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(FormPod, 0)
BOOST_CLASS_TRACKING(FormPod, boost::serialization::track_never)
