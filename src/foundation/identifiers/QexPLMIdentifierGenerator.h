#pragma once
// Values of the attributes "name" and "PLM_ExternalID" that are unique in the session: a base text, an
// optional process-wide counter ("_<n>", from 1) and, on repository "PLM1", the session key ("_" and 32
// hexadecimal digits of a UUID made once per process). Under the test harness ("KIP_YKW_TMP" set at
// load) the session key can be taken out again, so that test runs compare stable texts. Safe from any
// thread.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMIdentifierGenerator {
public:
    QexPLMIdentifierGenerator() = delete;

    // The identifier, or "ErrorInQexPLMIdentifierGeneratorCreateIdentifier" after a failed check when
    // none can be made. The null repository stands for the repository of the only connected instance;
    // only "PLM1", "TST", "TSTN8" and "PLMxT" are served.
    static QexUnicodeString CreateIdentifier(const QexUnicodeString& iAttribute,
                                             const QexUnicodeString& iBase, unsigned char iWithCounter,
                                             const QexPLMRepositoryName& iRepository);
    // E_INVALIDARG for another attribute; the failure of the connection lookup; E_FAIL for a repository
    // not served. oIdentifier is left as it was on failure, and the counter moves only on success.
    static HRESULT CreateIdentifier(const QexUnicodeString& iAttribute, const QexUnicodeString& iBase,
                                    QexUnicodeString& oIdentifier, unsigned char iWithCounter,
                                    const QexPLMRepositoryName& iRepository);
    // The identifier without the session key, when the only connected instance is of "PLM1" and the
    // test harness is on; otherwise the identifier as it is.
    static HRESULT RetrieveStableIdentifier(const QexUnicodeString& iAttribute,
                                            const QexUnicodeString& iIdentifier,
                                            QexUnicodeString& oIdentifier);
    // The repository of the only connected instance; E_FAIL when not exactly one is connected.
    static HRESULT GetConnectedProvider(QexPLMRepositoryName& oRepository);
    // Makes the session key, the first time; the key given is not used. A non-empty key once the session
    // key exists leaves it as it is, after a failed check.
    static void Init(const QexUnicodeString& iKey);
};
