#!/usr/bin/env python3
"""Lists the identifiers of the tracked C++ files that the language reserves (a leading underscore and a
capital letter, or a double underscore), outside comments and literals, that are neither the compiler's
nor in scripts/reserved-names-given.txt (the names the interfaces were given). Exit status 1 when any."""
import os
import re
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
given = {line.split("#")[0].strip() for line in open(os.path.join(root, "scripts", "reserved-names-given.txt"))}
given.discard("")
COMPILER = re.compile(r"^(__(FILE|LINE|func|VA_ARGS|has_include|attribute|cplusplus|GNUC|clang)__?|__builtin_\w+|"
                      r"__SANITIZE_(ADDRESS|THREAD)__|"
                      r"__cxa_\w+|__has_\w+|_Exit|__extension__|__restrict|__typeof__|__asm__|_Pragma)$")
TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|'
                    r"\b(_[A-Z]\w*|\w*__\w*)\b", re.S)

files = subprocess.run(["git", "ls-files", "*.h", "*.cpp"], cwd=root, capture_output=True, text=True,
                       check=True).stdout.split()
found = {}
for name in files:
    text = open(os.path.join(root, name), encoding="utf-8", errors="replace").read()
    for m in TOKENS.finditer(text):
        word = m.group(2)
        if word and not COMPILER.match(word) and word not in given and not re.match(r"^_Z\w+$", word):
            found.setdefault(word, name)
for word, name in sorted(found.items()):
    print(f"{name}: reserved identifier {word}")
sys.exit(1 if found else 0)
