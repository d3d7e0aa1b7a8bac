/*
 * Keeps copies of the failed and fatal check records handed to it between its construction and
 * destruction. The sink callbacks append and the getters copy out under one mutex, so a caller's
 * vector is unaffected by later checks.
 */
#include <qex/QexCheckCapture.h>

QexCheckCapture::QexCheckCapture(bool quiet, bool fatalThrows) : _quiet(quiet), _fatalThrows(fatalThrows) {
    QexCheckSinks::Add(this);
}

QexCheckCapture::~QexCheckCapture() {
    QexCheckSinks::Remove(this);
}

std::vector<QexCheckRecord> QexCheckCapture::Failed() const {
    std::lock_guard lock(_mutex);
    return _failed;
}

std::vector<QexCheckRecord> QexCheckCapture::Fatal() const {
    std::lock_guard lock(_mutex);
    return _fatal;
}

void QexCheckCapture::Clear() {
    std::lock_guard lock(_mutex);
    _failed.clear();
    _fatal.clear();
}

bool QexCheckCapture::OnFailed(const QexCheckRecord& record) {
    std::lock_guard lock(_mutex);
    _failed.push_back(record);
    return _quiet;
}

QexCheckSink::FatalAnswer QexCheckCapture::OnFatal(const QexCheckRecord& record) {
    std::lock_guard lock(_mutex);
    _fatal.push_back(record);
    // The second flag only announces the throw; Raise performs it, without holding this mutex.
    return {_quiet, _fatalThrows};
}

void QexCheckCapture::Raise(const QexCheckRecord& record) {
    throw QexFatalCheckThrown{record};
}
