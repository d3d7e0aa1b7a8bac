/*
 * Turns a tree of query instructions into the body of one HTTP post and prepares the parser that
 * reads the answer. A logical request numbers its identifier lists at construction, takes in
 * identifiers through the adder method and passes its content on through the splitter; a physical
 * one gets path, headers and parser at construction and writes its body in GetPostArg. The
 * instruction is the shared state: the list index holds pointers into it, so code that adds or
 * removes sub-instructions must rebuild the index. A check that fails in the constructor makes the
 * later body generation fail.
 */
#include <havrel/QexAsyncXZUQRequest.h>

#include <string>
#include <utility>
#include <vector>

#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexA5JsonParser.h>
#include <qex/QexA5TclParser.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexUloTextStream.h>
#include <qex/QexVVSUtils.h>

#include <havrel/QexAsyncXZUQEnv.h>
#include <havrel/QexAsyncXZUQMonitoringHeaders.h>
#include <havrel/QexAsyncXZUQPrivateRessources.h>
#include <havrel/QexAsyncXZUQProcV2Streamer.h>
#include <havrel/QexAsyncXZUQProviderConnect.h>
#include <havrel/QexAsyncXZUQRequestGenerator.h>
#include <havrel/QexAsyncXZUQRequestParserListener.h>
#include <havrel/QexAsyncXZUQRequestParserListenerLatency.h>
#include <havrel/QexAsyncXZUQRequestSplitter.h>
#include <havrel/QexAsyncXZUQRequestTaskListener.h>

namespace {

using xZUQRequest::Args;

bool IsBusOrConnQuery(const Args& a) {
    return a.Mode == xZUQRequest::Query && (a.Type == xZUQRequest::Bus || a.Type == xZUQRequest::Conn);
}

// JSON rows are read for queries on business objects and connections only.
bool PassesJsonCheck(const Args& a) {
    if (IsBusOrConnQuery(a))
        return true;
    if (a.Mode != xZUQRequest::MultiRequests)
        return false;
    // The queries must come last: Get followed by a Bus query passes, a Bus query followed by Get
    // fails the check. A list that is empty or holds no such query gives false without a failed
    // check.
    bool seen = false;
    for (int i = 1; i <= a.MultiRequests.Size(); ++i) {
        const bool query = IsBusOrConnQuery(a.MultiRequests[i]);
        if (seen && !query)
            return QEX_CHECK(!(seen && !query));
        seen = seen || query;
    }
    return seen;
}

// Finds the type reported to the statistics. An instruction of type NoType or MultiTypes takes the
// type its sub-instructions share, found recursively: Bus and Bus give Bus, Bus and Path give
// MultiTypes. Without sub-instructions its own type stands.
xZUQRequest::EType RequestType(const Args& a) {
    if ((a.Type != xZUQRequest::NoType && a.Type != xZUQRequest::MultiTypes) || a.MultiRequests.Size() == 0)
        return a.Type;
    const xZUQRequest::EType first = RequestType(a.MultiRequests[1]);
    for (int i = 2; i <= a.MultiRequests.Size(); ++i)
        if (RequestType(a.MultiRequests[i]) != first)
            return xZUQRequest::MultiTypes;
    return first;
}

// Does for the mode what RequestType does for the type: a MultiRequests made up of Query
// instructions counts as Query, a mixed one stays MultiRequests.
xZUQRequest::EMode RequestMode(const Args& a) {
    if (a.Mode != xZUQRequest::MultiRequests || a.MultiRequests.Size() == 0)
        return a.Mode;
    const xZUQRequest::EMode first = RequestMode(a.MultiRequests[1]);
    for (int i = 2; i <= a.MultiRequests.Size(); ++i)
        if (RequestMode(a.MultiRequests[i]) != first)
            return xZUQRequest::MultiRequests;
    return first;
}

// Adds up the main identifier list of each level. ExtraObjectIds are left out, and an identifier
// held by two sub-instructions counts twice.
std::int64_t InputObjectCount(const Args& a) {
    std::int64_t count = a.GetObjectIdsList().Size();
    for (int i = 1; i <= a.MultiRequests.Size(); ++i)
        count += InputObjectCount(a.MultiRequests[i]);
    return count;
}

// Numbers the two lists of the instruction, then those of its sub-instructions, depth first.
void NumberLists(Args& a, std::int32_t& next) {
    // Numbers run without gaps: a root with two plain sub-instructions gets 0 and 1, the subs get
    // 2, 3 and 4, 5, and next ends at 6. _AddElements relies on this when it takes the size of the
    // index as the next free number.
    a.ModifyObjectIdsList().ListId = next++;
    a.ExtraObjectIdsListId = next++;
    for (int i = 1; i <= a.MultiRequests.Size(); ++i)
        NumberLists(a.MultiRequests.GetW(i), next);
}

// Sets the format on each level, because _generate hands sub-instructions to the writer one by one
// and each must carry it.
void SetAnswerFormat(Args& a, std::int32_t format) {
    a.AnswerFormat = format;
    for (int i = 1; i <= a.MultiRequests.Size(); ++i)
        SetAnswerFormat(a.MultiRequests.GetW(i), format);
}

// Looks at the main lists only, as InputObjectCount does, and stops at the first filled one.
bool HoldsIdentifiers(const Args& a) {
    if (a.GetObjectIdsList().Size() > 0)
        return true;
    for (int i = 1; i <= a.MultiRequests.Size(); ++i)
        if (HoldsIdentifiers(a.MultiRequests[i]))
            return true;
    return false;
}

// Makes a row definition with a label and no column added, for the statements that belong to no
// instruction: reserveset, deleteset and result.
QexUloSR<QexA5::CsvRowDefinition> EmptyDefinition(const char* label) {
    QexUloSR<QexA5::CsvRowDefinition> definition;
    definition.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString(label)));
    definition->Configure();
    return definition;
}

