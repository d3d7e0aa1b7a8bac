/*
 * Checks the conversion of request objects into xZUQRequest::Args and the split of such an
 * instruction. Bus makes a query request through the factory, while Columns and Selects flatten an
 * instruction's row definition and select set into string lists that compare in one step. A
 * converted list of several requests goes on to SplitXZUQArgs, which parts the instructions kept
 * for the tasks builder from those that need a request of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexPLMAsyncRequestServices.h>
#include <havrel/QexPLMSyncAsyncRequestServicesInfra.h>

namespace {

using xZUQRequest::Args;

// The where clause is passed in every case; only the number of identifiers varies. With none the
// request converts to a Search, with two to a Query over those identifiers.
QexUloSR<QexXZUQRequestQueryBus> Bus(std::vector<QexXZUQRequestSelector> selectors, int ids = 0) {
    QexUloArray<QexXZUQRequestSelector> array;
    for (const auto& s : selectors)
        array.Append(s);
    QexUloArray<QexUuid> identifiers;
    for (int i = 0; i < ids; ++i)
        identifiers.Append(QexUuid());
    QexXZUQRequestQueryBus* raw = nullptr;
    QexPLMAsyncRequestServices::RequestQueryBusFactory(&raw, array, identifiers, "name ~= 'M*'");
    QexUloSR<QexXZUQRequestQueryBus> r;
    r.Attach(raw);
    r->TypeName = QexUloKeyString("Bolt");
    return r;
}

// The loop counts fields from 1 while the descriptions are indexed from 0, so a count of 4 reads
// indexes 0 to 3. Testing d first makes an instruction without a definition give an empty list.
std::vector<std::string> Columns(const Args& a) {
    std::vector<std::string> keys;
    const QexA5::CsvRowDefinition* d = a.GetCsvRowDefinition();
    for (int i = 1; d && i <= d->GetFieldCount(); ++i)
        keys.push_back(d->GetFieldDescriptions()[static_cast<std::size_t>(i - 1)].GetKey().ConvertToChar());
    return keys;
}

// The texts come in the order the set yields them, which need not be the order in which the
// request named them.
std::vector<std::string> Selects(const Args& a) {
    std::vector<std::string> texts;
    for (const QexUnicodeString& s : a.Select.Set)
        texts.push_back(s.str());
    return texts;
}

TEST(QexPLMSyncAsyncRequestServicesInfra, AQueryBusBecomesOneInstructionWithItsImplicitColumns) {
    const auto request = Bus({QexXZUQRequestSelector(QexUloKeyString("name"), QexUloKind_String),
                              QexXZUQRequestSelector(QexUloKeyString("length"), QexUloKind_Double)});
    QexUloList<QexXZUQRequestBase> requests;
    requests.Append(request.Get());
    Args args;
    QexUnicodeString tag;
    ASSERT_EQ(QexPLMSyncAsyncRequestServicesInfra::Convert(requests, args, tag), S_OK);
    EXPECT_EQ(tag, "QueryBus");
    EXPECT_EQ(args.Mode, xZUQRequest::Search);
    EXPECT_EQ(args.Type, xZUQRequest::Bus);
    EXPECT_EQ(args.SearchMode, xZUQRequest::QueryOnServer);
    EXPECT_EQ(args.TypeName.GetText(), "Bolt");
    EXPECT_EQ(args.WhereClause, "name ~= 'M*'");
    // "name" is implicit: a column but no select of its own.
    EXPECT_EQ(Selects(args), (std::vector<std::string>{"length"}));
    // Two selectors give four columns: "revision" and "type" come in unasked, and "name" appears
    // once although it is both implicit and asked for. The order is part of the check.
    EXPECT_EQ(Columns(args), (std::vector<std::string>{"length", "name", "revision", "type"}));
    ASSERT_NE(args.GetCsvRowDefinition(), nullptr);
    EXPECT_EQ(QexUnicodeString(args.GetCsvRowDefinition()->GetLabel().GetText()), request->GetLabel());

    const auto byIds = Bus({}, 2);
    QexUloList<QexXZUQRequestBase> one;
    one.Append(byIds.Get());
    // Reuses the args of the first conversion, so this one has to replace the Search mode left
    // there.
    ASSERT_EQ(QexPLMSyncAsyncRequestServicesInfra::Convert(one, args, tag), S_OK);
    EXPECT_EQ(args.Mode, xZUQRequest::Query);
    EXPECT_EQ(args.GetObjectIdsList().Size(), 2);
}

TEST(QexPLMSyncAsyncRequestServicesInfra, SeveralRequestsJoinUnderMultiRequestsInListOrder) {
    const auto bus = Bus({});
    QexXZUQRequestListPolicy* raw = nullptr;
    QexPLMAsyncRequestServices::RequestListPolicyFactory(
        &raw, {QexXZUQRequestSelector(QexUloKeyString("policy"), QexUloKind_String)});
    QexUloSR<QexXZUQRequestListPolicy> policy;
    policy.Attach(raw);
    QexUloList<QexXZUQRequestBase> requests;
    requests.Append(bus.Get());
    requests.Append(policy.Get());
    Args args;
    QexUnicodeString tag;
    ASSERT_EQ(QexPLMSyncAsyncRequestServicesInfra::Convert(requests, args, tag), S_OK);
    EXPECT_EQ(tag, "MultiRequest");
    EXPECT_EQ(args.Mode, xZUQRequest::MultiRequests);
    EXPECT_EQ(args.Type, xZUQRequest::NoType);
    ASSERT_EQ(args.MultiRequests.Size(), 2);
    // These arrays are read from index 1, so the bus query, first in the list, is at 1 and the
    // policy at 2. The size is asserted before either is read.
    EXPECT_EQ(args.MultiRequests[1].Type, xZUQRequest::Bus);
    EXPECT_EQ(args.MultiRequests[2].Type, xZUQRequest::ListPolicy);
    EXPECT_EQ(args.MultiRequests[2].Mode, xZUQRequest::Get);
    EXPECT_EQ(Columns(args.MultiRequests[2]), (std::vector<std::string>{"policy"}));
    // The policy is a column of the rows without being a select, unlike "length" in the query
    // above.
    EXPECT_TRUE(args.MultiRequests[2].Select.Set.IsEmpty());

    // The split keeps the bus query for the tasks builder and the policies for a request of their own.
    Args supported;
    xZUQRequest::Multi unsupported;
    ASSERT_EQ(QexPLMSyncAsyncRequestServicesInfra::SplitXZUQArgs(args, supported, unsupported), S_OK);
    // The supported side keeps its MultiRequests parent even when only one instruction is left
    // under it.
    EXPECT_EQ(supported.Mode, xZUQRequest::MultiRequests);
    ASSERT_EQ(supported.MultiRequests.Size(), 1);
    EXPECT_EQ(supported.MultiRequests[1].Type, xZUQRequest::Bus);
    ASSERT_EQ(unsupported.Size(), 1);
    EXPECT_EQ(unsupported[1].Type, xZUQRequest::ListPolicy);
}

// The nested parent disappears: its Conn moves up beside Bus, which gives Bus and Conn on the
// supported side and FlatTable alone on the other.
TEST(QexPLMSyncAsyncRequestServicesInfra, SplitFlattensNestedMultiRequests) {
    Args bus, table, conn, nested, top;
    bus.Type = xZUQRequest::Bus;
    table.Type = xZUQRequest::FlatTable;
    conn.Type = xZUQRequest::Conn;
    nested.Mode = top.Mode = xZUQRequest::MultiRequests;
    nested.MultiRequests.Append(conn);
    top.MultiRequests.Append(bus);
    top.MultiRequests.Append(table);
    top.MultiRequests.Append(nested);
    Args supported;
    xZUQRequest::Multi unsupported;
    QexPLMSyncAsyncRequestServicesInfra::SplitXZUQArgs(top, supported, unsupported);
    ASSERT_EQ(supported.MultiRequests.Size(), 2);
    EXPECT_EQ(supported.MultiRequests[1].Type, xZUQRequest::Bus);
    EXPECT_EQ(supported.MultiRequests[2].Type, xZUQRequest::Conn);
    ASSERT_EQ(unsupported.Size(), 1);
    EXPECT_EQ(unsupported[1].Type, xZUQRequest::FlatTable);

    // An instruction that is no MultiRequests parent can be split too. The supported side still
    // comes back as a parent, here with no entries, so its size and not its mode tells whether
    // there is work for the builder.
    Args js;
    js.Type = xZUQRequest::JSProcedure;
    Args none;
    xZUQRequest::Multi one;
    QexPLMSyncAsyncRequestServicesInfra::SplitXZUQArgs(js, none, one);
    EXPECT_EQ(none.Mode, xZUQRequest::MultiRequests);
    EXPECT_EQ(none.MultiRequests.Size(), 0);
    EXPECT_EQ(one.Size(), 1);
}

// An empty list, a null entry and a selector without a kind are each refused with E_INVALIDARG.
TEST(QexPLMSyncAsyncRequestServicesInfra, RefusesWhatCannotBeConverted) {
    QexCheckCapture checks;
    Args args;
    QexUnicodeString tag;
    QexUloList<QexXZUQRequestBase> empty;
    EXPECT_EQ(QexPLMSyncAsyncRequestServicesInfra::Convert(empty, args, tag), E_INVALIDARG);
    QexUloList<QexXZUQRequestBase> withNull;
    withNull.Append(nullptr);
    EXPECT_EQ(QexPLMSyncAsyncRequestServicesInfra::Convert(withNull, args, tag), E_INVALIDARG);
    // A selector whose kind could not be resolved would give a column of no kind.
    const auto unresolved = Bus({QexXZUQRequestSelector(nullptr, QexUloKeyString("weight"))});
    QexUloList<QexXZUQRequestBase> bad;
    bad.Append(unresolved.Get());
    EXPECT_EQ(QexPLMSyncAsyncRequestServicesInfra::Convert(bad, args, tag), E_INVALIDARG);
    // Asks for at least one failed check over the three refusals together, without saying which of
    // them raised it.
    EXPECT_FALSE(checks.Failed().empty());
}

} // namespace
