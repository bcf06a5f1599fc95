/*
 * Writes a performer group as its own record, a member count and that many ids, and reads the same
 * sequence back. Load hands the ids to the caller as plain strings and looks up no member.
 */
#include "platform/Archive.h"

#include "drill/GroupRecord.h"

#include <algorithm>

#include "drill/GroupData.h"

template <class Archive>
void GroupRecord::Save(Archive& ar, const PerformerGroup& group, const std::vector<std::string>& memberIds)
{
    ar << group;
    const int memberCount = static_cast<int>(memberIds.size());
    ar << memberCount;
    for (const std::string& id : memberIds)
        ar << id;
}

template <class Archive>
std::unique_ptr<PerformerGroup> GroupRecord::Load(Archive& ar, bool legacy, int maxMembers,
                                                  const zeq::archive::Refusal& refusal,
                                                  std::vector<std::string>& memberIds)
{
    auto group = std::make_unique<PerformerGroup>(std::string());
    if (legacy)
    {
        GroupData old;
        ar >> old;
        group->CopyFromGroupData(old);
    }
    else
        ar >> *group;
    const int memberCount = zeq::archive::ReadCount(ar, maxMembers, refusal);
    memberIds.clear();
    // The count is known before a single id has been read, so the reservation stops at 4096: a
    // count of 10000 reserves 4096 and the vector grows as the ids arrive.
    memberIds.reserve(static_cast<std::size_t>(std::min(memberCount, 4096)));
    for (int m = 0; m < memberCount; ++m)
    {
        std::string id;
        ar >> id;
        memberIds.push_back(std::move(id));
    }
    return group;
}

// The template bodies are visible in this source file only, so a further archive type needs its
// own instantiation here.
template void GroupRecord::Save(zeq::archive::OArchive&, const PerformerGroup&, const std::vector<std::string>&);
template std::unique_ptr<PerformerGroup> GroupRecord::Load(zeq::archive::IArchive&, bool, int,
                                                           const zeq::archive::Refusal&, std::vector<std::string>&);