// Stores the addresses of the arrays inside the tree, not copies. They go stale when
// sub-instructions move in memory, so the index must then be built again.
void IndexListsOf(Args& a, QexUloOMap<std::uint32_t, QexUloArray<QexUuid>*>& lists) {
    lists.Insert(static_cast<std::uint32_t>(a.GetObjectIdsList().ListId), &a.ModifyObjectIdsList().Ids);
    lists.Insert(static_cast<std::uint32_t>(a.ExtraObjectIdsListId), &a.ExtraObjectIds);
    for (int i = 1; i <= a.MultiRequests.Size(); ++i)
        IndexListsOf(a.MultiRequests.GetW(i), lists);
}

} // namespace

QexAsyncXZUQRequest::QexAsyncXZUQRequest(Params& iParams, bool iPhysical, QexAsyncAnswer_Type iAnswerType,
                                         unsigned char iFlag)
    : QexAsyncXZUQRequest(iParams, iPhysical, iAnswerType, iFlag, false) {}

// A named rvalue reference is an lvalue, so this reaches the shared constructor by plain
// reference; the last argument tells it to move the instruction out.
QexAsyncXZUQRequest::QexAsyncXZUQRequest(Params&& iParams, bool iPhysical, QexAsyncAnswer_Type iAnswerType,
                                         unsigned char iFlag)
    : QexAsyncXZUQRequest(iParams, iPhysical, iAnswerType, iFlag, true) {}

