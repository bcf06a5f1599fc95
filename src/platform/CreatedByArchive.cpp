#include "platform/CreatedByArchive.h"

#include <mutex>
#include <set>
#include <utility>

namespace
{
struct CreatedByArchiveStore
{
    std::mutex mutex;
    std::set<std::pair<std::type_index, const void*>> objects;
};

CreatedByArchiveStore& CreatedByArchiveObjects()
{
    static CreatedByArchiveStore created;
    return created;
}
} // namespace

void CreatedByArchive::prv_Add(std::type_index type, const void* object)
{
    CreatedByArchiveStore& created = CreatedByArchiveObjects();
    const std::lock_guard<std::mutex> lock(created.mutex);
    created.objects.emplace(type, object);
}

bool CreatedByArchive::prv_Claim(std::type_index type, const void* object)
{
    CreatedByArchiveStore& created = CreatedByArchiveObjects();
    const std::lock_guard<std::mutex> lock(created.mutex);
    return created.objects.erase({type, object}) > 0;
}
