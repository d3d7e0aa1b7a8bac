/*
 * Turns a row answer into body text by handing each row, then the elapsed time and the optional
 * global error, to one fresh QexA5AnswerWriter, whose format was set at construction.
 */
#include <plmtest/PlmA5AnswerWriter.h>

std::string PlmA5AnswerWriter::ContentType() const {
    return _format == QexA5AnswerWriter::Format::Json ? "application/json; charset=UTF-8"
                                                      : "application/x-tcl; charset=UTF-8";
}

std::string PlmA5AnswerWriter::Write(const PlmAnswer& answer) const {
    QexA5AnswerWriter writer(_format);
    for (const PlmAnswerRow& row : answer.rows) {
        QexA5AnswerWriter::Values values;
        for (const auto& [key, value] : row.values) {
            QexUloAny any;
            // The multi-valued target is built before the texts go in, so an empty list is still a
            // multi-valued value.
            if (value.multi) {
                any = QexUloAny::BuildEmptyTarget(QexUloKind_String, true);
                for (const std::string& text : value.texts)
                    any.AppendString(text);
            } else {
                any.SetString(value.texts.empty() ? std::string() : value.texts.front());
            }
            values.emplace_back(key, std::move(any));
        }
        writer.AddRow(row.label, row.number, values);
    }
    writer.SetFooterElapse(answer.elapseMs);
    if (answer.globalError)
        writer.SetGlobalError(*answer.globalError);
    return writer.Finish();
}
