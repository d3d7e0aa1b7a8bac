/*
 * Translates one caller request into the arguments of a server instruction. Convert picks a
 * converter by request type; the converter fills mode, type and parameters, and where rows are
 * expected it also describes their columns. Select says what the server is asked for, the row
 * definition what is expected back, and the two may differ. Session loading and JSProcedure get no
 * row definition. On failure oArgs can be partly filled and has to be dropped.
 */
#include "QexXZUQArgsBuilder.h"

#include <cstdio>
#include <initializer_list>
#include <set>
#include <vector>

#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexCheck.h>
#include <qex/QexUloSR.h>

#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexPLMAttrDescManager.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMRWxZUQTB.h>
#include <havrel/QexTCLFieldDescriptionHelper.h>
#include <havrel/QexXZUQRequestFlatTable.h>
#include <havrel/QexXZUQRequestJSProcedure.h>
#include <havrel/QexXZUQRequestMassiveLink.h>
#include <havrel/QexXZUQRequestQueryBus.h>
#include <havrel/QexXZUQRequestQueryConn.h>
#include <havrel/QexXZUQRequestQueryPath.h>
#include <havrel/QexXZUQRequestRepository.h>

namespace {

using Selectors = QexXZUQArgsBuilder::Selectors;

// AddSelects and AddColumns both rely on this test, so that the counters asked for and the counter
// columns go together.
bool HasCounters(const QexXZUQRequestSelector& s) {
    return s.IsMulti() && !s.GetTCLNameDotSize().IsEmpty() && !s.GetTCLNameIsSet().IsEmpty();
}

// Each selector is given the string kind, which is why ConvertQuery can leave these out of
// CheckKinds.
Selectors Implicit(std::initializer_list<const char*> iNames) {
    Selectors set;
    for (const char* name : iNames)
        set.insert(QexXZUQRequestSelector(QexUloKeyString(name), QexUloKind_String, false, false, false,
                                          false, QexUloAny()));
    return set;
}

// A selector whose kind could not be resolved gives no column and fails the conversion.
HRESULT CheckKinds(const Selectors& iSelectors) {
    for (const QexXZUQRequestSelector& s : iSelectors)
        if (!QEX_CHECK(s.GetAttrKind() != QexUloKind_Invalid))
            return E_INVALIDARG;
    return S_OK;
}

void AddSelects(const Selectors& iSelectors, xZUQRequest::Args& oArgs) {
    for (const QexXZUQRequestSelector& s : iSelectors) {
        oArgs.Select.Set.Insert(s.GetTCLName());
        if (HasCounters(s)) {
            oArgs.Select.Set.Insert(s.GetTCLNameDotSize());
            oArgs.Select.Set.Insert(s.GetTCLNameIsSet());
        }
    }
}

} // namespace

// The counters of a multi-valued selector are keyed by its exposed name, so that two such selectors of
// one request keep apart in the row.
void QexXZUQArgsBuilder::AddColumns(const Selectors& iSelectors, QexA5::CsvRowDefinition& ioDefinition) {
    // A counted selector exposed as "files" gives its own column, then the integer "files.size"
    // and the boolean "files.isset". Columns come in the order of the set, not in that of the
    // request.
    for (const QexXZUQRequestSelector& s : iSelectors) {
        ioDefinition.AddFieldDescription(s.Convert());
        if (!HasCounters(s))
            continue;
        QexA5::FieldDescription size = QexTCLFieldDescriptionHelper::CreateSingleDef(
            QexUloKeyString(s.GetExposedName().str() + ".size"), QexUloKind_Integer, true, false, true, 1);
        size.SetSizeOption(1);
        ioDefinition.AddFieldDescription(size);
        ioDefinition.AddFieldDescription(QexTCLFieldDescriptionHelper::CreateSingleDef(
            QexUloKeyString(s.GetExposedName().str() + ".isset"), QexUloKind_Boolean, s.IsAcceptEmpty(),
            false, true, 0));
    }
}

namespace {

QexUloSR<QexA5::CsvRowDefinition> NewDefinition(const QexUnicodeString& iLabel) {
    QexUloSR<QexA5::CsvRowDefinition> definition;
    definition.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString(iLabel)));
    return definition;
}

