#include "QtFixture.h"

#include "duties/RecorderWindow.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <unistd.h>

// What a window freed stays with the program only until the window has gone: the next window
// does not find the memory of the last one still resident beside its own.
namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcHeap = true;
#else
constexpr bool kGlibcHeap = false; // the sanitizers' allocator keeps its own heap
#endif

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class FreedMemoryTest : public QtFixture { };

TEST_F(FreedMemoryTest, TheHeapFreedWhileAWindowWasOpenGoesBackOnceTheWindowHasGone)
{
    if (!kGlibcHeap)
        GTEST_SKIP() << "not glibc's heap";
    // Another window keeps the run going once the first has gone.
    platform->load<RecorderWindow>(gui::WindowStyle::Dialog, "Other");
    auto& window = platform->load<RecorderWindow>(gui::WindowStyle::Dialog, "Closed");
    settle();

    // 8 MB in blocks of a window's pictures' size, each written so that it is resident, and every
    // other one freed: freed, they lie between live blocks, where the C library keeps them for the
    // program (it gives back by itself only what it frees at the heap's top).
    constexpr std::size_t kBlock = 64u << 10;
    constexpr std::size_t kBytes = 8u << 20;
    std::vector<void*> blocks(kBytes / kBlock);
    std::vector<void*> kept(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i] = std::malloc(kBlock);
        kept[i] = std::malloc(kBlock);
        ASSERT_NE(blocks[i], nullptr);
        ASSERT_NE(kept[i], nullptr);
        std::memset(blocks[i], 1, kBlock);
    }
    const long used = residentBytes();
    for (void* block : blocks)
        std::free(block);
    const long freed = residentBytes();

    window.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    const long gone = residentBytes();
    for (void* block : kept)
        std::free(block);

    ASSERT_GT(freed, used - long(kBytes) / 4) << "the C library gave the blocks back as they were freed";
    EXPECT_LT(gone, freed - long(kBytes) * 3 / 4) << "resident: " << freed << " bytes with the window, " << gone
                                                    << " once it has gone";
}

} // namespace
