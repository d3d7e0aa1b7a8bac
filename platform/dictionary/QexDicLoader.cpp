/*
 * Builds a dictionary store from a JSON description. Reader walks the sections in a fixed order,
 * creates a node per element and sets its plain values, and queues most names of other elements,
 * because their targets may come later in the text. It then resolves parents, next the other
 * queued names, and then the using attributes of masks, which search finished parent chains. The
 * first error throws a Refusal with the path of the element, which LoadJson turns into a message
 * and a null result, so a caller does not receive a half-filled store.
 */
#include <qex/QexDicLoader.h>

#include <climits>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>

#include <qex/QexUloHex.h>

using Json = nlohmann::ordered_json;

namespace {

// Not derived from std::exception, so LoadJson catches it apart from library exceptions. The text
// is already complete, source name included, and is passed on unchanged.
struct Refusal {
    std::string text;
};

// Selects both the JSON type that Scalars demands and the setter it calls. Uuid and Properties
// write to members of the node itself, so the field number is unused for them.
enum class Kind { Text, Int, Flag, TextList, Uuid, Properties };

// One row of the tables below. The field is an enumerator turned into an int, and the kind says
// which of the enumerations to cast it back to, so the two must agree.
struct Member {
    const char* key;
    Kind kind;
    int field;
};

// Each overload strips one enumeration down to int, so that rows for different enumerations fit in
// the same table.
constexpr int F(QexDicText f) {
    return static_cast<int>(f);
}
constexpr int F(QexDicInt f) {
    return static_cast<int>(f);
}
constexpr int F(QexDicFlag f) {
    return static_cast<int>(f);
}
constexpr int F(QexDicTexts f) {
    return static_cast<int>(f);
}

// The row macros tie a kind to its enumeration, so a name missing from that enumeration does not
// compile. The same word may stand for different fields: "value" is an Int in kEnumerator and a
// Text in kRangeClause.
#define TEXT(k, f)                                                                                           \
    Member {                                                                                                 \
        k, Kind::Text, F(QexDicText::f)                                                                      \
    }
#define INT(k, f)                                                                                            \
    Member {                                                                                                 \
        k, Kind::Int, F(QexDicInt::f)                                                                        \
    }
#define FLAG(k, f)                                                                                           \
    Member {                                                                                                 \
        k, Kind::Flag, F(QexDicFlag::f)                                                                      \
    }
#define LIST(k, f)                                                                                           \
    Member {                                                                                                 \
        k, Kind::TextList, F(QexDicTexts::f)                                                                 \
    }
#define UUID_M                                                                                               \
    Member {                                                                                                 \
        "uuid", Kind::Uuid, 0                                                                                \
    }
#define PROPS                                                                                                \
    Member {                                                                                                 \
        "properties", Kind::Properties, 0                                                                    \
    }
// The members shared by the tables below except kSystemNames. "name" is not among them, because it
// is given to the node at creation and allowed separately in the calls of Expect.
#define NAMING TEXT("alias", Alias), TEXT("nlsTag", NlsTag), TEXT("nlsValue", NlsValue), PROPS

// These tables serve twice: Expect accepts their keys and Scalars stores their values. Adding a
// row thus both permits a member and reads it, while a member that needs its own code goes into
// the known list of the Expect call instead.
const std::initializer_list<Member> kPackage = {NAMING, TEXT("packageAlias", PackageAlias),
                                                TEXT("modeler", Modeler), TEXT("usage", Usage),
                                                TEXT("level", Level)};
const std::initializer_list<Member> kClass = {NAMING,
                                              UUID_M,
                                              TEXT("coreTypeName", CoreTypeName),
                                              FLAG("levelTwo", LevelTwo),
                                              FLAG("levelThree", LevelThree),
                                              FLAG("levelFour", LevelFour),
                                              FLAG("levelFive", LevelFive),
                                              FLAG("abstract", Abstract),
                                              INT("visibility", Visibility),
                                              INT("derivability", Derivability),
                                              FLAG("derivable", Derivable),
                                              INT("ruqExposition", RuqExposition),
                                              FLAG("structuredConnection", StructuredConnection),
                                              LIST("disciplines", Disciplines),
                                              FLAG("irpc", Irpc),
                                              FLAG("resetOnCloning", ResetOnCloning),
                                              FLAG("resetOnNewVersion", ResetOnNewVersion)};
// Read from the nested object "systemAttributeNames", but stored on the class node itself, beside
// the values of kClass.
const std::initializer_list<Member> kSystemNames = {TEXT("creationDate", CreationDateName),
                                                    TEXT("modification", ModificationName),
                                                    TEXT("organization", OrganizationName),
                                                    TEXT("owner", OwnerName),
                                                    TEXT("project", ProjectName),
                                                    TEXT("reserved", ReservedName),
                                                    TEXT("reservedBy", ReservedByName),
                                                    TEXT("revision", RevisionName),
                                                    TEXT("majorRevision", MajorRevisionName),
                                                    TEXT("maturity", MaturityName)};
// "isEnumeration" is the flag; "enumeration" is the name of an enumeration and is handled by
// ReadAttribute.
const std::initializer_list<Member> kAttribute = {NAMING,
                                                  TEXT("magnitude", Magnitude),
                                                  INT("primitiveType", PrimitiveType),
                                                  FLAG("multiValued", MultiValued),
                                                  FLAG("isEnumeration", Enumeration),
                                                  TEXT("default", Default),
                                                  LIST("authorizedValues", AuthorizedValues),
                                                  LIST("authorizedDisplays", AuthorizedDisplays),
                                                  LIST("helpValues", HelpValues),
                                                  INT("exposition", Exposition),
                                                  INT("visibility", Visibility),
                                                  INT("clientEditability", ClientEditability),
                                                  INT("ruqExposition", RuqExposition),
                                                  INT("setOnlyOnce", SetOnlyOnce),
                                                  INT("accessMode", AccessMode),
                                                  FLAG("plmImpacting", PlmImpacting),
                                                  FLAG("keepFormat", KeepFormat),
                                                  FLAG("defaultDefault", DefaultDefault),
                                                  FLAG("resetOnCloning", ResetOnCloning),
                                                  FLAG("resetOnNewVersion", ResetOnNewVersion),
                                                  FLAG("flag", Flag),
                                                  LIST("operations", Operations)};
const std::initializer_list<Member> kMask = {NAMING, UUID_M};
const std::initializer_list<Member> kUsingAttribute = {NAMING,
                                                       INT("order", Order),
                                                       INT("accessMode", AccessMode),
                                                       FLAG("mandatory", Mandatory),
                                                       FLAG("multiValued", MultiValued),
                                                       FLAG("visible", Visible),
                                                       INT("primitiveType", PrimitiveType),
                                                       INT("maxLength", MaxLength),
                                                       FLAG("exchangeTag", ExchangeTag),
                                                       LIST("authorizedValues", AuthorizedValues),
                                                       LIST("authorizedDisplays", AuthorizedDisplays),
                                                       TEXT("default", Default),
                                                       LIST("helpValues", HelpValues)};
const std::initializer_list<Member> kRelationship = {NAMING, FLAG("multiValued", MultiValued),
                                                     INT("cardinality1", Cardinality1),
                                                     INT("cardinality2", Cardinality2)};
const std::initializer_list<Member> kPathType = {NAMING};
const std::initializer_list<Member> kNamed = {NAMING};
const std::initializer_list<Member> kService = {NAMING, UUID_M, INT("writeAccess", WriteAccess)};
// The procedure is kept as plain text here and is not queued as a reference, so a name without a
// matching procedure is accepted.
const std::initializer_list<Member> kMethod = {NAMING, TEXT("usage", Usage),
                                               TEXT("procedure", ProcedureName)};
const std::initializer_list<Member> kEnumerator = {NAMING, INT("value", Value)};
const std::initializer_list<Member> kRangeClause = {NAMING, TEXT("value", Value)};
// Modelers and packages are stored as strings. The reader does not look them up, so an environment
// may name a package the description does not contain.
const std::initializer_list<Member> kEnvironment = {NAMING, LIST("modelers", Modelers),
                                                    LIST("packages", Packages)};
const std::initializer_list<Member> kImplementation = {NAMING, TEXT("fileName", FileName),
                                                       TEXT("language", Language)};
const std::initializer_list<Member> kParameter = {NAMING,
                                                  FLAG("input", Input),
                                                  FLAG("output", Output),
                                                  FLAG("multiValued", MultiValued),
                                                  INT("lowerBound", LowerBound),
                                                  INT("upperBound", UpperBound),
                                                  TEXT("dataType", DataType)};
const std::initializer_list<Member> kDiscipline = {NAMING, INT("custoFlag", CustoFlag),
                                                   FLAG("exposed", Exposed)};

#undef TEXT
#undef INT
#undef FLAG
#undef LIST
#undef UUID_M
#undef PROPS
#undef NAMING

// How a name given in the file is found once every element exists.
enum class RefKind {
    ClassParent,    // a class or extension
    RelationParent, // a relation class
    AnyClass,       // a class, extension or relation class
    Scope,          // a class, relation class, path type, or "Class.subRelationship"
    Father,         // a path type, or "Class.subRelationship"
    Enumeration,
    Attribute,           // an attribute of the scope class or its ancestors, or "Extension.attribute"
    SimpleOfClass,       // a simple attribute of the scope class or its ancestors
    IdentifierAttribute, // the same, or "Extension.attribute" (a simple attribute of an extension)
    MaskClass,           // the class a package mask is attached to
};

// A reference waiting for its target. Refer fills link and ReferList fills children, so a queued
// entry has exactly one of them, and Apply relies on that. The message prefix is captured in where
// at reading time, because the path has moved on by the time the name is resolved. The scope is
// the class whose attributes are searched, and stays null for references that need none.
struct Pending {
    QexDicNode* node;
    RefKind kind;
    std::string name;
    std::string where;
    QexDicNode* scope = nullptr;
    std::optional<QexDicLink> link;         // set this link...
    std::optional<QexDicChildren> children; // ...or append to this list
};

// Meant for a single Read: the queues and name sets are not reset afterwards. It keeps pointers
// into the JSON document for the masks, so the document must stay alive and unchanged until Read
// returns.
class Reader {
public:
    Reader(QexDicStore& store, std::string source) : _store(store), _source(std::move(source)) {}