QexAsyncXZUQRequest::QexAsyncXZUQRequest(Params& iParams, bool iPhysical, QexAsyncAnswer_Type iAnswerType,
                                         unsigned char iFlag, bool iTakeInstruction)
    : QexAsyncHttpRequest(QexAsyncRequest_XZUQ, iAnswerType, iPhysical), _connection(iParams.connection) {
    // The web-service request serves session loading.
    if (!QEX_CHECK(iParams.instruction.Type != xZUQRequest::LoadSession))
        _refused = true;
    SetFlag(kFinalFlag, iFlag != 0);
    SetDumpExtensions(".xzuq", ".txt");
    QexAsyncXZUQPrivateRessources::xZuqRessources();
    SetFlag(kFirstParameterFlag, iParams.flag);

    _latency.Attach(new QexAsyncXZUQRequestLatency);
    // The object exists only if statistics were on at construction. The switch is asked afresh
    // later and may have changed, so the other methods test both the switch and the pointer.
    if (IsStatisticsEnabled())
        _statistics.Attach(new QexAsyncXZUQRequestStatistics);

    // Three sources in rising priority: the argument, the parameters' format unless it is 2, and
    // JSON for an instruction that reports IsZUvadoSupported. With TCL as argument, format 1 gives
    // JSON, while format 2 leaves TCL unless the instruction forces JSON.
    int answer = iAnswerType;
    if (iParams.answerFormat != 2)
        answer = iParams.answerFormat;
    if (iParams.instruction.IsZUvadoSupported())
        answer = QexAsyncAnswer_JSON;
    // A constructor has no result to return, so the refusal is remembered and GetPostArg answers
    // E_FAIL. TCL is put in so that the rest of the constructor works with a valid type.
    if (!QEX_CHECK(answer == QexAsyncAnswer_TCL || answer == QexAsyncAnswer_JSON)) {
        _refused = true;
        answer = QexAsyncAnswer_TCL;
    }
    SetAnswerType(static_cast<QexAsyncAnswer_Type>(answer));
    const bool json = answer == QexAsyncAnswer_JSON;

    SetCompressUpload(!QexAsyncXZUQEnv::s()._IVD_DoNotCompressHttpUpload);
    if (iPhysical) {
        AddHeaderLine(json ? "Accept: application/json; charset=UTF-8"
                           : "Accept: application/x-tcl; charset=UTF-8");
        SetFlag(kAnswerFlag, true);
        if (iParams.parserFlag) {
            QexUloSR<QexA5Parser> parser;
            if (!json)
                parser.Attach(new QexA5TclParser);
            else if (PassesJsonCheck(iParams.instruction) || iParams.instruction.IsZUvadoSupported())
                parser.Attach(new QexA5JsonParser);
            else if (!QEX_CHECK(!"JSON answers are read for queries on business objects and connections"))
                _refused = true; // an answer nobody can read must not pass for an empty success
            SetQexA5Parser(parser.Get());
        }
    }
    if (QexA5Parser* parser = GetQexA5Parser()) {
        QexUloSR<QexA5ParserListener> latency;
        latency.Attach(new QexAsyncXZUQRequestParserListenerLatency(_latency.Get()));
        parser->AddListener(latency.Get());
        if (_statistics) {
            QexUloSR<QexA5ParserListener> statistics;
            statistics.Attach(new QexAsyncXZUQRequestParserListener(_statistics->GetParserStatistics()));
            parser->AddListener(statistics.Get());
        }
    }

    // Numbering comes before the copy, so that the caller's instruction and _instruction carry the
    // same list numbers, which are the ones identifiers are later added by.
    if (!iPhysical) {
        std::int32_t next = 0;
        NumberLists(iParams.instruction, next);
    }
    // After a move the parameters no longer hold the query, so from here on only _instruction may
    // be read; the checks that need iParams.instruction stand above.
    if (iTakeInstruction)
        _instruction = std::move(iParams.instruction);
    else
        _instruction = iParams.instruction;
    // The index must point at the arrays of the member, so it can be built only once the
    // instruction has arrived there.
    if (!iPhysical) {
        _indexLists();
    } else {
        SetRelativePath("ivyr/services/xzuq");
        AddHeaderLine("Content-Type: application/xml; charset=UTF-8");
        // The lines are worked out at construction, so the stack they describe is that of the code
        // creating the request, not of the code posting it.
        for (const std::string& line : QexAsyncXZUQMonitoringHeaders::For(_instruction))
            AddHeaderLine(QexString(line));
    }

    if (_statistics) {
        _statistics->SetxZUQRequestType(RequestType(_instruction));
        _statistics->SetxZUQRequestMode(RequestMode(_instruction));
        _statistics->SetSearchMode(_instruction.SearchMode);
        _statistics->SetInputObjectCount(InputObjectCount(_instruction));
    }
}

// Recycles the sets taken under this request's id, as ReleaseRessources does, so they are given
// back even when that was not called.
QexAsyncXZUQRequest::~QexAsyncXZUQRequest() {
    QexAsyncXZUQPrivateRessources::xZuqRessources().RecycleSet(GetId());
}

bool QexAsyncXZUQRequest::IsStatisticsEnabled() const {
    return QexVVSUtils::IsNewDirectoryPathFilled();
}

