#pragma once
// What classes, extensions and relation classes have in common: their parent, attributes, masks,
// keys, sub-relationships, services, methods and flags.
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicMask.h>
#include <qex/HQMIDicMethodImplementation.h>
#include <qex/HQMIDicSimple.h>
#include <qex/QexListVal.h>

class HQMIDicRelationClass;
class HQMIDicRelationClass_var;

class HQMIDicGenericClass : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    // The parent class or relation class; S_FALSE and null at the top.
    virtual HRESULT GetParent(HQMIDicGenericClass** out) = 0;
    // The parent relation class: a relation class's parent, or the relation class a class derives from.
    virtual HRESULT GetParentRelationClass(HQMIDicRelationClass** out) = 0;
    HRESULT GetParentRelationClass(HQMIDicRelationClass_var& out);

    // Any attribute of the class or of its ancestors, whatever the masks.
    virtual HRESULT GetAttribute(const QexUnicodeString& name, HQMIDicAttribute** out) = 0;
    // Simple (3) and volatile (26) attributes by name, searched with inheritance.
    virtual HRESULT GetSimpleAttribute(const QexUnicodeString& name, HQMIDicSimple** out) = 0;
    virtual HRESULT GetVolatileAttribute(const QexUnicodeString& name, HQMIDicAttribute** out) = 0;
    // The attributes declared for an operation, with inheritance, in declaration order.
    virtual HRESULT ListAttributesForOperation(const QexUnicodeString& operation, HQMIDicList& out) = 0;
    // Own elements of a type (0: attributes, relationships, sub-relationships of every type), and with
    // inheritance those of the ancestors after them.
    virtual HRESULT ListElementsOfType(HQMDicTYPE type, HQMIDicList& out, int withInheritance = 0) = 0;
    // Attributes, relationships and sub-relationships of the class and its ancestors.
    virtual HRESULT ListSubElements(HQMIDicList& out, int withInheritance) = 0;

    // Masks of this class only (never inherited), in declaration then creation order.
    virtual HRESULT ListMasks(HQMIDicList& out) = 0;
    // S_OK with the mask of that alias; S_FALSE and null when the class has none.
    virtual HRESULT GetMask(const QexUnicodeString& alias, HQMIDicMask** out) = 0;
    // Creates the DEFAULT mask when missing (S_FALSE when it exists).
    virtual HRESULT CreateDefaultMask() = 0;
    // Creates a mask of the class (class-mask mode); E_FAIL when the alias is taken.
    virtual HRESULT CreateMask(const QexUnicodeString& alias, HQMIDicMask** out, const QexDbBinary& id) = 0;

    virtual HRESULT ListUniqueKeys(HQMIDicList& out, int withInheritance = 0) = 0;
    virtual HRESULT ListSubRelationships(HQMIDicList& out, int withInheritance) = 0;
    virtual HRESULT ListServices(HQMIDicList& out, int withInheritance = 1) = 0;

    // S_OK when the class declares a core-type name.
    virtual HRESULT HasCoreTypeName() = 0;
    virtual HRESULT GetCoreTypeName(QexUnicodeString& out) = 0;
    virtual HRESULT IsLevelTwo() = 0;
    virtual HRESULT IsLevelThree() = 0;

    // Methods, with inheritance; the usage may be empty.
    virtual HRESULT HasMethod(const QexUnicodeString& method) = 0;
    virtual HRESULT GetMethodImplementationForUsage(const QexUnicodeString& method,
                                                    const QexUnicodeString& usage,
                                                    HQMIDicMethodImplementation** out) = 0;
    // S_OK, out true when the class (or an ancestor) authorizes the discipline.
    virtual HRESULT IsDisciplineAuthorized(const QexUnicodeString& discipline, bool& out) = 0;

    virtual HRESULT GetVisibility(int flag, short& out) = 0;
    virtual HRESULT IsAbstract(bool& out) = 0;
    virtual HRESULT GetRUQExposition(int& out) = 0;
    virtual HRESULT GetDerivability(int& out) = 0;
    virtual HRESULT IsDerivable(int flag, bool& out) = 0;
    virtual HRESULT IsStructuredConnection(bool& out) = 0;

    // Names of the system attributes.
    virtual HRESULT GetCreationDateAttributeName(QexUnicodeString& out) = 0;
    virtual HRESULT GetModificationAttributeName(QexUnicodeString& out) = 0;
    virtual HRESULT GetOrganizationAttributeName(QexUnicodeString& out) = 0;
    virtual HRESULT GetOwnerAttributeName(QexUnicodeString& out) = 0;
    virtual HRESULT GetProjectAttributeName(QexUnicodeString& out) = 0;
    virtual HRESULT GetReservedAttributeName(QexUnicodeString& out) = 0;
    virtual HRESULT GetReservedByAttributeName(QexUnicodeString& out) = 0;
    virtual HRESULT GetRevisionAttributeName(QexUnicodeString& out) = 0;
    virtual HRESULT GetMajorRevisionAttributeName(QexUnicodeString& out) = 0;
    virtual HRESULT GetMaturityAttributeName(QexUnicodeString& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicGenericClass);

extern const GUID IID_HQMIDicGenericClass;
