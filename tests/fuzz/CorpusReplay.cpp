#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Plays every input of the given files and folders once, without the fuzzer: the corpus as a
// regression test in builds made by any compiler. Exits non-zero when a folder holds nothing.
int main(int argc, char** argv)
{
    int played = 0;
    auto replay = [&played](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++played;
    };
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file())
                    replay(entry.path());
            }
        } else {
            replay(path);
        }
    }
    std::printf("%d inputs played\n", played);
    return played > 0 ? 0 : 1;
}
