#pragma once
// The platform's error object: a message key and catalog, an error type (1 to 4) and up to six message
// parameters for each of the request, the diagnostic and the advice. Reference counted: the creator
// holds one reference and releases it after use.
#include <vector>

#include <qex/QexBaseUnknown.h>
#include <qex/QexString.h>
#include <qex/QexUnicodeString.h>

class QexError : public QexBaseUnknown {
public:
    // Kinds of parameter arrays.
    enum NLSParametersKind { NLSRequest = 1, NLSAdvice = 2, NLSDiagnostic = 3 };
    static constexpr int MaxNLSParams = 6;

    const QexString& GetMsgId() const { return _msgId; }
    const QexString& GetMsgCatalog() const { return _msgCatalog; }

    // Types 1 to 4; any other type gives E_INVALIDARG and changes nothing.
    HRESULT SetInformationOnErrorType(int type);
    // 0 until a type is set.
    int GetInformationOnErrorType() const { return _type; }

    // A count followed by that many texts. A count outside 0 to 6, or a null text among the first
    // count, gives E_INVALIDARG and copies nothing; otherwise the parameters are replaced.
    HRESULT SetNLSRequestParams(int count, const QexUnicodeString* p1 = nullptr,
                                const QexUnicodeString* p2 = nullptr, const QexUnicodeString* p3 = nullptr,
                                const QexUnicodeString* p4 = nullptr, const QexUnicodeString* p5 = nullptr,
                                const QexUnicodeString* p6 = nullptr);
    HRESULT SetNLSDiagnosticParams(int count, const QexUnicodeString* p1 = nullptr,
                                   const QexUnicodeString* p2 = nullptr, const QexUnicodeString* p3 = nullptr,
                                   const QexUnicodeString* p4 = nullptr, const QexUnicodeString* p5 = nullptr,
                                   const QexUnicodeString* p6 = nullptr);
    HRESULT SetNLSAdviceParams(int count, const QexUnicodeString* p1 = nullptr,
                               const QexUnicodeString* p2 = nullptr, const QexUnicodeString* p3 = nullptr,
                               const QexUnicodeString* p4 = nullptr, const QexUnicodeString* p5 = nullptr,
                               const QexUnicodeString* p6 = nullptr);

    // The parameters of one kind, in order; empty for an unknown kind.
    std::vector<QexUnicodeString> GetNLSParametersArray(int kind) const;

    // The request message of the catalog with the request parameters put in; for a key the catalog
    // does not hold, "KEY(p1,p2,...)" so that the parameters stay visible.
    QexUnicodeString GetNLSRequest() const;

protected:
    // Null texts are taken as empty.
    QexError(const char* msgId, const char* msgCatalog);
    ~QexError() override;

private:
    HRESULT SetParams(int kind, int count, const QexUnicodeString* const (&texts)[MaxNLSParams]);

    QexString _msgId;
    QexString _msgCatalog;
    int _type = 0;
    // Indexed by kind - 1.
    std::vector<QexUnicodeString> _params[3];
};