void QexAsyncXZUQRequest::_indexLists() {
    _lists.RemoveAll();
    IndexListsOf(_instruction, _lists);
}

const QexUloArray<QexUuid>* QexAsyncXZUQRequest::GetList(std::uint32_t iListId) const {
    // The map's values are pointers themselves: Find gives the address of the entry, and one
    // dereference gives the list.
    const auto* found = _lists.Find(iListId);
    return found ? *found : nullptr;
}

// The name is kept even without statistics. With them it is passed on as well, since
// GetTaskListener reads it from there.
HRESULT QexAsyncXZUQRequest::SetRequestName(const QexUnicodeString& iName) {
    SetFlag(kNamedFlag, true);
    _name = iName;
    if (IsStatisticsEnabled() && _statistics)
        _statistics->SetName(iName);
    return S_OK;
}

HRESULT QexAsyncXZUQRequest::GetStatistics(QexAsyncStatistics*& oStatistics) {
    // The pointer must come in null, so that a reference the caller still holds is not
    // overwritten. On success the caller gets a reference of its own and has to release it.
    if (oStatistics)
        return E_INVALIDARG;
    if (!IsStatisticsEnabled() || !_statistics)
        return static_cast<HRESULT>(0x80070490u); // ERROR_NOT_FOUND
    _statistics->AddRef();
    oStatistics = _statistics.Get();
    return S_OK;
}

QexAsyncTaskListener* QexAsyncXZUQRequest::GetTaskListener() {
    if (!IsStatisticsEnabled() || !_statistics)
        return nullptr;
    return new QexAsyncXZUQRequestTaskListener(_statistics->GetTaskStatistics(), _statistics->GetName());
}

QexAsyncSysHttpListener* QexAsyncXZUQRequest::GetSysHttpListener() {
    if (!IsStatisticsEnabled() || !_statistics)
        return nullptr;
    return new QexAsyncSysHttpListener(_statistics->GetSysHttpStatistics());
}

// The splitter lives for this one question. It gets the same instruction, seen identifiers,
// duplicate mode and connection as in GetSubRequests, so both judge the same state.
bool QexAsyncXZUQRequest::IsEnoughElements() {
    return QexAsyncXZUQRequestSplitter(_instruction, _seen, GetDuplicateMode(), _connection.Get())
        .IsEnoughElements();
}

HRESULT QexAsyncXZUQRequest::GetSubRequests(std::vector<QexAsyncHttpRequest*>& oRequests, bool iFinal) {
    QexAsyncXZUQRequestSplitter splitter(_instruction, _seen, GetDuplicateMode(), _connection.Get());
    // The result is kept and not returned at once, so that the index is rebuilt after a failure as
    // well.
    const HRESULT hr = splitter.GetSubRequests(oRequests, iFinal);
    // The cut took identifiers away: the list index follows the instruction.
    _indexLists();
    return hr;
}

HRESULT QexAsyncXZUQRequest::GetElementAdder(ElementMethod& oMethod) {
    // The member belongs to this class, so the pointer must be called on a request of this class.
    oMethod = static_cast<ElementMethod>(&QexAsyncXZUQRequest::_AddElements);
    return S_OK;
}

HRESULT QexAsyncXZUQRequest::OverwriteWhereClause(ElementMethod& oMethod) {
    oMethod = static_cast<ElementMethod>(&QexAsyncXZUQRequest::_OverwriteWhereClause);
    return S_OK;
}

HRESULT QexAsyncXZUQRequest::SetDuplicateElementsExt(int iMode) {
    // Mode 2 is the one in which _addIdentifier uses _seen. Setting another mode drops that
    // memory, so a later return to 2 starts from nothing.
    if (iMode != 2)
        _seen.RemoveAll();
    return S_OK;
}

HRESULT QexAsyncXZUQRequest::ReleaseRessources() {
    return QexAsyncXZUQPrivateRessources::xZuqRessources().RecycleSet(GetId());
}

QexUloIter<QexString> QexAsyncXZUQRequest::GetRequestHeaders() {
    // Built afresh on each call: a repeated post carries one information line, with its own number.
    std::vector<QexString> lines(GetHeaderLines().begin(), GetHeaderLines().end());
    lines.emplace_back("X-VYR-Request-Information: requestid=" + GetRequestExecutionNumberString().str() +
                       ",classname=" + GetClassName().str() +
                       ",classnameId=" + std::to_string(GetClassNameId()));
    return QexUloIter<QexString>(lines);
}

