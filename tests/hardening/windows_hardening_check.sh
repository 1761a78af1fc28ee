#!/bin/sh
# The Windows program's hardening as its PE header says it: the loader may place it anywhere in
# the 64-bit address space (ASLR with high entropy), its data is never executable (DEP); and its
# code checks a canary on the stack of every function with a buffer (the stack protector). Its
# header carries no link time.
#   windows_hardening_check.sh PROGRAM.exe
set -u
program=$1
header=$(x86_64-w64-mingw32-objdump -p "$program") || { echo "objdump cannot read $program"; exit 1; }
status=0
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    if echo "$header" | grep -qx "[[:space:]]*$flag"; then echo "$flag: yes"; else echo "$flag: MISSING"; status=1; fi
done
stamp=$(echo "$header" | awk -F'\t+' '/^Time\/Date/ { print $2 }')
case $stamp in *1970*) echo "link time: none" ;; *) echo "link time: $stamp"; status=1 ;; esac
# By name: the tests run on the unstripped build (RelWithDebInfo), which keeps its symbols.
if x86_64-w64-mingw32-objdump -d "$program" | grep -q "call.*__stack_chk_fail"; then
    echo "stack protector: yes"
else
    echo "stack protector: MISSING"; status=1
fi
exit $status
