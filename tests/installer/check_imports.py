#!/usr/bin/env python3
"""Checks what the programs import against the table of what Windows 95 OSR2 with
Internet Explorer 5, 98, ME, 2000 and XP all export (legacy-exports.txt): every import of
every program in the program folder must be a row of it, with a source. Wine exports
every function whatever Windows it plays, so a program that would not even start on
Windows 95 or 2000 still passes every test under Wine; its import table tells.
   check_imports.py OBJDUMP TABLE DIST_FOLDER"""
import glob, os, re, subprocess, sys

SOURCES = {"sdk95", "osr2", "comctl32-4.70", "comctl32-4.71", "wininet", "crt", "crt-start", "nt-only"}


def read_table(path):
    table, faults = set(), []
    for number, line in enumerate(open(path, encoding="ascii"), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        fields = line.split(None, 3)
        if len(fields) < 3 or fields[2] not in SOURCES or (fields[2] == "nt-only" and len(fields) < 4):
            faults.append(f"{path}:{number}: a row is DLL, function, source ({', '.join(sorted(SOURCES))}); "
                          "nt-only rows say why")
            continue
        table.add((fields[0].upper(), fields[1]))
    return table, faults


def imports_of(objdump, program):
    listing = subprocess.run([objdump, "-p", program], capture_output=True, text=True, check=True).stdout
    dll = None
    for line in listing.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        if named:
            dll = os.path.splitext(named.group(1))[0].upper()
            continue
        function = re.match(r"\s+[0-9a-f]+\s+(\d+)\s+(\S+)$", line)
        if dll and function:
            yield dll, function.group(2)
        elif dll and re.match(r"\s+[0-9a-f]+\s+<none>\s+[0-9a-f]+$", line):
            yield dll, "#" + line.split()[-1]  # by ordinal


objdump, table_path, dist = sys.argv[1:4]
table, faults = read_table(table_path)
dlls = {dll for dll, _ in table}
programs = sorted(glob.glob(os.path.join(dist, "*.exe")))
if not programs:
    faults.append(f"no program in {dist}")
for program in programs:
    name = os.path.basename(program)
    for dll, function in imports_of(objdump, program):
        if dll not in dlls:
            faults.append(f"{name}: imports {dll}.dll, which is not a DLL of every Windows from 95 on")
        elif (dll, function) not in table:
            faults.append(f"{name}: imports {function} from {dll}, which the table of Windows 95 to XP lacks")
print("\n".join(sorted(set(faults))) or
      f"{len(programs)} programs ({', '.join(os.path.basename(p) for p in programs)}) import only what "
      "Windows 95 OSR2 with Internet Explorer 5, 98, ME, 2000 and XP export")
sys.exit(1 if faults else 0)
