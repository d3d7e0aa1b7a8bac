#!/usr/bin/env python3
"""Prints the names that test doubles' headers introduce at file scope: classes, structs, namespaces
(not forward declarations) and free functions. Symbols of these names (or qualified by them) belong to
the test doubles; check-install.sh refuses them in the product libraries.
Usage: test-double-names.py HEADER..."""
import re
import sys

TYPE = re.compile(r"^(?:class|struct|namespace)\s+([A-Za-z_]\w*)\b(?![^{]*;)")
FUNCTION = re.compile(r"^(?!(?:class|struct|namespace|using|return|typedef|template|enum)\b)"
                      r"[A-Za-z_][\w:<>,*& ]*[\s*&]([A-Za-z_]\w*)\s*\(")


def names(text):
    text = re.sub(r"//[^\n]*|/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"^\s*#[^\n]*", "", text, flags=re.M)
    depth = 0
    for line in text.splitlines():
        if depth == 0:
            found = TYPE.match(line) or FUNCTION.match(line)
            if found:
                yield found.group(1)
        depth += line.count("{") - line.count("}")


def main():
    out = set()
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            out.update(names(f.read()))
    print("\n".join(sorted(out)))


if __name__ == "__main__":
    main()
