#include "bench/mall/HeapUse.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void* take(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        return nullptr;
    // The block's usable size counts on both sides, so what a delete gives
    // back is exactly what its new took.
    const std::size_t now =
        inUse.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) + malloc_usable_size(block);
    std::size_t seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {}
    return block;
}

void give(void* block) noexcept
{
    if (!block)
        return;
    inUse.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}

} // namespace

namespace ordalo::bench {

std::size_t HeapInUse()
{
    return inUse.load(std::memory_order_relaxed);
}

std::size_t HeapPeak()
{
    return peak.load(std::memory_order_relaxed);
}

void ResetHeapPeak()
{
    peak.store(inUse.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

} // namespace ordalo::bench

void* operator new(std::size_t size)
{
    if (void* block = take(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return take(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return take(size);
}

void operator delete(void* block) noexcept
{
    give(block);
}

void operator delete[](void* block) noexcept
{
    give(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    give(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    give(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    give(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    give(block);
}