HRESULT QexAsyncXZUQRequest::Connect() {
    if (!ConnectIfNecessary() || !_connection)
        return E_FAIL;
    return QexAsyncXZUQProviderConnect::Connect(_connection.Get());
}

HRESULT QexAsyncXZUQRequest::GetPostArg(QexUnicodeString& oBody) {
    if (_refused)
        return E_FAIL;
    QexAsyncXZUQProcV2Streamer writer;
    writer.Start();
    QexUloTextStream& out = writer.Header();
    SetAnswerFormat(_instruction, GetAnswerType());
    Definitions definitions;
    // Null means that no set has been taken yet; _generate fills these in when an instruction
    // first needs one.
    QexUuid set = QexUuid::Null(), set2 = QexUuid::Null();
    HRESULT hr = _generate(_instruction, definitions, set, set2, writer, out);
    // _generate does not report on its streaming calls, so the writer's status is asked too. If
    // both failed, the result of _generate wins.
    if (FAILED(hr) || FAILED(writer.GetStatus()))
        return FAILED(hr) ? hr : writer.GetStatus();
    // "result" follows the definitions of the whole instruction tree. The parser is configured
    // before oBody is filled, so a parser that cannot take the definitions stops the request
    // without a body.
    definitions.Append(EmptyDefinition("result").Get());
    if (QexA5Parser* parser = GetQexA5Parser()) {
        hr = parser->Configure(definitions);
        if (FAILED(hr))
            return hr;
    }
    writer.Footer();
    writer.GetResult(oBody);
    writer.Close();
    _latency->NotifyRequestGenerationFinished();
    if (IsStatisticsEnabled() && _statistics)
        _statistics->NotifyRequestGenerationFinished();
    return S_OK;
}

