#pragma once
// The HTTP request of every server query (request kind 10), run by the task engine. A logical request
// holds a whole instruction and is given identifiers and instructions while its tasks are built; a
// physical one is posted once: it writes its body from its instruction, declares in body order the row
// definitions its answer parser tags rows with, and posts to "ivyr/services/xzuq" on the server root.
#include <cstdint>

#include <qex/QexAsyncHttpRequest.h>
#include <qex/QexUloList.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUloSR.h>
#include <qex/QexUuid.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexAsyncXZUQRequestLatency.h>
#include <havrel/QexAsyncXZUQRequestStatistics.h>
#include <havrel/QexIPLMProviderConnection.h>
#include <havrel/xZUQRequestArgs.h>
#include <havrel/xZUQRequestElem.h>

namespace QexA5 {
class CsvRowDefinition;
}
class QexAsyncXZUQStreamer;
class QexUloTextStream;

class HAVREL_API QexAsyncXZUQRequest : public QexAsyncHttpRequest {
public:
    struct Params {
        xZUQRequest::Args instruction;
        QexUloSR<QexIPLMProviderConnection> connection; // may be null
        bool flag = true;                               // handed to the request base
        std::int32_t answerFormat = 2;                  // 0 TCL, 1 JSON, 2 not set
        bool parserFlag = true;                         // a physical request builds its row parser
    };

    // A logical request (physical false) numbers the identifier lists of the parameters' instruction in
    // place. An instruction of type LoadSession, or an answer type other than TCL or JSON, is refused
    // (failed check): such a request fails its body.
    QexAsyncXZUQRequest(Params& iParams, bool iPhysical, QexAsyncAnswer_Type iAnswerType,
                        unsigned char iFlag);
    // The same, taking the parameters' instruction over instead of copying it.
    QexAsyncXZUQRequest(Params&& iParams, bool iPhysical, QexAsyncAnswer_Type iAnswerType,
                        unsigned char iFlag);

    HRESULT SetRequestName(const QexUnicodeString& iName) override;
    QexUnicodeString GetRequestName() override { return _name; }
    HRESULT GetStatistics(QexAsyncStatistics*& oStatistics) override;
    QexAsyncTaskListener* GetTaskListener() override;
    // The splitting of a logical request: the request generator while ENABLE_XZUQ_REQUEST_GENERATOR is set,
    // the legacy splitter otherwise.
    bool IsEnoughElements() override;
    HRESULT GetSubRequests(std::vector<QexAsyncHttpRequest*>& oRequests, bool iFinal) override;
    HRESULT GetElementAdder(ElementMethod& oMethod) override;
    HRESULT OverwriteWhereClause(ElementMethod& oMethod) override;
    HRESULT SetDuplicateElementsExt(int iMode) override;
    HRESULT ReleaseRessources() override;
    HRESULT GetPostArg(QexUnicodeString& oBody) override;
    QexUloIter<QexString> GetRequestHeaders() override;
    HRESULT Connect() override;
    bool IsHandled() override { return !IsURLValid(); }
    QexAsyncSysHttpListener* GetSysHttpListener() override;

    // Request statistics are on while the virtual vault's new-directory path is filled (asked each time).
    bool IsStatisticsEnabled() const;
    const xZUQRequest::Args& GetInstruction() const { return _instruction; }
    // The identifier list of a list number, or null.
    const QexUloArray<QexUuid>* GetList(std::uint32_t iListId) const;

protected:
    ~QexAsyncXZUQRequest() override;

private:
    using Definitions = QexUloList<QexA5::CsvRowDefinition>;

    QexAsyncXZUQRequest(Params& iParams, bool iPhysical, QexAsyncAnswer_Type iAnswerType, unsigned char iFlag,
                        bool iTakeInstruction);

    HRESULT _generate(const xZUQRequest::Args& iInstruction, Definitions& ioDefinitions, QexUuid& ioSet,
                      QexUuid& ioSet2, QexAsyncXZUQStreamer& iWriter, QexUloTextStream& ioOut);
    HRESULT _AddElements(const xZUQRequest::Elem* iElement);
    HRESULT _OverwriteWhereClause(const xZUQRequest::Elem* iElement);
    HRESULT _addIdentifier(QexUloArray<QexUuid>& ioList, std::uint32_t iListId, const QexUuid& iId);
    void _indexLists();

    xZUQRequest::Args _instruction;
    bool _refused = false;
    // list number -> the identifier list of that number inside _instruction
    QexUloOMap<std::uint32_t, QexUloArray<QexUuid>*> _lists;
    QexUloOMap<std::uint32_t, QexUloOSet<QexUuid>> _seen;
    QexUloSR<QexIPLMProviderConnection> _connection;
    QexUloSR<QexAsyncXZUQRequestStatistics> _statistics;
    QexUloSR<QexAsyncXZUQRequestLatency> _latency;
    QexUnicodeString _name;
};