    void Read(const Json& doc) {
        if (!doc.is_object())
            Fail("the description must be a JSON object");
        Expect(doc, {"options", "disciplines", "packages", "enumerations", "environments", "procedures",
                     "functionOwners", "possibleExtensions", "faults"});
        if (const Json* o = Find(doc, "options")) {
            Scope s(*this, "options");
            RequireObject(*o, "options");
            Expect(*o, {"classMaskMode"});
            // Without the member the store keeps the mode it was constructed with.
            if (const Json* m = Find(*o, "classMaskMode"))
                _store.classMaskMode = Bool(*m, "classMaskMode");
        }
        ForEach(doc, "disciplines", [&](const Json& d) { ReadDiscipline(d); });
        ForEach(doc, "enumerations", [&](const Json& e) { ReadEnumeration(e); });
        ForEach(doc, "packages", [&](const Json& p) { ReadPackage(p); });
        ForEach(doc, "environments", [&](const Json& e) { ReadEnvironment(e); });
        ForEach(doc, "procedures", [&](const Json& p) { ReadProcedure(p); });
        ForEach(doc, "functionOwners", [&](const Json& f) { ReadFunctionOwner(f); });
        // Parents come first because attribute lookups in ResolveRest climb the parent chain. With
        // the steps swapped, an inherited attribute named in a unique key or identifier set would
        // not be found.
        ResolveParents();
        ResolveRest();
        // Names are checked against the store's classes at once instead of being queued, so this
        // has to follow the reading of the packages.
        if (const Json* px = Find(doc, "possibleExtensions"))
            ReadPossibleExtensions(*px);
        ForEach(doc, "faults", [&](const Json& f) { ReadFault(f); });
    }

private:
    // The element path of the messages.
    struct Scope {
        // Pushes one label for as long as the object lives. The destructor also runs when a
        // Refusal unwinds the stack, but by then Fail has already built its message from the full
        // path. Scopes must nest, since the last label is the one removed.
        Scope(Reader& r, std::string what) : reader(r) { r._path.push_back(std::move(what)); }
        ~Scope() { reader._path.pop_back(); }
        Reader& reader;
    };

    // Being noreturn, it lets callers use a pointer or value right after the check, as Name does
    // with the result of Find.
    [[noreturn]] void Fail(const std::string& fault) const { throw Refusal{Where() + fault}; }
    // For source d.json and the labels package "P" and class "C" this gives: d.json: package "P" >
    // class "C": with a trailing space, ready for the fault text. With an empty path it gives just
    // the source and a colon.
    std::string Where() const {
        std::string w = _source + ": ";
        for (std::size_t i = 0; i < _path.size(); ++i)
            w += (i ? " > " : "") + _path[i];
        return _path.empty() ? w : w + ": ";
    }

    // Returns a pointer into the document, or null when the member is absent. A member whose value
    // is JSON null is present, so the type check of the caller then refuses it.
    static const Json* Find(const Json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    void RequireObject(const Json& v, const std::string& what) const {
        if (!v.is_object())
            Fail("member \"" + what + "\" must be an object");
    }
    // Refuses a member that is not among the known ones (a misspelt member would otherwise read as
    // "nothing read").
    void Expect(const Json& obj, std::initializer_list<const char*> known,
                std::initializer_list<Member> scalars = {}) const {
        // Checks names only; the type of a value is checked where it is read. A key passes if it
        // is in the caller's known list or in the table of scalars, and the first one that is in
        // neither ends the load.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* k : known)
                ok = ok || it.key() == k;
            for (const Member& m : scalars)
                ok = ok || it.key() == m.key;
            if (!ok)
                Fail("unknown member \"" + it.key() + "\"");
        }
    }
    bool Bool(const Json& v, const char* key) const {
        if (!v.is_boolean())
            Fail(std::string("member \"") + key + "\" must be a boolean");
        return v.get<bool>();
    }
    std::string Text(const Json& v, const char* key) const {
        if (!v.is_string())
            Fail(std::string("member \"") + key + "\" must be a string");
        return v.get<std::string>();
    }
    // The default bounds are those of int, which is what makes the later casts to int lossless. A
    // caller needing another range passes it, as ReadFault does. A value such as 1.0 is a
    // floating-point number to the JSON library and is refused.
    long long Integer(const Json& v, const char* key, long long low = INT_MIN,
                      long long high = INT_MAX) const {
        if (!v.is_number_integer())
            Fail(std::string("member \"") + key + "\" must be an integer");
        // Large unsigned numbers are capped before the signed conversion, which would wrap.
        // 18446744073709551615 would turn into -1 and pass the range check; capped, it is reported
        // as 9223372036854775807 and refused.
        const long long n = v.is_number_unsigned() && v.get<unsigned long long>() > LLONG_MAX
                                ? LLONG_MAX
                                : v.get<long long>();
        if (n < low || n > high)
            Fail(std::string("member \"") + key + "\" is out of range (" + std::to_string(n) + ")");
        return n;
    }
    // One entry that is not a string refuses the whole array. An empty array is valid and gives an
    // empty vector.
    std::vector<std::string> Texts(const Json& v, const char* key) const {
        if (!v.is_array())
            Fail(std::string("member \"") + key + "\" must be an array of strings");
        std::vector<std::string> out;
        for (const Json& e : v) {
            if (!e.is_string())
                Fail(std::string("member \"") + key + "\" must be an array of strings");
            out.push_back(e.get<std::string>());
        }
        return out;
    }
    // An absent member counts as an empty list. Entries are visited in document order, and the
    // callbacks append as they go, so child lists keep the order of the description.
    template <class Fn> void ForEach(const Json& obj, const char* key, Fn fn) {
        const Json* list = Find(obj, key);
        if (!list)
            return;
        if (!list->is_array())
            Fail(std::string("member \"") + key + "\" must be an array");
        for (const Json& e : *list) {
            if (!e.is_object())
                Fail(std::string("every entry of \"") + key + "\" must be an object");
            fn(e);
        }
    }
    // Callers need the name to build the label of their Scope, so this runs before the Scope
    // opens. A missing or empty name is therefore reported under the enclosing element, with what
    // saying which kind of entry is at fault.
    std::string Name(const Json& obj, const char* what) const {
        const Json* n = Find(obj, "name");
        if (!n)
            Fail(std::string("a ") + what + " without \"name\"");
        std::string name = Text(*n, "name");
        if (name.empty())
            Fail(std::string("a ") + what + " with an empty name");
        return name;
    }
    static std::string Label(const char* what, const std::string& name) {
        return std::string(what) + " \"" + name + "\"";
    }

