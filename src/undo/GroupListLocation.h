// Where a group list lives, kept so that an undo action finds the list again when it runs instead
// of holding a pointer that a deleted subset or a new drill may have freed: the roster's named
// groups, the group list of a subset (by set and subset number), or, for a list that belongs to
// neither (a caller's own list), the list itself.
#pragma once

class Groups;

class GroupListLocation
{
public:
    // Works out where the list lives; a null list resolves to null.
    explicit GroupListLocation(Groups* list);
    // The list now, or null when its subset is gone.
    Groups* Resolve() const;

private:
    enum class Kind
    {
        kNone,
        kNamed,
        kSubset,
        kOther,
    };
    Kind kind = Kind::kNone;
    int set = 0;
    int subset = 0;
    Groups* other = nullptr;
};