// The set drops equal selectors, so that a repeated one is neither selected nor described twice.
// The source array counts from 1.
Selectors AsSet(const QexUloArray<QexXZUQRequestSelector>& iSelectors) {
    Selectors set;
    for (int i = 1; i <= iSelectors.Size(); ++i)
        set.insert(iSelectors[i]);
    return set;
}

template <class R> void CopyQuery(const R& iRequest, xZUQRequest::Args& oArgs) {
    // Identifiers decide the mode: one or more make it a Query, none a Search. The where clause is
    // copied in both cases.
    oArgs.Mode = iRequest.ObjectIds.Size() > 0 ? xZUQRequest::Query : xZUQRequest::Search;
    oArgs.WhereClause = iRequest.WhereClause;
    for (int i = 1; i <= iRequest.ObjectIds.Size(); ++i)
        oArgs.ModifyObjectIdsList().Ids.Append(iRequest.ObjectIds[i]);
    oArgs.Vaults = iRequest.Vaults;
}

} // namespace

// Converts the three query types. Implicit selectors are described as columns but not put into
// Select, while the caller's remaining selectors are both. For QueryBus, asking for "owner"
// selects "owner" and describes "type", "name", "revision" and "owner".
HRESULT QexXZUQArgsBuilder::ConvertQuery(const QexXZUQRequestBase& iRequest, xZUQRequest::Args& oArgs) {
    oArgs.SearchMode = xZUQRequest::QueryOnServer;
    Selectors implicit;
    switch (iRequest.GetType()) {
    case QueryBus: {
        const auto& r = static_cast<const QexXZUQRequestQueryBus&>(iRequest);
        oArgs.Type = xZUQRequest::Bus;
        CopyQuery(r, oArgs);
        oArgs.TypeName = r.TypeName;
        implicit = Implicit({"type", "name", "revision"});
        break;
    }
    case QueryConn: {
        const auto& r = static_cast<const QexXZUQRequestQueryConn&>(iRequest);
        oArgs.Type = xZUQRequest::Conn;
        CopyQuery(r, oArgs);
        oArgs.TypeName = r.TypeName;
        implicit = Implicit({"type"});
        break;
    }
    // The cast holds only because Convert sends just QueryBus, QueryConn and QueryPath here; a
    // fourth type would be read as a path request.
    default: {
        const auto& r = static_cast<const QexXZUQRequestQueryPath&>(iRequest);
        oArgs.Type = xZUQRequest::Path;
        CopyQuery(r, oArgs);
        oArgs.PathOption = static_cast<std::uint32_t>(r.PathOption);
        oArgs.PathTypes.Append(QexUloKeyString("SemanticRelation"));
        implicit = Implicit({"PathType"});
        break;
    }
    }
    // A path request, or format 2, leaves AnswerFormat at the value oArgs already had.
    if (iRequest.GetType() != QueryPath && iRequest.GetAnswerFormat() != 2)
        oArgs.AnswerFormat = iRequest.GetAnswerFormat();
    Selectors extra;
    for (const QexXZUQRequestSelector& s : AsSet(iRequest.GetSelectors()))
        if (!implicit.count(s))
            extra.insert(s);
    if (const HRESULT hr = CheckKinds(extra); FAILED(hr))
        return hr;
    AddSelects(extra, oArgs);
    Selectors merged = implicit;
    merged.insert(extra.begin(), extra.end());
    QexUloSR<QexA5::CsvRowDefinition> definition = NewDefinition(iRequest.GetLabel());
    oArgs.SetCsvRowDefinition(definition.Get());
    AddColumns(merged, *definition);
    definition->Configure();
    return S_OK;
}

// Serves ListPolicy and MLink. The selectors shape only the columns of the answer; unlike
// ConvertQuery and ConvertFlatTable, this converter writes none of them into Select.
HRESULT QexXZUQArgsBuilder::ConvertSelectorsOnly(const QexXZUQRequestBase& iRequest,
                                                 xZUQRequest::Args& oArgs) {
    oArgs.Mode = xZUQRequest::Get;
    oArgs.SearchMode = xZUQRequest::QueryOnServer;
    if (iRequest.GetType() == MLink) {
        const auto& r = static_cast<const QexXZUQRequestMassiveLink&>(iRequest);
        oArgs.Type = xZUQRequest::MassiveLink;
        oArgs.StoreName = r.StoreName;
        oArgs.StoreInfos = r.StoreInfos;
    } else {
        oArgs.Type = xZUQRequest::ListPolicy;
    }
    const Selectors selectors = AsSet(iRequest.GetSelectors());
    if (const HRESULT hr = CheckKinds(selectors); FAILED(hr))
        return hr;
    QexUloSR<QexA5::CsvRowDefinition> definition = NewDefinition(iRequest.GetLabel());
    oArgs.SetCsvRowDefinition(definition.Get());
    AddColumns(selectors, *definition);
    definition->Configure();
    return S_OK;
}

