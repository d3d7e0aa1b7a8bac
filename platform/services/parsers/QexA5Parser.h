#pragma once
// Base of the answer row parsers. Configure gives the row definitions of one body, in body order; the
// answer then arrives in chunks through ScanChunk, the last one with the final flag. Each answer row is
// matched to a definition by its label, converted to the declared kinds and kept, in answer order,
// tagged with the definition's label. Rows of no declared label are skipped and counted.
//
// Server bytes are untrusted: malformed text, a value that does not convert to its declared kind,
// invalid UTF-8 or nesting beyond a value list fail the parse (E_FAIL); the parser never reads past
// what it was given. One thread feeds a parser; readers look at it once parsing finished.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <qex/QexA5CsvRow.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexA5ParserListener.h>
#include <qex/QexA5ParserStatistics.h>
#include <qex/QexHResult.h>
#include <qex/QexUloList.h>
#include <qex/QexUloSR.h>
#include <qex/QexUloSharable.h>
#include <qex/QexUnicodeString.h>

class QexA5RowBuilder;

class QexA5Parser : public QexUloSharable {
public:
    ~QexA5Parser() override;

    // The definitions, in body order; the parser holds one reference on each. Replaces earlier ones.
    // E_UNEXPECTED once scanning has started.
    HRESULT Configure(const QexUloList<QexA5::CsvRowDefinition>& iDefinitions);

    // Feeds the next bytes of the answer. S_OK while the answer reads well; E_FAIL once it does not
    // (later chunks are then ignored, still answering E_FAIL); E_UNEXPECTED after the final chunk.
    HRESULT ScanChunk(const char* iBytes, std::size_t iLength, bool iFinal);

    // The answer carried a global error; parsing goes on.
    bool HasServerGlobalError() const { return _hasGlobalError; }
    // Its text, UTF-8.
    const QexUnicodeString& GetServerGlobalError() const { return _globalError; }

    // Listeners are told in the order they were added; the parser holds one reference on each.
    void AddListener(QexA5ParserListener* iListener);

    bool IsFinished() const { return _finished; }
    bool HasFailed() const { return _failed; }
    // What went wrong first, for traces; empty while parsing goes well.
    const std::string& GetFailureReason() const { return _failureReason; }

    // Rows kept, in answer order.
    const QexUloList<QexA5::CsvRow>& GetRows() const { return _rows; }
    int GetRowCount() const { return _rows.Size(); }
    // Rows whose label no definition declares.
    int GetSkippedRowCount() const { return _skippedRows; }
    // Values of a matched row that its definition does not declare.
    int GetSkippedValueCount() const;
    // The server's elapse given by the answer's footer, in ms; 0 without one.
    std::int64_t GetServerElapse() const { return _serverElapse; }
    // The parser's own statistics (always fed, beside the listeners).
    QexA5ParserStatistics& GetStatistics() { return *_statistics; }

protected:
    QexA5Parser();

    // Parses what the chunk completes. Text left over (a TCL line cut in two) stays with the parser.
    virtual HRESULT _scan(std::string_view iBytes, bool iFinal) = 0;

    // For the parsers: the definitions, the failure, the footer and the global error.
    const std::vector<QexA5::CsvRowDefinition*>& _myDefinitions() const { return _definitions; }
    HRESULT _fail(std::string_view iReason);
    void _setServerElapse(std::int64_t iMs) { _serverElapse = iMs; }
    void _setGlobalError(std::string_view iText);
    void _keepRow(QexA5::CsvRow* iRow);
    // Room for the rows an answer announces (its body's length), kept rows included.
    void _reserveRows(int iCount) { _rows.Reserve(_rows.Size() + iCount); }
    void _countSkippedRow() { ++_skippedRows; }
    // The row builder over the configured definitions.
    QexA5RowBuilder& _myBuilder();

private:
    void _notifyStarted();
    void _notifyFinished();

    std::vector<QexA5::CsvRowDefinition*> _definitions; // one reference each
    std::vector<QexA5ParserListener*> _listeners;       // one reference each
    QexUloSR<QexA5ParserStatistics> _statistics;
    QexUloList<QexA5::CsvRow> _rows;
    QexUnicodeString _globalError;
    std::string _failureReason;
    std::int64_t _serverElapse = 0;
    std::unique_ptr<QexA5RowBuilder> _builder; // made at the first chunk
    int _skippedRows = 0;
    bool _hasGlobalError = false;
    bool _started = false;
    bool _finished = false;
    bool _failed = false;
};
