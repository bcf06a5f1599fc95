// One spot of a form on the field, holding at most one performer by id. The dot owns its position;
// its form owns the dot and is reached through a weak pointer.
#pragma once

#include <memory>
#include <string>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/version.hpp>

#include "foundation/FieldPosition.h"
#include "foundation/Json.h"
#include "foundation/VECTOR3.h"
#include "platform/CreatedByArchive.h"

class Form;
class Performer;

class Dot
{
public:
    // For the archive reader: no parent, no position.
    Dot();
    explicit Dot(std::weak_ptr<Form> parent);
    Dot(std::weak_ptr<Form> parent, const VECTOR3& v);
    Dot(const Dot&) = delete;
    // Copies the performer's id and the position's vector; the parent stays.
    Dot& operator=(const Dot& other);
    // Deletes the position; no performer is told.
    ~Dot();

    // The performer on the dot; a dot whose performer is no longer in the roster is emptied.
    std::shared_ptr<Performer> GetPerformer();
    // The performer on the dot without logging a missing one (the name is kept).
    std::shared_ptr<Performer> FindPerformer() const;
    const std::string& GetPerformerName();
    bool HasPerformer() { return GetPerformer() != nullptr; }
    // Puts the performer on the dot: the one there before leaves the form, the new one records it.
    void SetPerformer(const std::string& name);
    // Takes the performer off the dot; it forgets the form only when the form is the live holder.
    void PopPerformer(const std::string& formName);
    // Moves the dot's performer to the dot's position in the form's set and subset.
    void MovePerformer();
    // Changes the id alone, telling nobody.
    void SetPerformerName(const std::string& name) { performerName = name; }
    // The id as stored, without the roster check.
    const std::string& GetStoredPerformerName() const { return performerName; }
    void SetParentForm(const std::shared_ptr<Form>& form) { parentForm = form; }
    std::shared_ptr<Form> GetParentForm() const { return parentForm.lock(); }
    void NotifyPerformerOfForm(const std::string& formName);

    // The position, (0, 0, 0) for a dot without one.
    VECTOR3 GetPositionVector() const;
    void SetPositionVector(const VECTOR3& v);
    bool HasPosition() const { return position != nullptr; }
    FieldPosition* GetPosition() { return position; }

    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const;
    // A dot without a usable "position" is put at (0, 0, 0) and false is returned.
    bool ImportJsonRapid(const zeq::json::Value& object);

private:
    std::string performerName;
    std::weak_ptr<Form> parentForm;
    FieldPosition* position = nullptr;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        ar << performerName;
        const FieldPosition* stored = position;
        ar << stored;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int)
    {
        ar >> performerName;
        FieldPosition* stored = nullptr;
        ar >> stored;
        // A damaged object id can name something that is not a position read for this dot.
        if (stored != nullptr && !CreatedByArchive::Claim(stored))
            throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception, "Dot");
        delete position;
        position = stored ? stored : new FieldPosition();
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(Dot, 0)
ZEQ_ARCHIVE_CREATED_AS(Dot, Dot)
