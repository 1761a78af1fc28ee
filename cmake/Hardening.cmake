# What the shipped program is built with so that a memory fault is harder to exploit: a
# position-independent executable, relocations read-only after start-up and bound at once (full
# RELRO), stack canaries, probes that keep a large stack frame from jumping over the guard page,
# branch-target markers for the processor's control-flow protection (in effect once every
# object linked in carries them), and the checked variants of the C library's string and memory calls
# (which need optimisation to work). The sanitizer and fuzzing builds do their own checking.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT VORMEX_SANITIZE AND NOT VORMEX_FUZZ)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro,-z,now)
endif()