    // Copies the members the table knows and skips absent ones, leaving those fields unset, which
    // the element getters report as S_FALSE. Unknown keys are not noticed here, so callers run
    // Expect first.
    void Scalars(const Json& obj, std::initializer_list<Member> members, QexDicNode& node) const {
        for (const Member& m : members) {
            const Json* v = Find(obj, m.key);
            if (!v)
                continue;
            switch (m.kind) {
            case Kind::Text:
                node.SetText(static_cast<QexDicText>(m.field), Text(*v, m.key));
                break;
            case Kind::Int:
                node.SetInt(static_cast<QexDicInt>(m.field), static_cast<int>(Integer(*v, m.key)));
                break;
            case Kind::Flag:
                node.SetFlag(static_cast<QexDicFlag>(m.field), Bool(*v, m.key));
                break;
            case Kind::TextList:
                node.SetList(static_cast<QexDicTexts>(m.field), Texts(*v, m.key));
                break;
            case Kind::Uuid:
                node.uuid = Uuid(*v);
                break;
            case Kind::Properties:
                RequireObject(*v, "properties");
                // The document is an ordered_json, so the properties keep the order in which they
                // were written. Their values must be strings; numbers and booleans are refused by
                // Text.
                for (auto it = v->begin(); it != v->end(); ++it)
                    node.properties.emplace_back(it.key(), Text(it.value(), "properties"));
                break;
            }
        }
    }
    QexBinary Uuid(const Json& v) const {
        std::string text = Text(v, "uuid");
        // Dashes are dropped wherever they stand, so the 36 characters of
        // 00112233-4455-6677-8899-aabbccddeeff become the 32 digits needed. The length is tested
        // first, so a text of another length does not reach HexToBytes.
        std::erase(text, '-');
        QexBinary bytes;
        if (text.size() != 32 || QexUlo::HexToBytes(text, bytes) != S_OK)
            Fail("member \"uuid\" must be 32 hexadecimal digits");
        return bytes;
    }

    // A new element, unique by name among siblings.
    QexDicNode* New(HQMDicTYPE type, const std::string& name, std::set<std::string>& siblings,
                    const char* what) {
        // The caller's set decides how far uniqueness reaches: a set local to one owner allows the
        // same name elsewhere, and a member set makes it unique in the whole description. The type
        // plays no part, so a class and an extension of one package cannot share a name.
        if (!siblings.insert(name).second)
            Fail("duplicate " + Label(what, name));
        return _store.NewNode(type, name);
    }
    // Queues a name whose element will be put into a single link. Where() is evaluated now, while
    // the Scope objects of the caller still describe the place.
    void Refer(QexDicNode* node, RefKind kind, std::string name, QexDicLink link,
               QexDicNode* scope = nullptr) {
        _pending.push_back({node, kind, std::move(name), Where(), scope, link, std::nullopt});
    }
    // Queues one entry of a list. Entries are resolved in queue order, so the finished list keeps
    // the order in which the names were written.
    void ReferList(QexDicNode* node, RefKind kind, std::string name, QexDicChildren list,
                   QexDicNode* scope = nullptr) {
        _pending.push_back({node, kind, std::move(name), Where(), scope, std::nullopt, list});
    }

    void ReadDiscipline(const Json& d) {
        const std::string name = Name(d, "discipline");
        Scope s(*this, Label("discipline", name));
        Expect(d, {"name", "methods"}, kDiscipline);
        QexDicNode* node = New(HQMDicDISCIPLINE, name, _disciplineNames, "discipline");
        Scalars(d, kDiscipline, *node);
        ReadMethods(d, *node);
        _store.disciplines[name].push_back(node);
    }

    // Shared by disciplines and classes. A method may recur under one name as long as the usage
    // differs, which is why the nodes are created directly and not through New, whose check looks
    // at the name alone.
    void ReadMethods(const Json& owner, QexDicNode& node) {
        std::set<std::string> seen;
        ForEach(owner, "methods", [&](const Json& m) {
            const std::string name = Name(m, "method");
            Scope s(*this, Label("method", name));
            Expect(m, {"name"}, kMethod);
            const std::string usage = Find(m, "usage") ? Text(*Find(m, "usage"), "usage") : "";
            // A missing usage counts as the empty one. "Open" with usage "A" and "Open" with usage
            // "B" are both accepted, and a second "Open" with "A" is refused. The line break
            // between the parts keeps "ab" with "c" apart from "a" with "bc".
            if (!seen.insert(name + "\n" + usage).second)
                Fail("duplicate method \"" + name + "\" for the usage \"" + usage + "\"");
            QexDicNode* method = _store.NewNode(HQMDicMETHODIMPLEMENTATION, name);
            Scalars(m, kMethod, *method);
            method->owner = &node;
            node.ChildrenToFill(QexDicChildren::Methods).push_back(method);
        });
    }

    void ReadEnumeration(const Json& e) {
        const std::string name = Name(e, "enumeration");
        Scope s(*this, Label("enumeration", name));
        Expect(e, {"name", "enumerators"}, kNamed);
        QexDicNode* node = New(HQMDicENUM, name, _enumerationNames, "enumeration");
        Scalars(e, kNamed, *node);
        std::set<std::string> seen;
        ForEach(e, "enumerators", [&](const Json& x) {
            const std::string n = Name(x, "enumerator");
            Scope s2(*this, Label("enumerator", n));
            Expect(x, {"name"}, kEnumerator);
            // The value is mandatory, but two enumerators may hold the same one, since only their
            // names go into the set.
            if (!Find(x, "value"))
                Fail("an enumerator without \"value\"");
            QexDicNode* en = New(HQMDicENUMERATOR, n, seen, "enumerator");
            Scalars(x, kEnumerator, *en);
            en->owner = node;
            node->ChildrenToFill(QexDicChildren::Enumerators).push_back(en);
        });
        _store.enumerations[name].push_back(node);
    }

