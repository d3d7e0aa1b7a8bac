"""The interface catalogue as a whole: its files read, cross-checked, and its registration table laid out."""
import os
import re

from catalogue_parse import CatalogueError, parse_interfaces, parse_table, parse_types

# Names that signatures use and that are no catalogue type.
BUILTIN = {
    "const", "unsigned", "signed", "int", "long", "short", "char", "double", "float", "bool", "void",
    "wchar_t", "HRESULT", "GUID", "IUnknown", "QexBaseUnknown", "QexMetaClass", "std", "size_t", "int64_t",
    "uint64_t", "int32_t", "uint32_t",
}


class Catalogue:
    def __init__(self, directory):
        self.directory = directory
        self.types = parse_types(os.path.join(directory, "types.cat"))
        self.interfaces = {}
        for name in sorted(os.listdir(directory)):
            if name.endswith(".cat") and name not in ("types.cat", "table.cat"):
                parse_interfaces(os.path.join(directory, name), self.interfaces)
        self.table, self.modules, self.expected = parse_table(os.path.join(directory, "table.cat"))
        self.registered = [i for i in self.interfaces.values() if i.module != "external" and not i.unregistered]
        self.check()

    def all_ops(self, itf):
        """Operations of the interface's table from position 16: the base interface's first."""
        if itf.base == "QexBaseUnknown":
            return list(itf.ops)
        return self.all_ops(self.interfaces[itf.base]) + list(itf.ops)

    def first_own_position(self, itf):
        return 16 if itf.base == "QexBaseUnknown" else 16 + len(self.all_ops(self.interfaces[itf.base]))

    def bindings(self):
        """Every binding: the library table's, then those of the separate modules."""
        return [value for kind, value in self.table if kind == "binding"] + \
            [b for m in self.modules.values() for b in m]

    def registrations(self):
        """The table's entries from 1, as ("interface", Interface) or ("binding", Binding)."""
        out = []
        for kind, value in self.table:
            if kind == "binding":
                out.append(("binding", value))
                continue
            members = [i for i in self.registered if i.module == value]
            if not members:
                raise CatalogueError(f"table.cat: no interface in module {value}")
            if value == "main":
                members.sort(key=lambda i: i.name.encode("ascii"))
            out.extend(("interface", i) for i in members)
        return out

    def count(self, what, found, name, problems):
        """A count the table's data expects ("expect <what> <n>"); a table that expects none is not checked."""
        if what in self.expected and found != self.expected[what]:
            problems.append(f"{found} {name}, {self.expected[what]} expected")

    def check(self):
        problems = []
        self.count("interfaces", len(self.registered), "interfaces", problems)
        ids = {}
        for itf in self.registered:
            if not itf.iid:
                problems.append(f"{itf.where}: {itf.name} has no identifier")
            elif itf.iid in ids:
                problems.append(f"{itf.where}: {itf.name} shares its identifier with {ids[itf.iid]}")
            else:
                ids[itf.iid] = itf.name
        for itf in self.interfaces.values():
            if itf.base != "QexBaseUnknown" and itf.base not in self.interfaces:
                problems.append(f"{itf.where}: unknown base {itf.base}")
                continue
            expected = self.first_own_position(itf)
            for op in itf.ops:
                if op.position != expected:
                    problems.append(f"{op.where}: position {op.position}, {expected} expected")
                expected = op.position + 1
                own = {m.group(2) for d in itf.decls for m in re.finditer(r"\b(enum|struct|class)\s+(\w+)", d)}
                for t in self.type_names(op):
                    if t not in self.types and t not in self.interfaces and t not in own:
                        problems.append(f"{op.where}: unknown type {t}")
        vars_ = [i for i in self.registered if i.var]
        self.count("vars", len(vars_), "smart pointers", problems)
        bindings = self.bindings()
        self.count("bindings", len([b for b in bindings if not b.module]), "bindings", problems)
        for b in bindings:
            if b.interface not in self.interfaces:
                problems.append(f"table.cat: binding to unknown interface {b.interface}")
        if not problems:
            regs = self.registrations()
            self.count("registrations", len(regs), "registrations", problems)
            names = [v.name for k, v in regs if k == "interface"]
            if len(set(names)) != len(names) or len(names) != len(self.registered):
                problems.append("every interface must be registered exactly once")
        if problems:
            raise CatalogueError("\n".join(problems))

    @staticmethod
    def identifiers(text):
        """Type names of a declaration text: each identifier, or the qualifier of a nested name."""
        found = []
        for m in re.finditer(r"[A-Za-z_]\w*(::[A-Za-z_]\w*)*", text):
            name = m.group(0).split("::")[0]
            if name not in BUILTIN and not re.match(r"^(i|o|io)[A-Z]", name):
                found.append(name)
        return found

    def type_names(self, op):
        names = self.identifiers(op.returns)
        for p in op.params:
            names += self.identifiers(p.type)
        return names