// Builds a table read whose row definition takes the row identifier, the listed attributes and
// then the selectors. The registry resolves the attribute names, and a where clause or column list
// that cannot be had ends the conversion with its error.
HRESULT QexXZUQArgsBuilder::ConvertFlatTable(const QexXZUQRequestBase& iRequest, xZUQRequest::Args& oArgs) {
    const auto& r = static_cast<const QexXZUQRequestFlatTable&>(iRequest);
    oArgs.Mode = xZUQRequest::Get;
    oArgs.Type = xZUQRequest::FlatTable;
    oArgs.SearchMode = xZUQRequest::QueryOnServer;
    QexUloSR<QexA5::CsvRowDefinition> definition = NewDefinition(iRequest.GetLabel());
    oArgs.SetCsvRowDefinition(definition.Get());
    oArgs.TableName = r.GetTableName();
    switch (r.GetTableView()) {
    case TableViewsCRUD::eMaster:
        oArgs.View = "master";
        break;
    case TableViewsCRUD::eDetail:
        oArgs.View = "detail";
        break;
    case TableViewsCRUD::eView:
        oArgs.View = "view";
        break;
    default:
        break;
    }
    const Selectors selectors = AsSet(iRequest.GetSelectors());
    if (const HRESULT hr = CheckKinds(selectors); FAILED(hr))
        return hr;
    // Only the selectors go into Select; the table's own columns are passed through the row
    // definition alone.
    AddSelects(selectors, oArgs);
    if (const HRESULT hr = r.GetWhereClause(oArgs.WhereClause); !QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    const QexPLMAttrDescManager& registry = QexPLMAttrDescManager::s();
    QexUloArray<QexPLMAttrDesc> columns;
    if (const HRESULT hr = registry.Convert(r.GetTableName(), r.GetListAttrName(), columns);
        !QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // Every flat-table row carries its identifier, first.
    QexUloArray<QexPLMAttrDesc> withRowId;
    withRowId.Append(registry.Locate(r.GetTableName(), QexPLMDicCstDef::s().ksrowuuid));
    withRowId.Append(columns);
    if (const HRESULT hr = QexPLMRWxZUQTB::GetToolsFactory().FillRowDefinition(*definition, withRowId);
        !QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    AddColumns(selectors, *definition);
    definition->Configure();
    return S_OK;
}

namespace {

// One answer column of a repository operation; multi picks CreateMultiDef over CreateSingleDef,
// and acceptEmpty allows the value to be empty.
struct RepositoryColumn {
    const char* key;
    QexUloKind kind;
    bool multi;
    bool acceptEmpty;
};

// The answer columns of the repository operations, by instruction type.
std::vector<RepositoryColumn> RepositoryColumns(xZUQRequest::EType iType) {
    constexpr QexUloKind U = QexUloKind_Uuid, S = QexUloKind_String;
    switch (iType) {
    case xZUQRequest::branch:
        return {{"repoId", U, false, false},
                {"oldBranchId", U, false, false},
                {"iterationRef", S, false, false},
                {"branchId", U, false, false}};
    case xZUQRequest::checkin:
        return {{"repoId", U, false, false},
                {"branchId", U, false, false},
                {"iterationRef", S, false, false},
                {"CEStamp", U, false, true}};
    // ObjectsId and ContentsId are the only multi-valued columns among these operations, and both
    // may be empty.
    case xZUQRequest::checkout:
        return {{"repoId", U, false, false},       {"branchId", U, false, false},
                {"iterationRef", S, false, false}, {"ObjectsId", U, true, true},
                {"ContentsId", U, true, true},     {"CommitRef", S, false, true},
                {"CEStamp", U, false, true}};
    case xZUQRequest::commit:
        return {{"repoId", U, false, false},
                {"branchId", U, false, false},
                {"iterationRef", S, false, false},
                {"CommitRef", S, false, true},
                {"CEStamp", U, false, true}};
    case xZUQRequest::query_contentid:
        return {{"physicalId", U, false, false}, {"contentId", U, false, false}};
    // init_repo and LoadSession have no entry above, but ConvertRepository handles both before it
    // asks for columns.
    default:
        return {};
    }
}

} // namespace

HRESULT QexXZUQArgsBuilder::ConvertRepository(const QexXZUQRequestBase& iRequest, xZUQRequest::Args& oArgs) {
    // Indexed by the distance from init_repo, so the order must match the request types from
    // init_repo to LoadSession: commit, three further on, gives kTypes[3]. A type outside that
    // range would index past the array, so Convert must send none here.
    static constexpr xZUQRequest::EType kTypes[] = {
        xZUQRequest::init_repo, xZUQRequest::checkout,        xZUQRequest::checkin,    xZUQRequest::commit,
        xZUQRequest::branch,    xZUQRequest::query_contentid, xZUQRequest::LoadSession};
    const auto& r = static_cast<const QexXZUQRequestRepository&>(iRequest);
    oArgs.Mode = xZUQRequest::Get;
    oArgs.Type = kTypes[iRequest.GetType() - init_repo];
    oArgs.SearchMode = xZUQRequest::QueryOnServer;
    oArgs.PParams = r.ParamNames;
    oArgs.PValues = r.ParamValues;
    oArgs.StructParamName = r.StructParamName;
    oArgs.StructParamValue = r.StructParamValue;
    // LoadSession is answered by a JSON document, not by rows, so there are no columns to
    // describe.
    if (oArgs.Type == xZUQRequest::LoadSession)
        return S_OK;
    QexUloSR<QexA5::CsvRowDefinition> definition = NewDefinition("result");
    oArgs.SetCsvRowDefinition(definition.Get());
    if (oArgs.Type == xZUQRequest::init_repo) {
        // Keys are numbered from 0: an OutputCount of 3 gives output0, output1 and output2.
        // RepositoryInitCB ignores the keys and needs each value to read as a UUID, the kind set
        // here.
        for (int i = 0; i < r.OutputCount; ++i) {
            char key[24];
            std::snprintf(key, sizeof key, "output%d", i);
            definition->AddFieldDescription(QexTCLFieldDescriptionHelper::CreateSingleDef(
                QexUloKeyString(key), QexUloKind_Uuid, false, true, true, 1));
        }
    } else {
        for (const RepositoryColumn& c : RepositoryColumns(oArgs.Type))
            definition->AddFieldDescription(
                c.multi ? QexTCLFieldDescriptionHelper::CreateMultiDef(QexUloKeyString(c.key), c.kind,
                                                                       c.acceptEmpty, true, 1, 2)
                        : QexTCLFieldDescriptionHelper::CreateSingleDef(QexUloKeyString(c.key), c.kind,
                                                                        c.acceptEmpty, true, true, 1));
    }
    definition->Configure();
    return S_OK;
}

// The type decides both the converter and the class it casts to without a check, so a request has
// to be of the class that its GetType names. A new type needs a case here as well as its tag and
// its place in the split.
HRESULT QexXZUQArgsBuilder::Convert(const QexXZUQRequestBase& iRequest, xZUQRequest::Args& oArgs) {
    switch (iRequest.GetType()) {
    case QueryBus:
    case QueryConn:
    case QueryPath:
        return ConvertQuery(iRequest, oArgs);
    case ListPolicy:
    case MLink:
        return ConvertSelectorsOnly(iRequest, oArgs);
    case FlatTable:
        return ConvertFlatTable(iRequest, oArgs);
    case init_repo:
    case checkout:
    case checkin:
    case commit:
    case branch:
    case query_contentid:
    case LoadSession:
        return ConvertRepository(iRequest, oArgs);
    // Sent as a Post, where the other converters use Get, Query or Search; the request's selectors
    // are not read.
    case JSProcedure: {
        const auto& r = static_cast<const QexXZUQRequestJSProcedure&>(iRequest);
        oArgs.Mode = xZUQRequest::Post;
        oArgs.Type = xZUQRequest::JSProcedure;
        oArgs.SearchMode = xZUQRequest::QueryOnServer;
        oArgs.Procedure = r.Procedure;
        oArgs.JSParams = r.Parameters;
        return S_OK;
    }
    default:
        // The negated literal is false, so this check fails whenever it is reached.
        QEX_CHECK(!"request type with a converter");
        return E_INVALIDARG;
    }
}