    void ReadPackage(const Json& p) {
        const std::string name = Name(p, "package");
        Scope s(*this, Label("package", name));
        Expect(p, {"name", "classes", "masks", "pathTypes"}, kPackage);
        QexDicNode* pkg = New(HQMDicPACKAGE, name, _packageNames, "package");
        Scalars(p, kPackage, *pkg);
        _store.packages[name].push_back(pkg);
        // The map serves lookups by name, while this list keeps the packages in the order of the
        // description.
        _store.packageList.push_back(pkg);
        // Local to the package, so two packages may each have a class of the same name. The store
        // then holds several nodes under that name, which ClassNamed has to choose between.
        std::set<std::string> classNames;
        ForEach(p, "classes", [&](const Json& c) { ReadClass(c, *pkg, classNames); });
        ForEach(p, "pathTypes", [&](const Json& t) { ReadPathType(t, *pkg); });
        std::set<std::string> maskNames;
        ForEach(p, "masks", [&](const Json& m) {
            // The names of package masks have a set of their own, so a mask may be called like a
            // class of the package.
            const std::string mn = Name(m, "package mask");
            Scope s2(*this, Label("mask", mn));
            Expect(m, {"name", "class", "usingAttributes"}, kMask);
            QexDicNode* mask = New(HQMDicMASK, mn, maskNames, "mask");
            Scalars(m, kMask, *mask);
            mask->package = pkg;
            pkg->ChildrenToFill(QexDicChildren::Elements).push_back(mask);
            // The class may belong to a package that has not been read yet, so the mask is listed
            // among the package's elements now and joins its class in Apply. Without "class" it
            // stays unattached.
            if (const Json* c = Find(m, "class"))
                Refer(mask, RefKind::MaskClass, Text(*c, "class"), QexDicLink::MaskClass);
            // Keeps a pointer to the description and a copy of the current path, so that the using
            // attributes can be read later with the same place shown in their messages.
            _packageMasks.push_back({mask, &m, _path});
        });
    }

    void ReadClass(const Json& c, QexDicNode& pkg, std::set<std::string>& siblings) {
        const std::string name = Name(c, "class");
        Scope s(*this, Label("class", name));
        Expect(c,
               {"name", "type", "parent", "parentRelationClass", "systemAttributeNames", "preferedInstance",
                "preferedInstance2", "services", "methods", "identifierSet", "uniqueKeys", "relationships",
                "subRelationships", "subClauses", "scopes", "attributes", "masks"},
               kClass);
        // Without "type" the element is an ordinary class. The four accepted types are checked
        // before New, so no node is created for another number.
        const HQMDicTYPE type =
            Find(c, "type") ? static_cast<HQMDicTYPE>(Integer(*Find(c, "type"), "type")) : HQMDicCLASS;
        if (type != HQMDicCLASS && type != HQMDicINTERFACE && type != HQMDicEXTENSION &&
            type != HQMDicRELATIONCLASS)
            Fail("member \"type\" must be 4, 6, 10 or 50 (" + std::to_string(type) + ")");
        QexDicNode* node = New(type, name, siblings, "class");
        node->package = &pkg;
        pkg.ChildrenToFill(QexDicChildren::Elements).push_back(node);
        // Nodes of the same name are kept in reading order, and QexDicStore::First is used on this
        // map wherever one node is enough.
        _store.classes[name].push_back(node);
        // try_emplace leaves an existing entry alone, so the first class read under a name stays.
        // Canonical is still called for later ones, because arguments are evaluated before the
        // call. The object may be made before the values are read, as it refers to the node and
        // does not copy it.
        _store.firstClasses.try_emplace(name, QexDicFirstClass{node, _store.Canonical(*node)});
        _classes.push_back(node);
        Scalars(c, kClass, *node);
        if (const Json* sn = Find(c, "systemAttributeNames")) {
            Scope s2(*this, "systemAttributeNames");
            RequireObject(*sn, "systemAttributeNames");
            Expect(*sn, {}, kSystemNames);
            Scalars(*sn, kSystemNames, *node);
        }
        // What "parent" means depends on the type. A relation class must find a relation class and
        // sets ParentRelation; the other types must find a class, interface or extension and set
        // Parent.
        if (const Json* v = Find(c, "parent"))
            Refer(node, type == HQMDicRELATIONCLASS ? RefKind::RelationParent : RefKind::ClassParent,
                  Text(*v, "parent"),
                  type == HQMDicRELATIONCLASS ? QexDicLink::ParentRelation : QexDicLink::Parent);
        // This member lets a class that is not a relation class descend from one. The two refusals
        // below ensure that a node gets at most one of the links Parent and ParentRelation, so it
        // has a single parent chain.
        if (const Json* v = Find(c, "parentRelationClass")) {
            if (type == HQMDicRELATIONCLASS)
                Fail("a relation class names its parent with \"parent\"");
            if (Find(c, "parent"))
                Fail("a class has one parent: \"parent\" or \"parentRelationClass\"");
            Refer(node, RefKind::RelationParent, Text(*v, "parentRelationClass"), QexDicLink::ParentRelation);
        }
        if (const Json* v = Find(c, "preferedInstance"))
            Refer(node, RefKind::ClassParent, Text(*v, "preferedInstance"), QexDicLink::Prefered);
        if (const Json* v = Find(c, "preferedInstance2"))
            Refer(node, RefKind::ClassParent, Text(*v, "preferedInstance2"), QexDicLink::Prefered2);

        std::set<std::string> elementNames; // attributes, relationships and sub-relationships share names
        ForEach(c, "attributes", [&](const Json& a) { ReadAttribute(a, *node, elementNames); });
        // Reused for sub-clauses, unique keys, services and masks, and cleared before each, so a
        // service may be called like a unique key. Relationships and sub-relationships go into
        // elementNames instead.
        std::set<std::string> seen;
        ForEach(c, "relationships", [&](const Json& r) {
            const std::string rn = Name(r, "relationship");
            Scope s2(*this, Label("relationship", rn));
            Expect(r, {"name", "type", "target"}, kRelationship);
            const HQMDicTYPE rt = Find(r, "type") ? static_cast<HQMDicTYPE>(Integer(*Find(r, "type"), "type"))
                                                  : HQMDicRELATIONSHIP;
            if (rt != HQMDicRELATIONSHIP && rt != HQMDicRELATIONSHIP2)
                Fail("member \"type\" must be 5 or 63 (" + std::to_string(rt) + ")");
            QexDicNode* rel = New(rt, rn, elementNames, "element");
            Scalars(r, kRelationship, *rel);
            rel->owner = node;
            rel->package = &pkg;
            // The target is optional and may be a relation class as well as a class or extension.
            if (const Json* t = Find(r, "target"))
                Refer(rel, RefKind::AnyClass, Text(*t, "target"), QexDicLink::Target);
            node->ChildrenToFill(QexDicChildren::Relationships).push_back(rel);
        });
        ForEach(c, "subRelationships", [&](const Json& r) {
            const std::string rn = Name(r, "sub-relationship");
            Scope s2(*this, Label("sub-relationship", rn));
            Expect(r, {"name", "semanticRelation", "father", "attributes"}, kRelationship);
            QexDicNode* sub = New(HQMDicSUBRELATIONSHIP, rn, elementNames, "element");
            Scalars(r, kRelationship, *sub);
            sub->owner = node;
            sub->package = &pkg;
            // Owner and package must be set before this call: ReadSemantics passes the owner on as
            // scope, and the attributes it reads copy the package of the sub-relationship.
            ReadSemantics(r, *sub);
            node->ChildrenToFill(QexDicChildren::SubRelationships).push_back(sub);
        });
        seen.clear();
        ForEach(c, "subClauses", [&](const Json& sc) {
            const std::string cn = Name(sc, "sub-clause");
            Scope s2(*this, Label("sub-clause", cn));
            Expect(sc, {"name", "targets"}, kNamed);
            QexDicNode* clause = New(HQMDicSUBCLAUSE, cn, seen, "sub-clause");
            Scalars(sc, kNamed, *clause);
            clause->owner = node;
            if (const Json* t = Find(sc, "targets"))
                for (const std::string& target : Texts(*t, "targets"))
                    ReferList(clause, RefKind::AnyClass, target, QexDicChildren::Targets);
            node->ChildrenToFill(QexDicChildren::SubClauses).push_back(clause);
        });
        seen.clear();
        ForEach(c, "uniqueKeys", [&](const Json& k) {
            const std::string kn = Name(k, "unique key");
            Scope s2(*this, Label("unique key", kn));
            Expect(k, {"name", "attributes"}, kNamed);
            QexDicNode* key = New(HQMDicUNIQUEKEY, kn, seen, "unique key");
            Scalars(k, kNamed, *key);
            key->owner = node;
            // A key accepts simple attributes of the class or its ancestors. Unlike in
            // "identifierSet" below, the form "Extension.attribute" is not understood here.
            if (const Json* a = Find(k, "attributes"))
                for (const std::string& attr : Texts(*a, "attributes"))
                    ReferList(key, RefKind::SimpleOfClass, attr, QexDicChildren::UkAttributes, node);
            node->ChildrenToFill(QexDicChildren::UniqueKeys).push_back(key);
        });
        seen.clear();
        ForEach(c, "services", [&](const Json& sv) {
            const std::string sn = Name(sv, "service");
            Scope s2(*this, Label("service", sn));
            Expect(sv, {"name"}, kService);
            QexDicNode* service = New(HQMDicSERVICE, sn, seen, "service");
            Scalars(sv, kService, *service);
            service->owner = node;
            node->ChildrenToFill(QexDicChildren::Services).push_back(service);
        });
        ReadMethods(c, *node);
        // The class itself is the scope, so its own attributes and inherited ones are tried before
        // the name is split at a dot.
        if (const Json* ids = Find(c, "identifierSet"))
            for (const std::string& attr : Texts(*ids, "identifierSet"))
                ReferList(node, RefKind::IdentifierAttribute, attr, QexDicChildren::IdentifierSet, node);
        // The type is tested before the list is read, so even an empty "scopes" on an ordinary
        // class is refused.
        if (const Json* sc = Find(c, "scopes")) {
            if (type != HQMDicINTERFACE && type != HQMDicEXTENSION)
                Fail("only extensions (6, 10) have \"scopes\"");
            for (const std::string& scope : Texts(*sc, "scopes"))
                ReferList(node, RefKind::Scope, scope, QexDicChildren::Scopes);
        }
        seen.clear();
        ForEach(c, "masks", [&](const Json& m) {
            // For a mask of a class the alias is required and the name defaults to it, whereas a
            // package mask needs a name and falls back to that when it has no alias.
            const Json* a = Find(m, "alias");
            if (!a)
                Fail("a mask without \"alias\"");
            const std::string alias = Text(*a, "alias");
            const std::string mn = Find(m, "name") ? Text(*Find(m, "name"), "name") : alias;
            Scope s2(*this, Label("mask", alias));
            Expect(m, {"name", "usingAttributes"}, kMask);
            if (alias.empty() || mn.empty())
                Fail("a mask with an empty alias or name");
            QexDicNode* mask = New(HQMDicMASK, mn, seen, "mask");
            // Aliases are tracked per class in a member, apart from the names in seen, because
            // package masks attached later must not repeat them either.
            if (!_maskAliases[node].insert(alias).second)
                Fail("duplicate mask alias \"" + alias + "\"");
            Scalars(m, kMask, *mask);
            mask->package = &pkg;
            mask->owner = node;
            // The class is at hand, so link and owner are set directly and nothing is queued.
            // Unlike a package mask, this one is not put into the package's Elements list.
            mask->Link(QexDicLink::MaskClass) = node;
            node->ChildrenToFill(QexDicChildren::Masks).push_back(mask);
            _classMasks.push_back({mask, &m, _path});
        });
    }

