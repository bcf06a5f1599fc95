#include "drill/PerformerPlacement.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace
{
// Blocks come from pages of 64; a freed block is the next one handed out.
constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kPerPage = kPageBytes / sizeof(PerformerPlacement);

struct Pool
{
    std::mutex mutex;
    // Every page, so that the pages stay reachable once handed out.
    std::vector<void*> pages;
    std::vector<void*> free;
    char* next = nullptr;
    std::size_t left = 0;
};

Pool& GetPool()
{
    // Never destroyed: performers held by objects destroyed at exit still give their blocks back.
    static Pool* pool = new Pool;
    return *pool;
}
} // namespace

static_assert(sizeof(PerformerPlacement) == 64);

PerformerPlacement* PerformerPlacement::Create()
{
    Pool& pool = GetPool();
    void* block = nullptr;
    {
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.free.empty())
        {
            block = pool.free.back();
            pool.free.pop_back();
        }
        else
        {
            if (pool.left == 0)
            {
                pool.next = static_cast<char*>(::operator new(kPageBytes, std::align_val_t{kPageBytes}));
                pool.pages.push_back(pool.next);
                pool.left = kPerPage;
            }
            block = pool.next;
            pool.next += sizeof(PerformerPlacement);
            --pool.left;
        }
    }
    return new (block) PerformerPlacement();
}

void PerformerPlacement::Destroy(PerformerPlacement* placement)
{
    if (!placement)
        return;
    placement->~PerformerPlacement();
    Pool& pool = GetPool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.free.push_back(placement);
}
