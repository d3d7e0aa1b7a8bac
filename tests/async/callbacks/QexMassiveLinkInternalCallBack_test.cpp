/*
 * Checks how QexMassiveLinkInternalCallBack draws one receipt from the rows of an answer, and the
 * status it keeps when there is none. Answer builds the rows in memory from pairs of tag and
 * receipt, with no parser involved.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include <qex/QexCheckCapture.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexMassiveLinkInternalCallBack.h>
#include <havrel/QexXZUQAnswerQexA5RowInternal.h>

namespace {

// Numbers the rows from 1 in the order given, so the pairs "r-1" and "r-2" become rows 1 and 2 and
// "r-2" is the last.
QexUloSR<QexXZUQAnswerQexA5RowInternal>
Answer(std::initializer_list<std::pair<const char*, const char*>> rows) {
    QexUloList<QexA5::CsvRow> list;
    std::int64_t number = 0;
    for (const auto& [tag, receipt] : rows) {
        QexUloSR<QexA5::CsvRow> row;
        row.Attach(new QexA5::CsvRow(QexUloKeyString(tag), ++number));
        QexUloAny value;
        value.SetString(receipt);
        row->GetValues().SetValue(QexUloKeyString("receipt"), value);
        list.Append(row.Get());
    }
    QexUloSR<QexXZUQAnswerQexA5RowInternal> answer;
    answer.Attach(new QexXZUQAnswerQexA5RowInternal(list));
    return answer;
}

TEST(QexMassiveLinkInternalCallBack, TheLastReceiptWinsAndNoneIsAFailure) {
    QexCheckCapture checks;
    struct Case {
        QexUloSR<QexXZUQAnswerQexA5RowInternal> answer;
        HRESULT status;
        const char* receipt;
    };
    const Case cases[] = {{Answer({{"fileref", "r-1"}, {"fileref", "r-2"}}), S_OK, "r-2"},
                          {Answer({}), E_FAIL, ""},
                          // A row of another tag is refused, not read.
                          {Answer({{"other", "r-9"}}), E_FAIL, ""}};
    for (const Case& c : cases) {
        // A new callback for each case, so that a receipt kept from one case cannot show up in the
        // next.
        QexUloSR<QexMassiveLinkInternalCallBack> callback;
        callback.Attach(new QexMassiveLinkInternalCallBack);
        callback->OnAnswer(c.answer.Get());
        EXPECT_EQ(callback->GetStatus(), c.status);
        EXPECT_EQ(callback->GetReceipt(), c.receipt);
    }
    // Starts after the table has run, so the one trace counted below is that of OnTaskFailed
    // alone.
    QexTraceCapture traces;
    QexUloSR<QexMassiveLinkInternalCallBack> failed;
    failed.Attach(new QexMassiveLinkInternalCallBack);
    EXPECT_EQ(failed->OnTaskFailed(), E_FAIL);
    ASSERT_EQ(traces.XmlTraces().size(), 1u);
    EXPECT_EQ(traces.XmlTraces()[0].text,
              "QexMassiveLinkInternalCallBack::OnTaskFailed - Status set to E_FAIL.");
    EXPECT_EQ(traces.XmlTraces()[0].topic, "STORE");
}

} // namespace
