#pragma once
// Builds a dictionary description in code, in the vocabulary of the dictionary file (every member is
// set by the name the file gives it), and checks it with the same reader as a file. Elements are
// addressed by their place in the description, so adding more never invalidates one.
//     QexDicBuilder b;
//     auto pkg = b.Package("PLMCORE").Set("modeler", "PLMCORE");
//     auto cls = pkg.Class("PLMReference").Set("abstract", true);
//     cls.Attribute("V_Name", HQMDicPRIMITIVE_STRING);
//     cls.Mask("DEFAULT").UsingAttribute("V_Name", 1, 0);
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <qex/HQMDicDefinitions.h>
#include <qex/QexHResult.h>

class QexDicStore;

class QexDicBuilder {
public:
    using Json = nlohmann::ordered_json;

    class Element {
    public:
        // Sets a member, replacing an earlier value.
        Element& Set(std::string_view key, Json value);
        // Appends an object with that name to the array member list, and gives it.
        Element Add(std::string_view list, std::string_view name);
        Json& Value() const;

        Element Class(std::string_view name, HQMDicTYPE type = HQMDicCLASS);
        Element PathType(std::string_view name);
        Element Attribute(std::string_view name, HQMDicPRIMITIVEType primitiveType,
                          HQMDicTYPE type = HQMDicSIMPLE);
        Element Mask(std::string_view alias);
        Element UsingAttribute(std::string_view attribute, int order, HQMDicACCESSMODE accessMode);
        Element Relationship(std::string_view name, std::string_view target,
                             HQMDicTYPE type = HQMDicRELATIONSHIP);
        Element SubRelationship(std::string_view name);
        Element Enumerator(std::string_view name, int value);

    private:
        friend class QexDicBuilder;
        Element(QexDicBuilder& builder, Json::json_pointer at) : _builder(&builder), _at(std::move(at)) {}
        QexDicBuilder* _builder;
        Json::json_pointer _at;
    };

    QexDicBuilder();

    QexDicBuilder& ClassMaskMode(bool on);
    Element Package(std::string_view name);
    Element Enumeration(std::string_view name);
    Element Discipline(std::string_view name);
    Element Environment(std::string_view name);
    Element Procedure(std::string_view name);
    Element FunctionOwner(std::string_view name);
    QexDicBuilder& PossibleExtension(std::string_view typeName, std::string_view extensionName);
    // times -1: every call.
    QexDicBuilder& Fault(std::string_view element, std::string_view operation, HRESULT code, int times = -1);

    const Json& Description() const { return _doc; }
    // The description as the text of a dictionary file.
    std::string Text() const;
    // The dictionary, read as a file would be; null and the message when the description is refused.
    std::unique_ptr<QexDicStore> Build(std::string& message) const;

private:
    Element Top(std::string_view list, std::string_view name);
    Json _doc;
};
