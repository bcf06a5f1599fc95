// The archive record of a performer group kept with its members, as subsets and the roster store
// their groups: the group's own record (the old group record in files made before it), then the
// member count and each member's id. The owner puts the members back once the group is filed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drill/PerformerGroup.h"
#include "platform/ArchiveKit.h"

class GroupRecord
{
public:
    template <class Archive>
    static void Save(Archive& ar, const PerformerGroup& group, const std::vector<std::string>& memberIds);

    // Reads one group and its member ids. legacy: the record is the old group record. A member
    // count that is negative or above maxMembers throws the refusal.
    template <class Archive>
    static std::unique_ptr<PerformerGroup> Load(Archive& ar, bool legacy, int maxMembers,
                                                const zeq::archive::Refusal& refusal,
                                                std::vector<std::string>& memberIds);
};
