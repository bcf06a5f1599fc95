#include "drill/PerformerPlacement.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace
{
// Blocks of one size come from pages of as many as fit; a freed block is the next one handed out.
template <class Block, std::size_t kPageBytes>
class BlockPool
{
public:
    static Block* Create()
    {
        BlockPool& pool = Get();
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
                    pool.next = static_cast<char*>(::operator new(kPageBytes, std::align_val_t{alignof(Block)}));
                    pool.pages.push_back(pool.next);
                    pool.left = kPageBytes / sizeof(Block);
                }
                block = pool.next;
                pool.next += sizeof(Block);
                --pool.left;
            }
        }
        return new (block) Block();
    }

    static void Destroy(Block* block)
    {
        if (!block)
            return;
        block->~Block();
        BlockPool& pool = Get();
        std::lock_guard<std::mutex> lock(pool.mutex);
        pool.free.push_back(block);
    }

private:
    static_assert(kPageBytes >= sizeof(Block));

    std::mutex mutex;
    // Every page, so that the pages stay reachable once handed out.
    std::vector<void*> pages;
    std::vector<void*> free;
    char* next = nullptr;
    std::size_t left = 0;

    static BlockPool& Get()
    {
        // Never destroyed: performers held by objects destroyed at exit still give their blocks
        // back.
        static BlockPool* pool = new BlockPool;
        return *pool;
    }
};

using PlacementPool = BlockPool<PerformerPlacement, 4096>;
using StatesPool = BlockPool<PerformerStates, 64 * 1024>;
} // namespace

static_assert(sizeof(PerformerPlacement) == 64);

PerformerPlacement* PerformerPlacement::Create()
{
    return PlacementPool::Create();
}

void PerformerPlacement::Destroy(PerformerPlacement* placement)
{
    PlacementPool::Destroy(placement);
}

PerformerStates* PerformerStates::Create()
{
    return StatesPool::Create();
}

void PerformerStates::Destroy(PerformerStates* states)
{
    StatesPool::Destroy(states);
}
