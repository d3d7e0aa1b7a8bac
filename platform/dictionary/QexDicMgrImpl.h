/*
 * Declares the one object through which callers search a dictionary by name. It holds no look-up
 * state of its own: each answer is read from the store's indexes and lists at the time of the
 * call. Look serves the single look-ups that need at most a filter on the node, and Candidates
 * those that also weigh modeler and package.
 */
#pragma once
// The manager object of one dictionary: look-ups in the dictionary's name indexes, counted on its
// manager node.
#include <qex/HQMIDicMgr.h>
#include <qex/QexDicStore.h>

class QexDicMgrImpl final : public HQMIDicMgr {
public:
    explicit QexDicMgrImpl(QexDicStore& store) : _store(store) {}

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    const char* IsA() const override { return "HQMIDicMgr"; }
    int IsAKindOf(const char* name) const override;

    HRESULT GetPackage(const QexUnicodeString& name, HQMIDicPackage** out) override;
    HRESULT GetGenericClass(const QexUnicodeString& name, HQMIDicGenericClass** out, int flag) override;
    HRESULT GetPathType(const QexUnicodeString& name, HQMIDicPathType** out, int flag) override;
    HRESULT GetExtension(const QexUnicodeString& name, HQMIDicExtension** out) override;
    HRESULT GetDiscipline(const QexUnicodeString& name, HQMIDicDiscipline** out) override;
    HRESULT GetProcedure(const QexUnicodeString& name, HQMIDicProcedure** out) override;
    HRESULT GetFunctionOwner(const QexUnicodeString& name, HQMIDicFunctionOwner** out) override;
    HRESULT GetEnvironment(const QexUnicodeString& name, HQMIDicEnvironment** out) override;
    HRESULT ListEnvironments(HQMIDicList& out) override;
    HRESULT ListPackages(HQMIDicList& out, int flag) override;
    HRESULT ListPossibleExtensions(const QexUnicodeString& typeName,
                                   QexListValQexUnicodeString& out) override;
    HRESULT ListChildren(const QexUnicodeString& name, HQMDicTYPE type, int depth, HQMIDicList& out,
                         QexRawCollint& levels) override;
    HRESULT ListElementsByName(const QexUnicodeString& name, HQMDicTYPE type, HQMIDicList& out) override;
    HRESULT GetGenericClassFromTypeId(const QexUnicodeString& modeler, const QexUnicodeString& package,
                                      const QexUnicodeString& typeName, HQMIDicGenericClass** out) override;
    HRESULT GetListOfGenericClassFromTypeId(const QexUnicodeString& modeler, const QexUnicodeString& package,
                                            const QexUnicodeString& typeName, HQMIDicList& out) override;

private:
    // Must come before the store is searched. Callers pass on whatever it returns unless it is
    // S_OK, so even another success code ends the call. The store's manager node must exist, as it
    // is dereferenced unchecked.
    HRESULT Enter(QexDicOp op) { return _store.Enter(*_store.ManagerNode(), op); }
    // The first element of the name in index (accepted by the filter), one reference; E_FAIL when none.
    template <class I, class Accept>
    HRESULT Look(QexDicOp op, const QexDicNameIndex& index, const QexUnicodeString& name, I** out,
                 Accept accept);
    // The classes of that name that fit the modeler and package, without adding references; the
    // caller hands them out.
    std::vector<QexDicNode*> Candidates(const QexUnicodeString& modeler, const QexUnicodeString& package,
                                        const QexUnicodeString& typeName) const;

    // A plain reference that does not keep the store alive.
    QexDicStore& _store;
};
