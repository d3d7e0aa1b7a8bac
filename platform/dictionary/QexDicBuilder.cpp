/*
 * Composes a dictionary as a JSON document in memory and hands it to the loader to get a store. An
 * Element is a light handle made of the builder's address and a JSON pointer into the document, so
 * the builder must outlive its elements. Add and the methods built on it append an object to a
 * list and return a handle on the new child, while Set stays on the same element for chaining.
 */
#include <qex/QexDicBuilder.h>

#include <qex/QexDicLoader.h>

namespace {
// The cast to unsigned makes a negative HRESULT print as eight hex digits: E_FAIL becomes
// 0x80004005, ten characters that fit the buffer with their terminator.
std::string Hex(HRESULT code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}
} // namespace

QexDicBuilder::Element& QexDicBuilder::Element::Set(std::string_view key, Json value) {
    Value()[std::string(key)] = std::move(value);
    return *this;
}

// Creates the list on first use and returns the path of the entry just pushed. The second class of
// the first package gets /packages/0/classes/1.
QexDicBuilder::Element QexDicBuilder::Element::Add(std::string_view list, std::string_view name) {
    Json& array = Value()[std::string(list)];
    if (!array.is_array())
        array = Json::array();
    array.push_back(Json{{"name", std::string(name)}});
    return Element(*_builder, _at / std::string(list) / (array.size() - 1));
}

// Looks the path up afresh on each call. A kept reference could dangle once a push_back makes an
// array reallocate; the path stays good.
QexDicBuilder::Json& QexDicBuilder::Element::Value() const {
    return _builder->_doc[_at];
}

QexDicBuilder::Element QexDicBuilder::Element::Class(std::string_view name, HQMDicTYPE type) {
    Element c = Add("classes", name);
    // The type is written only when it differs from a plain class, so an ordinary entry holds just
    // its name.
    if (type != HQMDicCLASS)
        c.Set("type", type);
    return c;
}

QexDicBuilder::Element QexDicBuilder::Element::PathType(std::string_view name) {
    return Add("pathTypes", name);
}

QexDicBuilder::Element QexDicBuilder::Element::Attribute(std::string_view name,
                                                         HQMDicPRIMITIVEType primitiveType, HQMDicTYPE type) {
    Element a = Add("attributes", name);
    a.Set("primitiveType", primitiveType);
    if (type != HQMDicSIMPLE)
        a.Set("type", type);
    return a;
}

// Appends by hand because the entry is keyed by alias, where Add would write a name.
QexDicBuilder::Element QexDicBuilder::Element::Mask(std::string_view alias) {
    Json& array = Value()["masks"];
    if (!array.is_array())
        array = Json::array();
    array.push_back(Json{{"alias", std::string(alias)}});
    return Element(*_builder, _at / "masks" / (array.size() - 1));
}

QexDicBuilder::Element QexDicBuilder::Element::UsingAttribute(std::string_view attribute, int order,
                                                              HQMDicACCESSMODE accessMode) {
    Json& array = Value()["usingAttributes"];
    if (!array.is_array())
        array = Json::array();
    array.push_back(
        Json{{"attribute", std::string(attribute)}, {"order", order}, {"accessMode", accessMode}});
    return Element(*_builder, _at / "usingAttributes" / (array.size() - 1));
}

QexDicBuilder::Element QexDicBuilder::Element::Relationship(std::string_view name, std::string_view target,
                                                            HQMDicTYPE type) {
    Element r = Add("relationships", name);
    r.Set("target", std::string(target));
    if (type != HQMDicRELATIONSHIP)
        r.Set("type", type);
    return r;
}

QexDicBuilder::Element QexDicBuilder::Element::SubRelationship(std::string_view name) {
    return Add("subRelationships", name);
}

QexDicBuilder::Element QexDicBuilder::Element::Enumerator(std::string_view name, int value) {
    // Set returns a reference to the temporary from Add; returning by value copies it before the
    // temporary ends.
    return Add("enumerators", name).Set("value", value);
}

QexDicBuilder::QexDicBuilder() : _doc(Json::object()) {}

QexDicBuilder& QexDicBuilder::ClassMaskMode(bool on) {
    _doc["options"]["classMaskMode"] = on;
    return *this;
}

QexDicBuilder::Element QexDicBuilder::Top(std::string_view list, std::string_view name) {
    // The empty JSON pointer stands for the document root, so the list becomes a top-level key.
    return Element(*this, Json::json_pointer()).Add(list, name);
}

QexDicBuilder::Element QexDicBuilder::Package(std::string_view name) {
    return Top("packages", name);
}
QexDicBuilder::Element QexDicBuilder::Enumeration(std::string_view name) {
    return Top("enumerations", name);
}
QexDicBuilder::Element QexDicBuilder::Discipline(std::string_view name) {
    return Top("disciplines", name);
}
QexDicBuilder::Element QexDicBuilder::Environment(std::string_view name) {
    return Top("environments", name);
}
QexDicBuilder::Element QexDicBuilder::Procedure(std::string_view name) {
    return Top("procedures", name);
}
QexDicBuilder::Element QexDicBuilder::FunctionOwner(std::string_view name) {
    return Top("functionOwners", name);
}

QexDicBuilder& QexDicBuilder::PossibleExtension(std::string_view typeName, std::string_view extensionName) {
    Json& list = _doc["possibleExtensions"][std::string(typeName)];
    if (!list.is_array())
        list = Json::array();
    list.push_back(std::string(extensionName));
    return *this;
}

// Records a fault entry with the code as hex text. A times of 0 or less leaves that key out; 2
// writes it as 2.
QexDicBuilder& QexDicBuilder::Fault(std::string_view element, std::string_view operation, HRESULT code,
                                    int times) {
    Json fault = {
        {"element", std::string(element)}, {"operation", std::string(operation)}, {"hresult", Hex(code)}};
    if (times > 0)
        fault["times"] = times;
    Json& list = _doc["faults"];
    if (!list.is_array())
        list = Json::array();
    list.push_back(std::move(fault));
    return *this;
}

std::string QexDicBuilder::Text() const {
    return _doc.dump(2);
}

// Passes the document itself, not its text, and leaves it unchanged, so the builder can be
// extended and built again.
std::unique_ptr<QexDicStore> QexDicBuilder::Build(std::string& message) const {
    return QexDicLoader::LoadJson(_doc, "builder", message);
}
