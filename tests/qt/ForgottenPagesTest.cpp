/*
 * Maps a temporary file in several ways, makes its pages resident, calls
 * forgetPagesOfClosedWindows and reads from the kernel's figures whether the pages were dropped.
 * Whatever happened to them, the bytes must read as before. The tests exist on Linux alone, as
 * they depend on /proc/self/smaps.
 */
#include "gui/qt/BeneathQt.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Sixteen pages of 4096 bytes, 64 kB; the loops that step by 4096 touch one byte in each page.
constexpr std::size_t kSize = 16 * 4096;

// The resident kilobytes of the mapping that starts at `address`, from /proc/self/smaps.
long residentKilobytes(const void* address)
{
    std::FILE* smaps = std::fopen("/proc/self/smaps", "re");
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    long resident = -1;
    char line[4096];
    while (smaps && std::fgets(line, sizeof line, smaps)) {
        unsigned long start = 0, end = 0;
        // Only a mapping's header line yields two hexadecimal numbers joined by a dash; the field
        // lines after it belong to that mapping until the next header.
        if (std::sscanf(line, "%lx-%lx ", &start, &end) == 2) {
            inside = start == wanted;
            continue;
        }
        if (inside && std::sscanf(line, "Rss: %ld kB", &resident) == 1)
            break;
    }
    if (smaps)
        std::fclose(smaps);
    return resident;
}

struct Case {
    const char* what;
    int protection; // once filled
    int flags;
    bool written; // a page changed in the process: a private copy, which must stay
    bool dropped;
};

class ForgottenPagesTest : public ::testing::TestWithParam<Case> {};

TEST_P(ForgottenPagesTest, OnlyPagesEqualToTheirFileAreDroppedAndEveryByteReadsAsBefore)
{
    const Case& c = GetParam();
    char name[] = "/tmp/vormex-pages-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    std::string contents(kSize, '\0');
    for (std::size_t i = 0; i < kSize; ++i)
        contents[i] = static_cast<char>('a' + i % 26);
    ASSERT_EQ(write(fd, contents.data(), kSize), static_cast<ssize_t>(kSize));

    // Writable at first only if the case writes; the protection under test is set afterwards by
    // mprotect. The mapping outlives the closing of the descriptor.
    auto* bytes = static_cast<char*>(mmap(nullptr, kSize, PROT_READ | (c.written ? PROT_WRITE : 0), c.flags, fd, 0));
    ASSERT_NE(bytes, MAP_FAILED);
    close(fd);
    // The file holds only letters, so '!' makes each page differ from what was first written to
    // it.
    if (c.written)
        for (std::size_t i = 0; i < kSize; i += 4096)
            bytes[i] = '!';
    ASSERT_EQ(mprotect(bytes, kSize, c.protection), 0);
    // Volatile, so that the compiler keeps these reads: they are what brings the pages in.
    volatile char sum = 0;
    for (std::size_t i = 0; i < kSize; i += 4096)
        sum = static_cast<char>(sum + bytes[i]);
    ASSERT_GT(residentKilobytes(bytes), 0);

    gui::qt::forgetPagesOfClosedWindows();

    // Must be measured before the bytes are compared below, because reading a dropped page makes
    // it resident again.
    if (c.dropped)
        EXPECT_EQ(residentKilobytes(bytes), 0) << c.what;
    else
        EXPECT_EQ(residentKilobytes(bytes), static_cast<long>(kSize / 1024)) << c.what;
    for (std::size_t i = 0; i < kSize; ++i) {
        const char expected = c.written && i % 4096 == 0 ? '!' : contents[i];
        ASSERT_EQ(bytes[i], expected) << c.what << " at " << i;
    }
    munmap(bytes, kSize);
    unlink(name);
}

INSTANTIATE_TEST_SUITE_P(Mappings, ForgottenPagesTest,
    ::testing::Values(Case { "a read-only private mapping", PROT_READ, MAP_PRIVATE, false, true },
        Case { "a read-only shared mapping", PROT_READ, MAP_SHARED, false, true },
        Case { "a private mapping written, then made read-only (as relocated data is)", PROT_READ, MAP_PRIVATE, true,
            false },
        Case { "a writable private mapping written", PROT_READ | PROT_WRITE, MAP_PRIVATE, true, false },
        Case { "a writable shared mapping", PROT_READ | PROT_WRITE, MAP_SHARED, true, false }));

} // namespace
#endif
