#include <cstdio>
#include <cstring>

// Copies its argument into a 16-byte buffer with the C library's unchecked copy. Built like the
// program, the fortified build turns the copy into a checked one that stops the process on an
// overflow instead of writing past the buffer.
int main(int argc, char** argv)
{
    char buffer[16];
    std::strcpy(buffer, argc > 1 ? argv[1] : "");
    std::printf("%zu\n", std::strlen(buffer));
    return 0;
}