    void ReadSemantics(const Json& r, QexDicNode& node) {
        if (const Json* sr = Find(r, "semanticRelation")) {
            const std::vector<std::string> trs = Texts(*sr, "semanticRelation");
            // The three strings come together or not at all. They are stored by position, so their
            // order in the array matters.
            if (trs.size() != 3)
                Fail("member \"semanticRelation\" must hold three strings: type, role, semantics");
            node.SetText(QexDicText::SrType, trs[0]);
            node.SetText(QexDicText::SrRole, trs[1]);
            node.SetText(QexDicText::SrSemantics, trs[2]);
        }
        if (const Json* f = Find(r, "father"))
            Refer(&node, RefKind::Father, Text(*f, "father"), QexDicLink::Father, node.owner);
        std::set<std::string> names;
        ForEach(r, "attributes", [&](const Json& a) { ReadAttribute(a, node, names); });
        // Nodes without a father are added too; the loop check in ResolveRest ends at once for
        // them.
        _fathered.push_back(&node);
    }

    // The set of names is a member, so a path type name is unique over all packages, unlike a
    // class name. No owner is set, so its attributes get their package from the path type.
    void ReadPathType(const Json& t, QexDicNode& pkg) {
        const std::string name = Name(t, "path type");
        Scope s(*this, Label("path type", name));
        Expect(t, {"name", "semanticRelation", "father", "attributes"}, kPathType);
        QexDicNode* node = New(HQMDicPATHTYPE, name, _pathTypeNames, "path type");
        Scalars(t, kPathType, *node);
        node->package = &pkg;
        pkg.ChildrenToFill(QexDicChildren::Elements).push_back(node);
        _store.pathTypes[name].push_back(node);
        ReadSemantics(t, *node);
    }

    // Serves classes, sub-relationships and path types alike. The owner must already have its
    // package, which is copied to the attribute, and siblings is the set of names the attribute
    // must not repeat.
    void ReadAttribute(const Json& a, QexDicNode& owner, std::set<std::string>& siblings) {
        const std::string name = Name(a, "attribute");
        Scope s(*this, Label("attribute", name));
        Expect(a, {"name", "type", "enumeration", "range", "simpleType"}, kAttribute);
        const HQMDicTYPE type =
            Find(a, "type") ? static_cast<HQMDicTYPE>(Integer(*Find(a, "type"), "type")) : HQMDicSIMPLE;
        if (type != HQMDicSIMPLE && type != HQMDicVOLATILE)
            Fail("member \"type\" must be 3 or 26 (" + std::to_string(type) + ")");
        QexDicNode* node = New(type, name, siblings, "element");
        Scalars(a, kAttribute, *node);
        // Scalars only ensures that the number fits an int, so the narrower range of 0 to 255 is
        // enforced afterwards. An attribute without the member passes.
        if (const auto& p = node->Int(QexDicInt::PrimitiveType); p && (*p < 0 || *p > 255))
            Fail("member \"primitiveType\" is out of range (" + std::to_string(*p) + ")");
        node->owner = &owner;
        node->package = owner.package;
        owner.ChildrenToFill(QexDicChildren::Attributes).push_back(node);
        if (const Json* e = Find(a, "enumeration")) {
            Refer(node, RefKind::Enumeration, Text(*e, "enumeration"), QexDicLink::Enum);
            // Tests whether the flag was given, not what it says. Naming an enumeration turns the
            // flag on by default, but an explicit "isEnumeration": false stays false.
            if (!node->Flag(QexDicFlag::Enumeration))
                node->SetFlag(QexDicFlag::Enumeration, true);
        }
        if (const Json* r = Find(a, "range")) {
            if (!r->is_array())
                Fail("member \"range\" must be an array");
            // The range takes the attribute's name and is created even for an empty array, so an
            // attribute can have a range without clauses. It is reached through the link and is
            // not in a child list.
            QexDicNode* range = _store.NewNode(HQMDicRANGE, name);
            range->owner = node;
            node->Link(QexDicLink::Range) = range;
            for (const Json& clause : *r) {
                if (!clause.is_object())
                    Fail("every entry of \"range\" must be an object");
                // With no known names passed, a clause may hold the members of its table and
                // nothing else; even "name" is refused, since the clause takes the attribute's.
                Expect(clause, {}, kRangeClause);
                QexDicNode* rc = _store.NewNode(HQMDicRANGECLAUSE, name);
                Scalars(clause, kRangeClause, *rc);
                // The owner of a clause is the attribute, not the range that lists it.
                rc->owner = node;
                range->ChildrenToFill(QexDicChildren::RangeClauses).push_back(rc);
            }
        }
        if (const Json* st = Find(a, "simpleType")) {
            const std::string tn = Text(*st, "simpleType");
            if (tn.empty())
                Fail("member \"simpleType\" must not be empty");
            // Each attribute gets a node of its own, even when several attributes name the same
            // simple type, so there is no check for duplicates.
            QexDicNode* simpleType = _store.NewNode(HQMDicSIMPLETYPE, tn);
            // Copies the attribute's primitive type, so this has to come after Scalars has filled
            // the attribute.
            simpleType->SetInt(QexDicInt::PrimitiveType, node->Int(QexDicInt::PrimitiveType));
            node->Link(QexDicLink::SimpleType) = simpleType;
        }
    }

