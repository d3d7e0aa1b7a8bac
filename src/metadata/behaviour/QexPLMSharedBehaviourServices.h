#pragma once
// The behaviour the metadata dictionary declares: source file and language of functions and
// procedures, and the procedure implementing a type's method for a discipline and a usage.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexString.h>

class HAVREL_API QexPLMSharedBehaviourServices {
public:
    QexPLMSharedBehaviourServices() = delete;

    // The first implementation (S_OK with one, S_FALSE with several); a function the dictionary does not
    // give answers "<function>.plmql" in "PLMQL", S_OK.
    static HRESULT GetFunctionSourceFileName(const QexString& owner, const QexString& function,
                                             QexString& oFile, QexString& oLanguage);
    // As above; E_FAIL for a procedure the dictionary does not give.
    static HRESULT GetProcedureSourceFileName(const QexString& procedure, QexString& oFile,
                                              QexString& oLanguage);
    // S_OK with the procedure; S_FALSE when the method is declared without implementation there (the
    // output unchanged); E_FAIL otherwise.
    static HRESULT GetProcedureNameFromMethodeTypeAndUsage(const QexPLMTypeId& type,
                                                           const QexString& discipline,
                                                           const QexString& method, const QexString& usage,
                                                           QexString& oProcedure);
};
