/*
 * Answers queries about a class-like dictionary node from the node itself and, where inheritance
 * applies, from its ancestors. The shared operations sit in a template over the interface I, and
 * two final classes add what their own interface needs. Inherited queries start from Lineage, then
 * either stop at the first match through FindInherited or gather all matches through
 * ListInherited. The template bodies are in the .cpp, which instantiates them for HQMIDicExtension
 * and HQMIDicRelationClass, so another interface needs an instantiation there as well.
 */
#pragma once
// The element objects of classes, extensions and relation classes.
#include <qex/HQMIDicExtension.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexDicElementBase.h>

// The operations classes and relation classes share, over the node and its ancestors.
template <class I> class QexDicGenericClassOps : public QexDicElementBase<I> {
public:
    using QexDicElementBase<I>::QexDicElementBase;

    HRESULT GetParent(HQMIDicGenericClass** out) override;
    HRESULT GetParentRelationClass(HQMIDicRelationClass** out) override;
    // The three attribute getters return E_INVALIDARG for a null out, E_FAIL when the lineage has
    // no attribute of that name and kind, and E_UNEXPECTED when the lineage is too deep.
    HRESULT GetAttribute(const QexUnicodeString& name, HQMIDicAttribute** out) override;
    HRESULT GetSimpleAttribute(const QexUnicodeString& name, HQMIDicSimple** out) override;
    HRESULT GetVolatileAttribute(const QexUnicodeString& name, HQMIDicAttribute** out) override;
    HRESULT ListAttributesForOperation(const QexUnicodeString& operation, HQMIDicList& out) override;
    HRESULT ListElementsOfType(HQMDicTYPE type, HQMIDicList& out, int withInheritance) override;
    HRESULT ListSubElements(HQMIDicList& out, int withInheritance) override;
    HRESULT ListMasks(HQMIDicList& out) override;
    // An unknown alias gives S_FALSE with *out null. S_FALSE passes SUCCEEDED, so callers must
    // compare with S_OK or test the pointer.
    HRESULT GetMask(const QexUnicodeString& alias, HQMIDicMask** out) override;
    // S_OK means the mask was made by this call, S_FALSE that the class already had one.
    HRESULT CreateDefaultMask() override;
    // Fails with E_INVALIDARG for an empty alias and E_FAIL for one already in use, leaving *out
    // null in both cases.
    HRESULT CreateMask(const QexUnicodeString& alias, HQMIDicMask** out, const QexDbBinary& id) override;
    HRESULT ListUniqueKeys(HQMIDicList& out, int withInheritance) override;
    HRESULT ListSubRelationships(HQMIDicList& out, int withInheritance) override;
    HRESULT ListServices(HQMIDicList& out, int withInheritance) override;
    HRESULT HasCoreTypeName() override;
    HRESULT GetCoreTypeName(QexUnicodeString& out) override;
    HRESULT IsLevelTwo() override;
    HRESULT IsLevelThree() override;
    // S_OK for yes and S_FALSE for no, so SUCCEEDED does not tell the two apart.
    HRESULT HasMethod(const QexUnicodeString& method) override;
    HRESULT GetMethodImplementationForUsage(const QexUnicodeString& method, const QexUnicodeString& usage,
                                            HQMIDicMethodImplementation** out) override;
    // The answer is in out, not in the return value: S_OK comes back for false as well as true.
    HRESULT IsDisciplineAuthorized(const QexUnicodeString& discipline, bool& out) override;
    HRESULT GetVisibility(int flag, short& out) override;
    HRESULT IsAbstract(bool& out) override;
    HRESULT GetRUQExposition(int& out) override;
    HRESULT GetDerivability(int& out) override;
    HRESULT IsDerivable(int flag, bool& out) override;
    HRESULT IsStructuredConnection(bool& out) override;
    HRESULT GetCreationDateAttributeName(QexUnicodeString& out) override;
    HRESULT GetModificationAttributeName(QexUnicodeString& out) override;
    HRESULT GetOrganizationAttributeName(QexUnicodeString& out) override;
    HRESULT GetOwnerAttributeName(QexUnicodeString& out) override;
    HRESULT GetProjectAttributeName(QexUnicodeString& out) override;
    HRESULT GetReservedAttributeName(QexUnicodeString& out) override;
    HRESULT GetReservedByAttributeName(QexUnicodeString& out) override;
    HRESULT GetRevisionAttributeName(QexUnicodeString& out) override;
    HRESULT GetMajorRevisionAttributeName(QexUnicodeString& out) override;
    HRESULT GetMaturityAttributeName(QexUnicodeString& out) override;

protected:
    // The node and its ancestors, nearest first; false (after a failed check) past the depth bound.
    bool Lineage(std::vector<QexDicNode*>& out, bool withInheritance) const;
    // The first element of that name among the children lists, with inheritance, that fn accepts.
    template <class Accept>
    QexDicNode* FindInherited(std::initializer_list<QexDicChildren> lists, std::string_view name,
                              Accept accept, bool& bounded) const;
    // Calls Enter(op) itself, so a caller passes its own operation code and does not enter first.
    // Matches are appended to out without clearing it, and HQMDicANY as type lets every element
    // through.
    HRESULT ListInherited(QexDicOp op, std::initializer_list<QexDicChildren> lists, HQMDicTYPE type,
                          bool withInheritance, HQMIDicList& out);
};

// Classes (4) and extensions (6, 10); the extension operations answer only for extensions.
class QexDicClassImpl final : public QexDicGenericClassOps<HQMIDicExtension> {
public:
    using QexDicGenericClassOps<HQMIDicExtension>::QexDicGenericClassOps;

    HRESULT GetParentClass(HQMIDicClass** out) override;
    HRESULT GetUuid(QexBinary& out) override;
    HRESULT GetPreferedInstance(HQMIDicClass** out) override;
    HRESULT GetPreferedInstance2(HQMIDicClass** out) override;
    // Looks at the identifier set of this class alone; one on a parent does not count.
    HRESULT HasIdentifierSet(bool& out) override;
    HRESULT GetIdentifierSetAttributes(QexListValHQMIDicSimple_var& out) override;
    HRESULT GetElementByName(const QexUnicodeString& name, HQMIDicElement** out) override;
    // Leaves volatile attributes out, unlike ListSubElements; ListVolatileAttributes gives those.
    HRESULT ListElementsWithInheritance(HQMIDicList& out) override;
    HRESULT ListVolatileAttributes(HQMIDicList& out, int withInheritance) override;

    HRESULT GetScopes(HQMIDicList& out) override;
    HRESULT IsIRPC() override;
    HRESULT IsResetOnCloning() override;
    HRESULT IsResetOnNewVersion() override;
    HRESULT IsLevelFour() override;
    HRESULT IsLevelFive() override;
    HRESULT ListSimpleAttributes(QexListValHQMIDicSimple_var& out, int withInheritance) override;
};

// Shares all lookups with classes through the template and adds only the listing of sub-clauses,
// which follows the same inheritance rules.
class QexDicRelationClassImpl final : public QexDicGenericClassOps<HQMIDicRelationClass> {
public:
    using QexDicGenericClassOps<HQMIDicRelationClass>::QexDicGenericClassOps;

    HRESULT ListSubClauses(HQMIDicList& out, int withInheritance) override;
};