// Writes one instruction and collects its row definitions on the way; an ordinary MultiRequests
// calls it again for each sub-instruction in turn, and the first failure ends the whole run. The
// sets are passed by reference, so all levels work on the same two.
HRESULT QexAsyncXZUQRequest::_generate(const Args& iInstruction, Definitions& ioDefinitions, QexUuid& ioSet,
                                       QexUuid& ioSet2, QexAsyncXZUQStreamer& iWriter,
                                       QexUloTextStream& out) {
    using namespace xZUQRequest;
    // These flags are local, so only the level that reserved a set deletes it. For a MultiRequests
    // of two queries the outer call reserves; both inner calls find ioSet filled, keep their flags
    // false and write no delete, which then comes once, after both.
    bool reserved = false, reserved2 = false;
    const Args& I = iInstruction;
    // A query with nothing to look for writes no call, so it takes no set either.
    const bool emptyQuery = I.Mode == Query && !HoldsIdentifiers(I) && I.WhereClause.IsEmpty();
    if ((I.Mode == Query || I.Mode == Expand || I.Mode == MultiRequests) && ioSet.IsNull() && !emptyQuery) {
        iWriter.GetSet(GetId(), ioSet, reserved);
        if (reserved) {
            out.Write("\n");
            ioDefinitions.Append(EmptyDefinition("reserveset").Get());
            ioDefinitions.Append(EmptyDefinition("deleteset").Get());
        }
    }
    // A MultiRequests with a type of its own and exactly two sub-instructions, the second a Path,
    // is written as a single set query using both sets, not as one call per sub-instruction.
    const bool setQueryWithPath = I.Mode == MultiRequests && I.Type != NoType &&
                                  I.MultiRequests.Size() == 2 && I.MultiRequests[2].Type == Path;
    if (setQueryWithPath && ioSet2.IsNull()) {
        iWriter.GetSet(GetId(), ioSet2, reserved2);
        if (reserved2) {
            out.Write("\n");
            ioDefinitions.Append(EmptyDefinition("reserveset").Get());
            ioDefinitions.Append(EmptyDefinition("deleteset").Get());
        }
    }
    if (I.GetCsvRowDefinition())
        ioDefinitions.Append(I.GetCsvRowDefinition());

    const QexUnicodeString label = I.GetCsvRowDefinition()
                                       ? QexUnicodeString(I.GetCsvRowDefinition()->GetLabel().GetText())
                                       : QexUnicodeString();
    switch (I.Mode) {
    case Add:
        if (I.Type == Set)
            iWriter.StreamAddSets(I.GetObjectIdsList().Ids, label);
        break;
    case Delete:
        if (I.Type == Set)
            iWriter.StreamDeleteSets(I.GetObjectIdsList().Ids, label);
        break;
    case Get:
        switch (I.Type) {
        case Ticket:
            iWriter.StreamCheckoutTicket(I);
            break;
        case MassiveLink:
            iWriter.StreamCheckinFileRef(I);
            break;
        case ListPolicy:
            iWriter.StreamListPolicyStates(I);
            break;
        case FlatTable:
            iWriter.StreamFlatTableRow(I);
            break;
        case ListProcedure:
            iWriter.StreamPrintPackage(I);
            break;
        case init_repo:
        case checkout:
        case checkin:
        case commit:
        case branch:
        case query_contentid:
            iWriter.StreamRepository(I);
            break;
        default:
            QEX_CHECK(!"no procedure serves this Get");
            return E_FAIL;
        }
        out.Write("\n");
        break;
    case Post:
        if (!QEX_CHECK(I.Type == JSProcedure))
            return E_FAIL;
        iWriter.StreamJSProcedure(I);
        out.Write("\n");
        break;
    case Query:
        if (emptyQuery) {
            if (QexEktXmlTraces::IsActive())
                QexEktXmlTraces::Write("JSProcedure", "Error", "ADP",
                                       "QexAsyncXZUQRequest::_StreamXZUQRequestQuery - Given args is empty. "
                                       "Instruction is not generated.");
            // Leaving the switch without an error lets the remaining sub-instructions of a
            // MultiRequests still be written.
            break;
        }
        if (I.Type == Bus || I.Type == Conn) {
            // The second set is used only by the form with a path, so a plain query passes null
            // even when ioSet2 is filled.
            iWriter.StreamSetQuery(I, ioSet, QexUuid::Null());
            out.Write("\n");
        } else if (I.Type == Path) {
            iWriter.StreamPath(I, ioSet);
            out.Write("\n");
        }
        break;
    case Search:
        if (!QEX_CHECK(I.Type == Bus || I.Type == Conn))
            return E_FAIL;
        iWriter.StreamSearch(I);
        out.Write("\n");
        break;
    case Expand:
        iWriter.StreamExpand(I, ioSet);
        out.Write("\n");
        break;
    case MultiRequests:
        if (setQueryWithPath) {
            // This form does not call _generate for its two sub-instructions, so their definitions
            // are collected here, after that of the outer instruction.
            if (I.MultiRequests[1].GetCsvRowDefinition())
                ioDefinitions.Append(I.MultiRequests[1].GetCsvRowDefinition());
            if (I.MultiRequests[2].GetCsvRowDefinition())
                ioDefinitions.Append(I.MultiRequests[2].GetCsvRowDefinition());
            iWriter.StreamSetQuery(I, ioSet, ioSet2);
            out.Write("\n");
        } else {
            for (int i = 1; i <= I.MultiRequests.Size(); ++i) {
                const Args& sub = I.MultiRequests[i];
                const HRESULT hr = _generate(sub, ioDefinitions, ioSet, ioSet2, iWriter, out);
                if (FAILED(hr))
                    return hr;
            }
        }
        break;
    case NoMode:
        // The raw text goes out as given, without the newline the streamed calls get.
        out.Write(std::string_view(I.RawInstruction));
        break;
    }
    // The error returns above skip the deletes; GetPostArg hands out no body in that case.
    if (!ioSet.IsNull() && reserved) {
        iWriter.StreamDeleteSet(ioSet, "deleteset");
        out.Write("\n");
    }
    if (!ioSet2.IsNull() && reserved2) {
        iWriter.StreamDeleteSet(ioSet2, "deleteset");
        out.Write("\n");
    }
    return S_OK;
}

