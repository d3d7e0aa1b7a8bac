#pragma once
// The test harness's reference type: one type built by identifier, held between its creation and its
// release, and found by the harness's two identifiers. Meant for the harness's single thread.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMTypeId.h>

class QexPLMType;

class HAVREL_API QexPLMYKWToolbox {
public:
    QexPLMYKWToolbox() = delete;

    static const QexPLMTypeId gYKWRefTypeID;
    static const QexPLMTypeId gYKWRefTypeID_NT;
    static const QexPLMTypeId gYKWRepRefTypeID;
    static const QexPLMTypeId gYKWRepRefTypeID_NT;

    // Builds the reference type under that name (a type held before is released first).
    static HRESULT CreateYKWReferenceType(const char* iName);
    static HRESULT GetYKWReferenceTypeId(QexPLMTypeId& oTypeId);
    static HRESULT ReleaseYKWReferenceType();

private:
    friend struct QexPLMYKWToolboxPeer; // tests

    // The held type with one reference for the caller; S_FALSE without one, E_FAIL for another id.
    static HRESULT _GetYKWTypeFromTypeId(const QexPLMTypeId& iTypeId, QexPLMType** oType);
    // Holds the type with a reference of its own, releasing the one held before.
    static HRESULT _SetYKWReferenceType(QexPLMType* iType);
};