    void ReadEnvironment(const Json& e) {
        const std::string name = Name(e, "environment");
        Scope s(*this, Label("environment", name));
        Expect(e, {"name", "usableTypes"}, kEnvironment);
        QexDicNode* node = New(HQMDicENVIRONMENT, name, _environmentNames, "environment");
        Scalars(e, kEnvironment, *node);
        ForEach(e, "usableTypes", [&](const Json& u) {
            Expect(u, {"first", "second", "names"});
            QexDicUsableTypes types;
            // A missing "first" or "second" is stored as an empty string, so the two cases cannot
            // be told apart afterwards.
            types.first = Find(u, "first") ? Text(*Find(u, "first"), "first") : "";
            types.second = Find(u, "second") ? Text(*Find(u, "second"), "second") : "";
            if (const Json* n = Find(u, "names"))
                types.names = Texts(*n, "names");
            node->usableTypes.push_back(std::move(types));
        });
        // Stored twice, as packages are: by name for lookup and in a list that keeps the order of
        // the description.
        _store.environments[name].push_back(node);
        _store.environmentList.push_back(node);
    }

    void ReadImplementations(const Json& owner, QexDicNode& node) {
        ForEach(owner, "implementations", [&](const Json& i) {
            Expect(i, {"name"}, kImplementation);
            // An implementation without a name takes that of its procedure or function. Names are
            // not checked for uniqueness here, so several implementations may share the default.
            QexDicNode* impl = _store.NewNode(HQMDicIMPLEMENTATION,
                                              Find(i, "name") ? Text(*Find(i, "name"), "name") : node.name);
            Scalars(i, kImplementation, *impl);
            impl->owner = &node;
            node.ChildrenToFill(QexDicChildren::Implementations).push_back(impl);
        });
    }

    void ReadProcedure(const Json& p) {
        const std::string name = Name(p, "procedure");
        Scope s(*this, Label("procedure", name));
        Expect(p, {"name", "implementations", "parameters"}, kNamed);
        QexDicNode* node = New(HQMDicPROCEDURE, name, _procedureNames, "procedure");
        Scalars(p, kNamed, *node);
        ReadImplementations(p, *node);
        std::set<std::string> seen;
        ForEach(p, "parameters", [&](const Json& x) {
            const std::string pn = Name(x, "parameter");
            Scope s2(*this, Label("parameter", pn));
            Expect(x, {"name"}, kParameter);
            // Parameter names are unique within their procedure, and the child list keeps the
            // order in which they are written.
            QexDicNode* param = New(HQMDicPARAMETER, pn, seen, "parameter");
            Scalars(x, kParameter, *param);
            param->owner = node;
            node->ChildrenToFill(QexDicChildren::Parameters).push_back(param);
        });
        _store.procedures[name].push_back(node);
    }

    void ReadFunctionOwner(const Json& f) {
        const std::string name = Name(f, "function owner");
        Scope s(*this, Label("function owner", name));
        Expect(f, {"name", "functions"}, kNamed);
        QexDicNode* node = New(HQMDicFUNCTIONOWNER, name, _functionOwnerNames, "function owner");
        Scalars(f, kNamed, *node);
        std::set<std::string> seen;
        ForEach(f, "functions", [&](const Json& x) {
            const std::string fn = Name(x, "function");
            Scope s2(*this, Label("function", fn));
            Expect(x, {"name", "implementations"}, kNamed);
            // Function names are unique within one owner only; two owners may each have a function
            // of the same name.
            QexDicNode* function = New(HQMDicFUNCTION, fn, seen, "function");
            Scalars(x, kNamed, *function);
            function->owner = node;
            ReadImplementations(x, *function);
            node->ChildrenToFill(QexDicChildren::Functions).push_back(function);
        });
        _store.functionOwners[name].push_back(node);
    }

    void ReadPossibleExtensions(const Json& px) {
        Scope s(*this, "possibleExtensions");
        RequireObject(px, "possibleExtensions");
        for (auto it = px.begin(); it != px.end(); ++it) {
            Scope s2(*this, Label("type", it.key()));
            // The key may name a class of whatever type, relation classes included, whereas the
            // names in its list must be extensions or interfaces.
            if (!QexDicStore::First(_store.classes, it.key()))
                Fail("no class named \"" + it.key() + "\"");
            std::vector<std::string> names = Texts(it.value(), "possibleExtensions");
            for (const std::string& ext : names) {
                const QexDicNode* e = QexDicStore::First(_store.classes, ext);
                if (!e || (e->type != HQMDicEXTENSION && e->type != HQMDicINTERFACE))
                    Fail("no extension named \"" + ext + "\"");
            }
            // Stored as names, not as nodes, and only once all of them have passed the check
            // above.
            _store.possibleExtensions[it.key()] = std::move(names);
        }
    }

    void ReadFault(const Json& f) {
        Scope s(*this, "faults");
        Expect(f, {"element", "operation", "hresult", "times"});
        if (!Find(f, "element") || !Find(f, "operation") || !Find(f, "hresult"))
            Fail("a fault needs \"element\", \"operation\" and \"hresult\"");
        QexDicFault fault;
        // The element text is taken as it stands and is not looked up, while the operation must be
        // a name that QexDicOpFromName knows.
        fault.element = Text(*Find(f, "element"), "element");
        const std::string op = Text(*Find(f, "operation"), "operation");
        const std::optional<QexDicOp> known = QexDicOpFromName(op);
        if (!known)
            Fail("unknown operation \"" + op + "\"");
        fault.operation = *known;
        const Json& hr = *Find(f, "hresult");
        // A code may be written as text or as a number. Text allows the hexadecimal form, which
        // JSON numbers do not have.
        if (hr.is_string()) {
            const std::string text = hr.get<std::string>();
            std::size_t used = 0;
            unsigned long long v = 0;
            try {
                // Base 0 lets the prefix choose: "0x80004005" is read as hexadecimal, "010" as
                // octal 8 and "10" as ten. The count of characters used is compared with the
                // length below, so "12abc", where 2 of 5 are used, is refused.
                v = std::stoull(text, &used, 0);
            } catch (const std::exception&) {
                // Text without digits and text too large for the type both throw. Setting the
                // count to zero sends them to the same refusal as other malformed codes.
                used = 0;
            }
            if (used == 0 || used != text.size() || v > 0xFFFFFFFFull)
                Fail("member \"hresult\" must be a 32-bit code (\"" + text + "\")");
            fault.code = static_cast<HRESULT>(static_cast<std::uint32_t>(v));
        } else {
            // The bounds admit both the signed and the unsigned spelling of a 32-bit code:
            // -2147467259 and 2147500037 both become 0x80004005.
            fault.code =
                static_cast<HRESULT>(static_cast<std::uint32_t>(Integer(hr, "hresult", INT_MIN, UINT_MAX)));
        }
        // A given count must be at least 1, so the -1 stored for an absent one cannot be confused
        // with a value from the description.
        fault.times = Find(f, "times") ? static_cast<int>(Integer(*Find(f, "times"), "times", 1)) : -1;
        _store.AddFault(std::move(fault));
    }

    // Masks and their using-attribute masks are read once every class exists: their attributes may be
    // inherited or an extension's.
    struct MaskEntry {
        // Ties a mask node to the JSON it was read from. The description is a pointer into the
        // document, not a copy, and the path is a copy, because _path changes as reading goes on.
        QexDicNode* mask;
        const Json* description;
        std::vector<std::string> path;
    };

