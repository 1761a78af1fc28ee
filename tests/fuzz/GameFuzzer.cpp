#include "ByteStreamPlayer.h"

#include <cstdio>
#include <cstdlib>

// One input is one or more whole runs of the program; a broken rule is a crash, so that the
// fuzzer keeps the input that broke it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string broken = ByteStreamPlayer(data, size).play();
    if (!broken.empty()) {
        std::fputs(broken.c_str(), stderr);
        std::abort();
    }
    return 0;
}
