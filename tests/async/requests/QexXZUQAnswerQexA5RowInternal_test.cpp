/*
 * Checks an answer object that walks a list of CSV rows, giving out tag, values and number through
 * GetNextRow until it returns S_FALSE. Row builds the input rows. One test drains an answer
 * through both overloads of GetNextRow, and the other copies a half-read answer and drains the
 * copy.
 */
#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexXZUQAnswerQexA5RowInternal.h>

namespace {

QexUloSR<QexA5::CsvRow> Row(const char* tag, std::int64_t number, const char* name) {
    QexUloSR<QexA5::CsvRow> row;
    row.Attach(new QexA5::CsvRow(QexUloKeyString(tag), number));
    QexUloAny value;
    value.SetString(name);
    row->GetValues().SetValue(QexUloKeyString("name"), value);
    return row;
}

TEST(QexXZUQAnswerQexA5RowInternal, HandsOutEveryRowOnceThenNothing) {
    QexUloList<QexA5::CsvRow> rows;
    const QexUloSR<QexA5::CsvRow> a = Row("bolts", 1, "M8"), b = Row("bolts", -2, "broken"),
                                  c = Row("nuts", 3, "M8");
    rows.Append(a.Get());
    rows.Append(b.Get());
    rows.Append(c.Get());
    QexUloSR<QexXZUQAnswerQexA5RowInternal> answer;
    answer.Attach(new QexXZUQAnswerQexA5RowInternal(rows));
    QexUnicodeString tag;
    QexUloKeyValueBlock values;
    std::int32_t number = 0;
    // The same output variables serve each call, so every check also shows that the previous row's
    // content was replaced.
    ASSERT_EQ(answer->GetNextRow(tag, values, number), S_OK);
    EXPECT_EQ(tag, "bolts");
    EXPECT_EQ(number, 1);
    // A row the server reported as an error is handed out all the same.
    ASSERT_EQ(answer->GetNextRow(tag, values, number), S_OK);
    EXPECT_EQ(number, -2);
    QexUloAny name;
    ASSERT_EQ(values.GetValue(QexUloKeyString("name"), name), S_OK);
    QexUnicodeString text;
    name.GetString(text);
    EXPECT_EQ(text, "broken");
    // The overload without a number moves the same position as the other one: it yields the third
    // row here, after which both overloads report the end.
    ASSERT_EQ(answer->GetNextRow(tag, values), S_OK);
    EXPECT_EQ(tag, "nuts");
    EXPECT_EQ(answer->GetNextRow(tag, values, number), S_FALSE);
    EXPECT_EQ(answer->GetNextRow(tag, values), S_FALSE);
}

TEST(QexXZUQAnswerQexA5RowInternal, ACopyReadsFromTheSamePlace) {
    QexUloList<QexA5::CsvRow> rows;
    const QexUloSR<QexA5::CsvRow> a = Row("t", 1, "a"), b = Row("t", 2, "b");
    rows.Append(a.Get());
    rows.Append(b.Get());
    QexXZUQAnswerQexA5RowInternal answer(rows);
    QexUnicodeString tag;
    QexUloKeyValueBlock values;
    ASSERT_EQ(answer.GetNextRow(tag, values), S_OK);
    // Copied after one row was read, so the copy starts at row 2; a copy that began again would
    // give number 1.
    QexXZUQAnswerQexA5RowInternal copy(answer);
    std::int32_t number = 0;
    ASSERT_EQ(copy.GetNextRow(tag, values, number), S_OK);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(copy.GetNextRow(tag, values), S_FALSE);
}

} // namespace