    // Several packages may hold the same name, so all nodes under it are tried in reading order
    // and the first of an accepted type is returned. If "X" is a relation class in one package and
    // a class in a later one, a "parent" of "X" on a class finds the later node.
    QexDicNode* ClassNamed(const std::string& name, std::initializer_list<HQMDicTYPE> types) const {
        if (const std::vector<QexDicNode*>* found = QexDicStore::Find(_store.classes, name))
            for (QexDicNode* n : *found)
                for (HQMDicTYPE t : types)
                    if (n->type == t)
                        return n;
        return nullptr;
    }
    QexDicNode* SubRelationshipNamed(const std::string& dotted) const {
        // The first dot splits the name: "Part.uses" is the sub-relationship "uses" of the class
        // "Part". Only the class itself is searched, not its ancestors.
        const std::size_t dot = dotted.find('.');
        if (dot == std::string::npos)
            return nullptr;
        QexDicNode* cls = QexDicStore::First(_store.classes, dotted.substr(0, dot));
        if (!cls)
            return nullptr;
        for (QexDicNode* s : cls->Children(QexDicChildren::SubRelationships))
            if (s->name == dotted.substr(dot + 1))
                return s;
        return nullptr;
    }
    static QexDicNode* InheritedAttribute(QexDicNode* cls, const std::string& name, bool simpleOnly) {
        int depth = 0;
        // The nearest class wins, so an attribute hides one of the same name further up. With
        // simpleOnly a volatile attribute of that name is passed over and the search goes on. At
        // most QexDicMaxDepth classes are looked at, the starting one included, and a null class
        // gives null.
        for (QexDicNode* c = cls; c && ++depth <= QexDicMaxDepth; c = QexDicParentOf(c))
            for (QexDicNode* a : c->Children(QexDicChildren::Attributes))
                if (a->name == name && (!simpleOnly || a->type == HQMDicSIMPLE))
                    return a;
        return nullptr;
    }
    // An attribute of the class or its ancestors, else one written "Extension.attribute".
    QexDicNode* ClassOrExtensionAttribute(QexDicNode* cls, const std::string& name, bool simpleOnly) const {
        if (QexDicNode* a = InheritedAttribute(cls, name, simpleOnly))
            return a;
        // Reached only when the whole name was not found, so an attribute whose own name contains
        // a dot takes precedence. The ancestors of the extension are searched as well.
        if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
            QexDicNode* ext = ClassNamed(name.substr(0, dot), {HQMDicEXTENSION, HQMDicINTERFACE});
            return ext ? InheritedAttribute(ext, name.substr(dot + 1), simpleOnly) : nullptr;
        }
        return nullptr;
    }
    // Finds the target without changing anything and returns null when there is none. The callers
    // build the message, because Apply has a stored place to report and ReadUsingAttributes has
    // its own wording.
    QexDicNode* Resolve(const Pending& p) const {
        switch (p.kind) {
        case RefKind::ClassParent:
            return ClassNamed(p.name, {HQMDicCLASS, HQMDicINTERFACE, HQMDicEXTENSION});
        case RefKind::RelationParent:
            return ClassNamed(p.name, {HQMDicRELATIONCLASS});
        // No filter by type is needed: ReadClass is what fills this map, and it accepts classes,
        // interfaces, extensions and relation classes alone.
        case RefKind::AnyClass:
        case RefKind::MaskClass:
            return QexDicStore::First(_store.classes, p.name);
        // When a name fits several kinds, a class comes before a path type, and the dotted form is
        // tried last.
        case RefKind::Scope:
            if (QexDicNode* n = QexDicStore::First(_store.classes, p.name))
                return n;
            if (QexDicNode* n = QexDicStore::First(_store.pathTypes, p.name))
                return n;
            return SubRelationshipNamed(p.name);
        case RefKind::Father:
            if (QexDicNode* n = QexDicStore::First(_store.pathTypes, p.name))
                return n;
            return SubRelationshipNamed(p.name);
        case RefKind::Enumeration:
            return QexDicStore::First(_store.enumerations, p.name);
        case RefKind::Attribute:
            return ClassOrExtensionAttribute(p.scope, p.name, false);
        case RefKind::SimpleOfClass:
            return InheritedAttribute(p.scope, p.name, true);
        case RefKind::IdentifierAttribute:
            return ClassOrExtensionAttribute(p.scope, p.name, true);
        }
        return nullptr;
    }
    // Wording for the refusal in Apply. A new RefKind needs a case here as well as in Resolve;
    // otherwise it resolves to null and is reported as a missing "element".
    static const char* Expected(RefKind kind) {
        switch (kind) {
        case RefKind::ClassParent:
            return "class";
        case RefKind::RelationParent:
            return "relation class";
        case RefKind::AnyClass:
        case RefKind::MaskClass:
            return "class or relation class";
        case RefKind::Scope:
            return "class, relation class, path type or sub-relationship";
        case RefKind::Father:
            return "path type or sub-relationship";
        case RefKind::Enumeration:
            return "enumeration";
        case RefKind::Attribute:
            return "attribute";
        case RefKind::SimpleOfClass:
        case RefKind::IdentifierAttribute:
            return "simple attribute";
        }
        return "element";
    }
    void Apply(const Pending& p) {
        QexDicNode* target = Resolve(p);
        // Thrown directly and not through Fail, because the current path no longer describes the
        // place where the name was read.
        if (!target)
            throw Refusal{p.where + "no " + Expected(p.kind) + " named \"" + p.name + "\""};
        if (p.link)
            p.node->Link(*p.link) = target;
        else
            p.node->ChildrenToFill(*p.children).push_back(target);
        // A package mask learns its class only here, so the steps ReadClass does at once for its
        // own masks are done now: check the alias, set the owner, list the mask. It therefore
        // comes after the class's own masks.
        if (p.kind == RefKind::MaskClass) {
            // Without an alias the mask counts under its name, the same fallback QexDicFindMask
            // uses, so two masks of one class cannot answer to the same alias.
            const std::string alias(p.node->TextOr(QexDicText::Alias, p.node->name));
            if (!_maskAliases[target].insert(alias).second)
                throw Refusal{p.where + "duplicate mask alias \"" + alias + "\""};
            p.node->owner = target;
            target->ChildrenToFill(QexDicChildren::Masks).push_back(p.node);
        }
    }

    // Applies the parent links and leaves everything else queued in its original order, on which
    // the order of the resolved lists depends. Then it checks the chains and fills the Derived
    // lists.
    void ResolveParents() {
        std::vector<Pending> rest;
        for (const Pending& p : _pending) {
            const bool parent =
                p.link && (*p.link == QexDicLink::Parent || *p.link == QexDicLink::ParentRelation);
            if (parent)
                Apply(p);
            else
                rest.push_back(p);
        }
        _pending = std::move(rest);
        // A chain longer than the number of classes goes round a loop.
        for (QexDicNode* c : _classes) {
            // With three classes where A has parent B, B has C and C has A, the walk from A is
            // back at A on step 3 and exceeds the count on step 4. A chain without a loop has at
            // most two steps here.
            std::size_t steps = 0;
            for (const QexDicNode* n = QexDicParentOf(c); n; n = QexDicParentOf(n))
                if (++steps > _classes.size())
                    throw Refusal{_source + ": " + Label("class", c->name) + ": parent loop"};
            // The reverse of the parent link, filled in reading order of the classes.
            if (QexDicNode* parent = QexDicParentOf(c))
                parent->ChildrenToFill(QexDicChildren::Derived).push_back(c);
        }
    }

