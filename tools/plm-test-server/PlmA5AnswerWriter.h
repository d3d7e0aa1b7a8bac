#pragma once
// The server's writers over the answer parsers' own grammar writer, one per answer type.
#include <qex/QexA5AnswerWriter.h>

#include <plmtest/PlmAnswerWriter.h>

class PlmA5AnswerWriter : public PlmAnswerWriter {
public:
    explicit PlmA5AnswerWriter(QexA5AnswerWriter::Format format) : _format(format) {}
    std::string ContentType() const override;
    std::string Write(const PlmAnswer& answer) const override;

private:
    QexA5AnswerWriter::Format _format;
};