// Applies the duplicate mode: 0 appends without looking, any other mode turns away an identifier
// still in the list, and 2 also turns away one given earlier. In mode 2, an identifier added to
// list 4, cut away by the splitter and added again is not located in the list, but while _seen
// holds it under 4 the result is S_FALSE. The memory is per list number, so list 6 may still take
// it.
HRESULT QexAsyncXZUQRequest::_addIdentifier(QexUloArray<QexUuid>& ioList, std::uint32_t iListId,
                                            const QexUuid& iId) {
    const int mode = GetDuplicateMode();
    if (mode != 0 && ioList.Locate(iId) > 0)
        return S_FALSE;
    if (mode == 2 && _seen.FindOrInsert(iListId).Insert(iId) != S_OK)
        return S_FALSE;
    ioList.Append(iId);
    return S_OK;
}

HRESULT QexAsyncXZUQRequest::_AddElements(const xZUQRequest::Elem* iElement) {
    if (!iElement)
        return E_FAIL;
    // A whole instruction can join only an untyped MultiRequests; otherwise the element is treated
    // by its list number below.
    if (iElement->Instruction && _instruction.Mode == xZUQRequest::MultiRequests &&
        _instruction.Type == xZUQRequest::NoType) {
        xZUQRequest::Args added = *iElement->Instruction;
        // With a root and two plain sub-instructions the index holds 6 lists, so the new
        // instruction gets 6 and 7 and the existing numbers stay as they are.
        std::int32_t next = _lists.Size();
        NumberLists(added, next);
        _instruction.MultiRequests.Append(added);
        // Appending may move the sub-instructions the index points at, and the new lists have to
        // be found by number too.
        _indexLists();
        return S_OK;
    }
    QexUloArray<QexUuid>** found = _lists.Find(iElement->ListId);
    if (!found)
        return E_FAIL;
    QexUloArray<QexUuid>& list = **found;
    // Id, Ids and IdSet are tried in this order, and the first one present is the only one used.
    if (iElement->Id)
        return _addIdentifier(list, iElement->ListId, *iElement->Id);
    if (iElement->Ids) {
        if (GetDuplicateMode() == 0) {
            list.Append(*iElement->Ids);
            return S_FALSE;
        }
        // The |= evaluates its right side each time, so identifiers after the first success are
        // added as well; a short-circuiting || would skip them.
        bool appended = false;
        for (const QexUuid& id : *iElement->Ids)
            appended |= _addIdentifier(list, iElement->ListId, id) == S_OK;
        return appended ? S_OK : S_FALSE;
    }
    if (iElement->IdSet) {
        bool appended = false;
        for (const QexUuid& id : *iElement->IdSet)
            appended |= _addIdentifier(list, iElement->ListId, id) == S_OK;
        return appended ? S_OK : E_FAIL;
    }
    return E_FAIL;
}

// Copies the where clause and WhereByKind into the first direct sub-instruction with the same
// mode, type and type name, and leaves its identifiers alone. Later matches keep their own clause.
HRESULT QexAsyncXZUQRequest::_OverwriteWhereClause(const xZUQRequest::Elem* iElement) {
    if (!iElement || !iElement->Instruction || _instruction.Mode != xZUQRequest::MultiRequests ||
        _instruction.Type != xZUQRequest::NoType) {
        QexAssertionFailed("***ERROR*** QexAsyncXZUQRequest::_OverwriteWhereClause - Use case encountered is "
                           "different from what we support.",
                           __FILE__, __LINE__);
        return E_FAIL;
    }
    const xZUQRequest::Args& given = *iElement->Instruction;
    for (int i = 1; i <= _instruction.MultiRequests.Size(); ++i) {
        xZUQRequest::Args& sub = _instruction.MultiRequests.GetW(i);
        // A nested MultiRequests ends the search, even if a match would follow it; a match before
        // it has already returned.
        if (!QEX_CHECK(sub.Mode != xZUQRequest::MultiRequests))
            return E_UNEXPECTED;
        if (sub.Mode == given.Mode && sub.Type == given.Type && sub.TypeName == given.TypeName) {
            sub.WhereClause = given.WhereClause;
            sub.WhereByKind = given.WhereByKind;
            return S_OK;
        }
    }
    QEX_CHECK(!"no sub-instruction matches the where clause's instruction");
    return E_UNEXPECTED;
}
