/*
 * Runs the life of one parse around the `_scan` of a derived parser: definitions are set first,
 * chunks are then fed in order, and the final one closes the parser. Statistics and listeners are
 * told around each accepted chunk, even after a failure, so starts and finishes stay paired. The
 * failure flag is sticky and decides what later chunks answer.
 */
#include <qex/QexA5Parser.h>

#include <qex/QexA5RowBuilder.h>
#include <qex/QexUloTime.h>

QexA5Parser::QexA5Parser() {
    _statistics.Attach(new QexA5ParserStatistics());
}

QexA5Parser::~QexA5Parser() {
    for (QexA5::CsvRowDefinition* d : _definitions)
        d->Release();
    for (QexA5ParserListener* l : _listeners)
        l->Release();
}

HRESULT QexA5Parser::Configure(const QexUloList<QexA5::CsvRowDefinition>& definitions) {
    if (_started)
        return E_UNEXPECTED;
    for (QexA5::CsvRowDefinition* d : _definitions)
        d->Release();
    _definitions.clear();
    for (QexA5::CsvRowDefinition* d : definitions)
        if (d) {
            d->AddRef();
            d->Configure();
            _definitions.push_back(d);
        }
    return S_OK;
}

void QexA5Parser::AddListener(QexA5ParserListener* listener) {
    if (!listener)
        return;
    listener->AddRef();
    _listeners.push_back(listener);
}

void QexA5Parser::_notifyStarted() {
    _statistics->AnswerParsingStarted();
    for (QexA5ParserListener* l : _listeners)
        l->HandleParsingStarted();
}

void QexA5Parser::_notifyFinished() {
    const std::int64_t now = QexUloTime::CurrentTimeMillis();
    _statistics->AnswerParsingFinished(now, _serverElapse, _rows.Size());
    for (QexA5ParserListener* l : _listeners)
        l->HandleParsingFinished(now, _serverElapse, _rows.Size());
}

HRESULT QexA5Parser::ScanChunk(const char* bytes, std::size_t length, bool final) {
    if (_finished)
        return E_UNEXPECTED;
    if (!bytes && length)
        return E_INVALIDARG;
    // Set before the listeners are told, so that `Configure` is already refused while they run.
    if (!_started) {
        _started = true;
        _notifyStarted();
    }
    _statistics->ChunkParsingStarted();
    for (QexA5ParserListener* l : _listeners)
        l->HandleParsingStartedChunck();
    // Once the parse has failed, `_scan` is not called again. The checks after it make the result
    // and the flag agree, whichever of the two the derived parser used to report a failure.
    HRESULT hr = _failed ? E_FAIL : _scan(std::string_view(bytes ? bytes : "", length), final);
    if (FAILED(hr) && !_failed)
        _fail("the answer does not read");
    if (_failed)
        hr = E_FAIL;
    _statistics->ChunkParsingFinished();
    for (QexA5ParserListener* l : _listeners)
        l->HandleParsingFinishedChunck();
    if (final) {
        _finished = true;
        _notifyFinished();
    }
    return hr;
}

HRESULT QexA5Parser::_fail(std::string_view reason) {
    // The first reason is kept; later failures do not overwrite it.
    if (!_failed) {
        _failed = true;
        _failureReason.assign(reason);
    }
    return E_FAIL;
}

void QexA5Parser::_setGlobalError(std::string_view text) {
    _hasGlobalError = true;
    _globalError = QexUnicodeString(text);
}

void QexA5Parser::_keepRow(QexA5::CsvRow* row) {
    // The list takes over the caller's reference.
    _rows.AppendTaken(row);
}

QexA5RowBuilder& QexA5Parser::_myBuilder() {
    // Made on first use, after scanning has started, when the definitions it prepares from can no
    // longer be replaced.
    if (!_builder) {
        _builder = std::make_unique<QexA5RowBuilder>();
        _builder->Prepare(_definitions);
    }
    return *_builder;
}

int QexA5Parser::GetSkippedValueCount() const {
    return _builder ? _builder->SkippedValues() : 0;
}
