"""Reads the interface catalogue's files (see generate.py for their form) into plain records."""
import os
import re
from dataclasses import dataclass, field


class CatalogueError(Exception):
    pass


@dataclass
class Param:
    type: str
    name: str


@dataclass
class Operation:
    position: int
    returns: str
    name: str
    params: list
    const: bool
    where: str

    def signature(self):
        args = ", ".join(f"{p.type} {p.name}" for p in self.params)
        return f"{self.returns} {self.name}({args}){' const' if self.const else ''}"


@dataclass
class Interface:
    name: str
    module: str
    where: str
    iid: str = ""
    base: str = "QexBaseUnknown"
    var: bool = False
    hidden: bool = False
    unregistered: bool = False
    external_header: str = ""
    decls: list = field(default_factory=list)
    ops: list = field(default_factory=list)


@dataclass
class Binding:
    kind: str
    interface: str
    implementation: str
    header: str
    module: str = ""  # empty: the library's table; else the module of its own that registers it

    @property
    def creator(self):
        return f"Create{self.kind}{self.interface}{self.implementation}"

    @property
    def tie_class(self):
        return f"TIE{self.interface}{self.implementation}"


@dataclass
class TypeInfo:
    name: str
    how: str
    header: str
    needs: list


OP_RE = re.compile(r"^(\d+)\s+(.+?)\s*\b([A-Za-z_]\w*)\s*\((.*)\)\s*(const)?$")
GUID_RE = re.compile(r"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")


def split_params(text):
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    if current.strip():
        parts.append(current)
    return [p.strip() for p in parts]


def parse_operation(line, where):
    m = OP_RE.match(line)
    if not m:
        raise CatalogueError(f"{where}: not an operation: {line}")
    position, returns, name, args, const = m.groups()
    params = []
    for arg in split_params(args):
        pm = re.match(r"^(.*?[\w>*&])\s*\b([a-z]\w*)$", arg)
        if not pm:
            raise CatalogueError(f"{where}: parameter without a name: {arg}")
        params.append(Param(pm.group(1).strip(), pm.group(2)))
    return Operation(int(position), returns.strip(), name, params, const == "const", where)


def strip_comment(line):
    return line.split("#", 1)[0].rstrip() if not line.lstrip().startswith("decl ") else line.rstrip()


def parse_types(path):
    types = {}
    for number, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = strip_comment(raw)
        if not line.strip():
            continue
        m = re.match(r"^(\S+)\s+(include|class|struct)\s*(<\S+>)?(\s+needs(\s+\w+)+)?$", line.strip())
        if not m:
            raise CatalogueError(f"{path}:{number}: not a type line: {line}")
        name, how, header, needs = m.group(1), m.group(2), m.group(3), m.group(4)
        if name in types:
            raise CatalogueError(f"{path}:{number}: type {name} declared twice")
        if how == "include" and not header:
            raise CatalogueError(f"{path}:{number}: an included type needs its header")
        types[name] = TypeInfo(name, how, header[1:-1] if header else "", needs.split()[1:] if needs else [])
    return types


def parse_interfaces(path, interfaces):
    module = "main"
    current = None
    for number, raw in enumerate(open(path, encoding="utf-8"), 1):
        where = f"{os.path.basename(path)}:{number}"
        line = strip_comment(raw)
        if not line.strip():
            continue
        indented = line[0] in " \t"
        words = line.split()
        if not indented:
            if words[0] == "module" and len(words) == 2:
                module = words[1]
                current = None
            elif words[0] == "interface" and len(words) == 2:
                current = Interface(words[1], module, where)
            elif words[:2] == ["external", "interface"] and len(words) == 4:
                current = Interface(words[2], "external", where, external_header=words[3][1:-1])
            else:
                raise CatalogueError(f"{where}: unexpected line: {line}")
            if current:
                if current.name in interfaces:
                    raise CatalogueError(f"{where}: interface {current.name} declared twice")
                interfaces[current.name] = current
            continue
        if current is None:
            raise CatalogueError(f"{where}: attribute outside an interface")
        key = words[0]
        if key == "iid" and len(words) == 2:
            current.iid = words[1].strip("{}").upper()
            if not GUID_RE.match(current.iid):
                raise CatalogueError(f"{where}: malformed identifier {words[1]}")
        elif key == "base" and len(words) == 2:
            current.base = words[1]
        elif key == "var" and len(words) == 1:
            current.var = True
        elif key == "hidden" and len(words) == 1:
            current.hidden = True
        elif key == "unregistered" and len(words) == 1:
            current.unregistered = True
        elif key == "decl":
            current.decls.append(line.strip()[5:])
        elif key.lstrip("*").isdigit():
            current.ops.append(parse_operation(line.strip().lstrip("*"), where))
        else:
            raise CatalogueError(f"{where}: unknown attribute: {line.strip()}")


EXPECTATIONS = ("interfaces", "registrations", "bindings", "vars")


def parse_table(path):
    """The table's entries, the bindings of separate modules ({module: [Binding]}), and the counts the
    table expects ({what: n}, from its "expect" lines)."""
    entries, modules, expected = [], {}, {}
    module = ""
    for number, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = strip_comment(raw)
        if not line.strip():
            continue
        words = line.split()
        if words[0] == "binding" and len(words) == 5 and words[1] in ("TIE", "BOA"):
            binding = Binding(words[1], words[2], words[3], words[4][1:-1], module)
            if module:
                modules[module].append(binding)
            else:
                entries.append(("binding", binding))
        elif words[0] == "module" and len(words) == 2 and re.match(r"^[a-z]\w*$", words[1]):
            if words[1] in modules:
                raise CatalogueError(f"{path}:{number}: module {words[1]} given twice")
            module = words[1]
            modules[module] = []
        elif module:
            raise CatalogueError(f"{path}:{number}: a separate module holds bindings only: {line}")
        elif words[0] == "interfaces" and len(words) == 2:
            entries.append(("interfaces", words[1]))
        elif words[0] == "expect" and len(words) == 3 and words[1] in EXPECTATIONS and words[2].isdigit():
            expected[words[1]] = int(words[2])
        else:
            raise CatalogueError(f"{path}:{number}: not a table line: {line}")
    return entries, modules, expected
