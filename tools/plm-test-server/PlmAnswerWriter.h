#pragma once
// Writes an answer in the row grammar of one answer type. The server picks the writer by the request's
// Accept line; the writers are the same ones the answer parsers are tested against.
#include <string>

#include <plmtest/PlmAnswerRows.h>

class PlmAnswerWriter {
public:
    virtual ~PlmAnswerWriter() = default;
    // The Content-Type of the answers it writes.
    virtual std::string ContentType() const = 0;
    virtual std::string Write(const PlmAnswer& answer) const = 0;
};
