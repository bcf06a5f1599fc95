/*
 * One process-wide table, guarded by a mutex, lists the objects that still wait for a reader. An
 * entry comes in through prv_Add and leaves when a reader claims it, when Release gives it up, or
 * when its archive's entries are forgotten. The table owns nothing: removing an entry frees no
 * object.
 */
#include "platform/CreatedByArchive.h"

#include <map>
#include <mutex>

namespace
{
struct CreatedObject
{
    std::type_index type;
    // Differs from the map key when the base part lies inside the object: made at 0x1000 with its
    // base at offset 16, the key is 0x1010.
    const void* made;
    const void* archive;
};

struct CreatedByArchiveStore
{
    std::mutex mutex;
    // By the address readers see the object at.
    std::map<const void*, CreatedObject> objects;
};

CreatedByArchiveStore& CreatedByArchiveObjects()
{
    static CreatedByArchiveStore created;
    return created;
}
} // namespace

void CreatedByArchive::prv_Add(const void* archive, std::type_index type, const void* object, const void* made)
{
    CreatedByArchiveStore& created = CreatedByArchiveObjects();
    const std::lock_guard<std::mutex> lock(created.mutex);
    // An address can be reused after its object is freed, so a newer entry replaces an older one.
    created.objects.insert_or_assign(object, CreatedObject {type, made, archive});
}

bool CreatedByArchive::prv_Claim(std::type_index type, const void* object)
{
    CreatedByArchiveStore& created = CreatedByArchiveObjects();
    const std::lock_guard<std::mutex> lock(created.mutex);
    const auto found = created.objects.find(object);
    // Different objects can share an address, as an object and its first member do, so the class
    // must match too.
    if (found == created.objects.end() || found->second.type != type)
        return false;
    // Erasing the entry makes a second claim of the same pointer fail.
    created.objects.erase(found);
    return true;
}

bool CreatedByArchive::Release(const void* made)
{
    CreatedByArchiveStore& created = CreatedByArchiveObjects();
    const std::lock_guard<std::mutex> lock(created.mutex);
    // Readers nearly always see an object at the address it was made at.
    auto found = created.objects.find(made);
    // The key may be another object's base address, so made is compared as well before falling
    // back to the full search.
    if (found == created.objects.end() || found->second.made != made)
    {
        found = created.objects.begin();
        while (found != created.objects.end() && found->second.made != made)
            ++found;
    }
    if (found == created.objects.end())
        return false;
    created.objects.erase(found);
    return true;
}

void CreatedByArchive::ForgetObjectsOf(const void* archive)
{
    CreatedByArchiveStore& created = CreatedByArchiveObjects();
    const std::lock_guard<std::mutex> lock(created.mutex);
    for (auto it = created.objects.begin(); it != created.objects.end();)
    {
        if (it->second.archive == archive)
            it = created.objects.erase(it);
        else
            ++it;
    }
}
