# What the shipped program is built with so that a memory fault is harder to exploit: a
# position-independent executable, relocations read-only after start-up and bound at once (full
# RELRO), stack canaries, probes that keep a large stack frame from jumping over the guard page,
# branch-target markers for the processor's control-flow protection (in effect once every
# object linked in carries them), and the checked variants of the C library's string and memory calls
# (which need optimisation to work). The sanitizer and fuzzing builds do their own checking.
if(WIN32)
  # On Windows: stack canaries and checked string calls (both from MinGW-w64's libssp, linked in
  # statically), and a program the loader may place anywhere in the 64-bit address space (ASLR) with
  # data that is never executable (DEP). Windows code is position-independent by construction and
  # probes every large stack frame already.
  add_compile_options(-fstack-protector-strong
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-fstack-protector-strong -Wl,--dynamicbase,--high-entropy-va,--nxcompat)
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Fortification at level 3: at level 2 the C library checks a copy only where the compiler knows
# the destination's size where the call is compiled, and the game has no such copy (its memcpy and
# memmove calls are the standard library's and Qt's, into buffers sized at run time), so level 2
# leaves it with unchecked calls only. Level 3 also checks a copy into a buffer whose size the
# compiler can follow at run time (Qt's hash of the pictures copies into blocks it has just
# allocated); copies through a pointer whose buffer it cannot follow stay unchecked at any level.
# glibc 2.35 with GCC 12 or clang 14 have level 3; tests/hardening reads what hardening-check finds.
if(NOT VORMEX_SANITIZE AND NOT VORMEX_FUZZ)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
  add_link_options(-Wl,-z,relro,-z,now)
endif()
