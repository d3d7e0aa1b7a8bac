#pragma once
// Services for GRD repositories, reached through the adapter component's GRD session rather than
// through the PLM server.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloSR.h>
#include <qex/QexUnicodeString.h>

class QexIPLMCompConnectionInstance;
class QexIPLMCompGRDSession;
class QexIPLMCompRecordWrite;
class QexPLMStreamDescriptor;
class QexVVSUrl;

class HAVREL_API QexPLMPrivateGRDServices {
public:
    QexPLMPrivateGRDServices() = delete;

    // The adapter component's GRD session, told which repository to serve; a connection instance of the
    // repository is made first. oSession is left as it was on failure.
    static HRESULT GetCompGRDSession(QexUloSR<QexIPLMCompGRDSession>& oSession,
                                     const QexUnicodeString& iRepository);
    // A new connection instance of the repository, with one reference for the caller.
    static HRESULT GetGRDConnectionInstance(QexIPLMCompConnectionInstance** oInstance,
                                            const QexUnicodeString& iRepository);
    // Loads the metadata domain "PRODUCTCFG"; the answer of the metadata service, E_FAIL without one.
    static HRESULT InitDefaultMetadata();
    // 1 for the GRD repositories "PXn", "DTc", "Psp" and "FXn".
    static unsigned char IsGRDRepository(const QexPLMRepositoryName& iRepository);
    // Hands the record a GRD stream descriptor: a copy of the descriptor carrying the URL's text. The
    // record's answer; E_INVALIDARG, record untouched, for any null argument.
    static HRESULT WriteURLInMessage(QexIPLMCompRecordWrite* iRecord, QexPLMStreamDescriptor* iDescriptor,
                                     QexVVSUrl* iUrl);
};
