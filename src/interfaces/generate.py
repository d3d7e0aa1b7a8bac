#!/usr/bin/env python3
"""Generates the library's interface code from the interface catalogue.

Catalogue files (*.cat in this folder):

  types.cat    one line per type that signatures may name:
                   <Name> include <header> [needs <Type>...]
                   <Name> class|struct [<header>]
               An included type's header is always included (enumerations, nested names, aliases of
               templates); "needs" names the element types a value of it needs complete. Other types
               are forward-declared, and their header is included where generated code needs them
               complete.
  table.cat    the registration table, entry by entry from entry 1:
                   binding TIE|BOA <Interface> <Implementation> <header of the implementation>
                   interfaces <module>      (main: in ASCII order of names; others: catalogue order)
                   expect interfaces|registrations|bindings|vars <n>
                                            (the counts the catalogue must come to; none: unchecked)
                   module <name>            (the bindings after it are registered by a module of
                                            their own, in a table outside the library's section;
                                            the counts above are the library table's)
  *.cat        interfaces, grouped by module ("module <name>", main by default):
                   interface <Name>
                       iid XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX
                       base <Interface>           (default QexBaseUnknown)
                       var                        (has a _var smart pointer)
                       hidden                     (registered but not exported, header not installed)
                       unregistered               (declared like an interface: no identifier, meta
                                                   object or registration)
                       decl <C++ line>            (a member declared before the operations)
                       <position> <signature>     (own operations in declaration order; a leading *
                                                   marks a name that providers and callers rely on)
               "external interface <Name> <header>" declares an interface of another library that a
               binding forwards to; its operations are listed the same way.

Every operation is pure. Positions are written out and checked. The generator checks the counts that
the table expects and that all identifiers are distinct.

The work is split in three: catalogue_parse.py reads the files, catalogue_model.py holds the catalogue
together and lays out the table, catalogue_emit.py writes the C++ text; this file runs them.

Written: the interface headers (flat into the include root's havrel/, those of hidden interfaces into
the source folder's private/), one source per catalogue file with the identifiers, meta objects,
constructors and registration functions, one source per binding with its creator, the registration
table and one table per separate module, and one "not implemented" test implementation per exported
interface (into the testing include root). An interface header that includes the header of a type that does not exist yet is written but
marked "waiting" in the listing, so that it is neither installed nor checked alone. A binding whose
implementation header does not exist yet, and a test implementation whose complete types do not exist
yet, are left out (the file is written all the same, saying what it waits for). A header name that one
of the tree's own headers also uses is refused: the tree's headers are linked into the same include root.
"""
import argparse
import sys

sys.dont_write_bytecode = True  # the generator runs from the source tree: it leaves nothing there

from catalogue_emit import check_paths, outputs, write_if_changed  # noqa: E402
from catalogue_model import Catalogue  # noqa: E402
from catalogue_parse import CatalogueError  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--catalogue", required=True)
    parser.add_argument("--include-root", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--testing-dir", required=True)
    parser.add_argument("--testing-include-root", required=True)
    parser.add_argument("--list", action="store_true", help="print the generated paths (by kind) and stop")
    parser.add_argument("--stamp", help="file touched after a generation")
    args = parser.parse_args()
    try:
        cat = Catalogue(args.catalogue)
        files, waiting = outputs(cat, args)
        check_paths(files)
    except CatalogueError as e:
        print(f"interface catalogue: {e}", file=sys.stderr)
        return 1
    if args.list:
        # A header that includes one that does not exist yet is written (the tree may include it once the
        # type comes) but marked, so that it is neither installed nor checked on its own meanwhile.
        for path, _ in files:
            print(f"{path} waiting {' '.join(waiting[path])}" if path in waiting else path)
        return 0
    for path, text in files:
        write_if_changed(path, text)
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("generated\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