    // Builds two nodes per entry: an attribute mask, which points to the attribute and its
    // enumerations, and a using-attribute mask, which holds the values of the entry and points to
    // the first. A mask without the member is left as it is.
    void ReadUsingAttributes(const MaskEntry& entry) {
        QexDicNode* mask = entry.mask;
        QexDicNode* cls = mask->Link(QexDicLink::MaskClass);
        const Json* list = Find(*entry.description, "usingAttributes");
        if (!list)
            return;
        // Puts back the path saved when the mask was read, so that Fail and the Scope below name
        // the package, class and mask although the walk through the document is long over.
        _path = entry.path;
        if (!list->is_array())
            Fail("member \"usingAttributes\" must be an array");
        // Masks read inside a class have had their link since then, so this concerns package masks
        // without "class". It applies to an empty list too.
        if (!cls)
            Fail("a package mask with using attributes must name its \"class\"");
        std::set<std::string> seen;
        for (const Json& u : *list) {
            if (!u.is_object())
                Fail("every entry of \"usingAttributes\" must be an object");
            const Json* a = Find(u, "attribute");
            if (!a)
                Fail("a using attribute without \"attribute\"");
            const std::string attr = Text(*a, "attribute");
            Scope s(*this, Label("using attribute", attr));
            Expect(u, {"attribute", "enumeration", "helpEnumeration"}, kUsingAttribute);
            if (!seen.insert(attr).second)
                Fail("duplicate using attribute");
            // Serves as a search request for Resolve. It has no node, link or list, so it must not
            // be given to Apply.
            Pending ref{nullptr, RefKind::Attribute, attr, Where(), cls, std::nullopt, std::nullopt};
            QexDicNode* attribute = Resolve(ref);
            if (!attribute)
                Fail("no attribute named \"" + attr + "\" on the class, its ancestors or an extension");
            // Named after the attribute found and not after the text in the description: an entry
            // "Ext.a" gives nodes named "a".
            QexDicNode* am = _store.NewNode(HQMDicATTRIBUTEMASK, attribute->name);
            am->Link(QexDicLink::Attribute) = attribute;
            // The attribute's own enumeration is the default, and an "enumeration" in the entry
            // replaces it in the loop below. The help enumeration has no default.
            am->Link(QexDicLink::Enum) = attribute->Link(QexDicLink::Enum);
            am->owner = cls;
            for (const auto& [key, link] : {std::pair{"enumeration", QexDicLink::Enum},
                                            std::pair{"helpEnumeration", QexDicLink::HelpEnum}})
                if (const Json* e = Find(u, key)) {
                    const std::string en = Text(*e, key);
                    QexDicNode* found = QexDicStore::First(_store.enumerations, en);
                    if (!found)
                        Fail("no enumeration named \"" + en + "\"");
                    am->Link(link) = found;
                }
            // Both nodes are owned by the class of the mask, but only this one is put into the
            // mask's list; the attribute mask is reached through its AttributeMask link.
            QexDicNode* uam = _store.NewNode(HQMDicUSINGATTRIBUTEMASK, attribute->name);
            Scalars(u, kUsingAttribute, *uam);
            // Here the access mode must lie between 0 and 4 when given. ReadAttribute sets no such
            // bound on the member of the same name.
            if (const auto& m = uam->Int(QexDicInt::AccessMode); m && (*m < 0 || *m > 4))
                Fail("member \"accessMode\" is out of range (" + std::to_string(*m) + ")");
            if (const auto& p = uam->Int(QexDicInt::PrimitiveType); p && (*p < 0 || *p > 255))
                Fail("member \"primitiveType\" is out of range (" + std::to_string(*p) + ")");
            uam->Link(QexDicLink::AttributeMask) = am;
            uam->owner = cls;
            mask->ChildrenToFill(QexDicChildren::UsingAttributeMasks).push_back(uam);
        }
        // The next mask sets its own path, and the father and fault messages that follow a mask
        // must not inherit this one.
        _path.clear();
    }

    // Attaches package masks first, then applies the remaining references in reading order. Each
    // pass goes through the whole queue and takes just its own kind.
    void ResolveRest() {
        for (const Pending& p : _pending)
            if (p.kind == RefKind::MaskClass)
                Apply(p);
        for (const Pending& p : _pending)
            if (p.kind != RefKind::MaskClass)
                Apply(p);
        for (QexDicNode* n : _fathered) {
            // A father chain without repetition cannot have more links than the store has nodes,
            // so a longer one must go round. This runs after the Father links have been applied;
            // before that the chains would all look empty.
            std::size_t steps = 0;
            for (const QexDicNode* f = n->Link(QexDicLink::Father); f; f = f->Link(QexDicLink::Father))
                if (++steps > _store.Nodes().size())
                    throw Refusal{
                        _source + ": " +
                        Label(n->type == HQMDicPATHTYPE ? "path type" : "sub-relationship", n->name) +
                        ": father loop"};
        }
        // Has to come last: it needs the MaskClass links to know where to search, and it copies
        // the Enum links of attributes, which the loops above have only just set.
        for (const MaskEntry& m : _classMasks)
            ReadUsingAttributes(m);
        for (const MaskEntry& m : _packageMasks)
            ReadUsingAttributes(m);
    }

    QexDicStore& _store;
    std::string _source;
    // Labels of the elements being read, outermost first. Scope pushes and pops them, and
    // ReadUsingAttributes replaces the whole list while it works on a mask.
    std::vector<std::string> _path;
    // Filled while reading. ResolveParents takes the parent references out, and ResolveRest goes
    // through what is left.
    std::vector<Pending> _pending;
    std::vector<QexDicNode*> _classes;
    std::vector<QexDicNode*> _fathered;
    std::vector<MaskEntry> _classMasks;
    std::vector<MaskEntry> _packageMasks;
    // Aliases in use per class, filled first by the masks written inside the class and later by
    // the package masks that name it.
    std::map<const QexDicNode*, std::set<std::string>> _maskAliases;
    // Names that must be unique over the whole description. Sets for classes, masks, attributes
    // and other nested elements are local to the functions that read their owners.
    std::set<std::string> _packageNames, _disciplineNames, _enumerationNames, _pathTypeNames,
        _environmentNames, _procedureNames, _functionOwnerNames;
};

} // namespace

std::unique_ptr<QexDicStore> QexDicLoader::LoadJson(const Json& description, const std::string& source,
                                                    std::string& message) {
    auto store = std::make_unique<QexDicStore>(source);
    try {
        // The reader is a temporary and is gone after this statement, and with it its pointers
        // into the description. The store is what remains.
        Reader(*store, source).Read(description);
    } catch (const Refusal& r) {
        message = r.text;
        // The unique_ptr destroys the store together with the nodes read so far; the caller gets
        // the message alone.
        return nullptr;
    } catch (const std::exception& e) {
        // Other exceptions do not know the source, so it is put in front here.
        message = source + ": " + e.what();
        return nullptr;
    }
    // Removes text left from an earlier failed load, so an empty message goes with a returned
    // store.
    message.clear();
    return store;
}

std::unique_ptr<QexDicStore> QexDicLoader::LoadText(std::string_view text, const std::string& source,
                                                    std::string& message) {
    Json doc;
    try {
        // Syntax errors are caught here, apart from those in LoadJson, so that the message can
        // tell malformed JSON from a well-formed description that was refused.
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        message = source + ": not valid JSON: " + e.what();
        return nullptr;
    }
    // The parsed document is a local that lives until this call returns, which is as long as the
    // reader's pointers into it are used.
    return LoadJson(doc, source, message);
}

std::unique_ptr<QexDicStore> QexDicLoader::LoadFile(const std::string& path, std::string& message) {
    // Binary mode hands the bytes to the parser without newline translation. The path also serves
    // as the source name that starts the messages.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message = path + ": cannot be read";
        return nullptr;
    }
    std::ostringstream text;
    // An empty file adds no characters, so the text stays empty and LoadText reports it as invalid
    // JSON, not as unreadable.
    text << in.rdbuf();
    return LoadText(text.str(), path, message);
}
