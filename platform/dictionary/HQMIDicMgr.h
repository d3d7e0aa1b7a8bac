#pragma once
// The process-wide manager of the metadata dictionary, loaded from the dictionary file that the
// variable QEX_DICTIONARY_FILE names (or installed by a test). Look-ups answer S_OK with the element
// (one reference for the caller), or E_FAIL and null when there is no element of that name.
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicDiscipline.h>
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicEnvironment.h>
#include <qex/HQMIDicExtension.h>
#include <qex/HQMIDicFunctionOwner.h>
#include <qex/HQMIDicGenericClass.h>
#include <qex/HQMIDicPackage.h>
#include <qex/HQMIDicPathType.h>
#include <qex/HQMIDicProcedure.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexRawColl.h>

class HQMIDicMgr : public QexBaseUnknown {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetPackage(const QexUnicodeString& name, HQMIDicPackage** out) = 0;
    // The class, extension or relation class of that name (the first declared when several packages
    // hold one); the flag is kept for callers and not interpreted.
    virtual HRESULT GetGenericClass(const QexUnicodeString& name, HQMIDicGenericClass** out,
                                    int flag = 0) = 0;
    virtual HRESULT GetPathType(const QexUnicodeString& name, HQMIDicPathType** out, int flag = 0) = 0;
    virtual HRESULT GetExtension(const QexUnicodeString& name, HQMIDicExtension** out) = 0;
    virtual HRESULT GetDiscipline(const QexUnicodeString& name, HQMIDicDiscipline** out) = 0;
    virtual HRESULT GetProcedure(const QexUnicodeString& name, HQMIDicProcedure** out) = 0;
    virtual HRESULT GetFunctionOwner(const QexUnicodeString& name, HQMIDicFunctionOwner** out) = 0;
    virtual HRESULT GetEnvironment(const QexUnicodeString& name, HQMIDicEnvironment** out) = 0;
    virtual HRESULT ListEnvironments(HQMIDicList& out) = 0;
    virtual HRESULT ListPackages(HQMIDicList& out, int flag = 0) = 0;
    // Names of the extensions that may extend the type; S_FALSE when none may.
    virtual HRESULT ListPossibleExtensions(const QexUnicodeString& typeName,
                                           QexListValQexUnicodeString& out) = 0;
    // Descendants of the element of that name and type (4 classes and extensions, 50 relation
    // classes), breadth first, with their levels (1: direct children); depth -1 for all levels.
    virtual HRESULT ListChildren(const QexUnicodeString& name, HQMDicTYPE type, int depth, HQMIDicList& out,
                                 QexRawCollint& levels) = 0;
    // Elements of that name and type (2 enumerations, 27 disciplines, 4, 6, 10, 50 classes, 59 path
    // types, 100 packages); S_FALSE when none.
    virtual HRESULT ListElementsByName(const QexUnicodeString& name, HQMDicTYPE type, HQMIDicList& out) = 0;
    // The class of that name in the package (empty: any) of the modeler (empty: any). When several
    // match, the first declared.
    virtual HRESULT GetGenericClassFromTypeId(const QexUnicodeString& modeler,
                                              const QexUnicodeString& package,
                                              const QexUnicodeString& typeName,
                                              HQMIDicGenericClass** out) = 0;
    // Every class that matches, in declaration order; S_FALSE when none.
    virtual HRESULT GetListOfGenericClassFromTypeId(const QexUnicodeString& modeler,
                                                    const QexUnicodeString& package,
                                                    const QexUnicodeString& typeName, HQMIDicList& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicMgr);

extern const GUID IID_HQMIDicMgr;

// The manager with one reference; E_FAIL and null when the process has no dictionary (no file named,
// or a file that did not load; the reason goes to the abnormal-end log once). Safe from any thread.
HRESULT GetHQMIDicMgr(HQMIDicMgr** out);
