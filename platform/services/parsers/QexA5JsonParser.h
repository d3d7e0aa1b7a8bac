#pragma once
// Parser of JSON row answers (docs/answer-format.md): the chunks are gathered and the whole document is
// parsed at the final chunk, straight into typed rows.
#include <memory>
#include <string>

#include <qex/QexA5Parser.h>

class QexA5JsonParser : public QexA5Parser {
public:
    QexA5JsonParser();
    ~QexA5JsonParser() override;

protected:
    HRESULT _Scan(std::string_view iBytes, bool iFinal) override;

private:
    HRESULT _Document();

    std::string _text; // the answer so far, with room for the JSON engine's padding at the end
};
