#pragma once
// Sets a type's identifier mode for one computation and puts the previous mode back on every way out.
#include <havrel/QexPLMTypeIdMode.h>

class QexPLMTypeIdModeGuard {
public:
    QexPLMTypeIdModeGuard(QexPLMTypeIdMode& mode, QexPLMTypeIdMode during) : _mode(mode), _saved(mode) {
        _mode = during;
    }
    ~QexPLMTypeIdModeGuard() { _mode = _saved; }
    QexPLMTypeIdModeGuard(const QexPLMTypeIdModeGuard&) = delete;
    QexPLMTypeIdModeGuard& operator=(const QexPLMTypeIdModeGuard&) = delete;

private:
    QexPLMTypeIdMode& _mode;
    QexPLMTypeIdMode _saved;
};
