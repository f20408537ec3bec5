#!/usr/bin/env python3
"""Checks what the programs import: only DLLs that every Windows from 95 (with Internet
Explorer) to XP has, and none of the kernel functions that came with Windows Vista or
later, which libraries of the compiler pull in easily. Wine has them all, so a program
that would not even start on Windows XP still passes every test under Wine.
   check_imports.py OBJDUMP PROGRAM.exe..."""
import re, subprocess, sys

SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll",
               "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "user32.dll",
               "version.dll", "wininet.dll", "wsock32.dll"}
LATER_FUNCTIONS = {"GetTickCount64", "InitializeConditionVariable", "SleepConditionVariableCS",
                   "SleepConditionVariableSRW", "WakeConditionVariable", "WakeAllConditionVariable",
                   "InitializeSRWLock", "AcquireSRWLockExclusive", "AcquireSRWLockShared",
                   "ReleaseSRWLockExclusive", "ReleaseSRWLockShared", "TryAcquireSRWLockExclusive",
                   "InitOnceExecuteOnce", "InitOnceBeginInitialize", "InitOnceComplete",
                   "FlsAlloc", "FlsFree", "FlsGetValue", "FlsSetValue",
                   "GetSystemTimePreciseAsFileTime", "CreateSymbolicLinkA", "CreateSymbolicLinkW",
                   "GetFinalPathNameByHandleA", "GetFinalPathNameByHandleW",
                   "QueryFullProcessImageNameA", "QueryFullProcessImageNameW"}

objdump, programs = sys.argv[1], sys.argv[2:]
faults = []
for program in programs:
    table = subprocess.run([objdump, "-p", program], capture_output=True, text=True, check=True).stdout
    dll = None
    for line in table.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        if named:
            dll = named.group(1).lower()
            if dll not in SYSTEM_DLLS:
                faults.append(f"{program}: imports {named.group(1)}, which Windows does not have")
            continue
        function = re.match(r"\s+[0-9a-f]+\s+\d+\s+(\w+)$", line)
        if dll and function and function.group(1) in LATER_FUNCTIONS:
            faults.append(f"{program}: imports {function.group(1)} from {dll}, which Windows XP lacks")
print("\n".join(faults) or f"{len(programs)} programs import only what Windows 95 to XP offers")
sys.exit(1 if faults else 0)
