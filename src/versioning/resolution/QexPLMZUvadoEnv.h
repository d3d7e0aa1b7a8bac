#pragma once
// Whether resolution ("ZUvado") requests are active in this process: on when "PLM_ZUVADO_ACTIVATION"
// is present at load (its value is not read), changed later only by ChangeZUvadoActivation. Also a
// chrono in milliseconds, taken at load and by ChronoSnap. No lock: set from one thread at a time.
#include <cstdint>

#include <havrel/HavrelApi.h>

class HAVREL_API QexPLMZUvadoEnv {
public:
    static QexPLMZUvadoEnv& s();
    QexPLMZUvadoEnv& operator=(const QexPLMZUvadoEnv&) = default;

    bool IsZUvadoActivated() const { return _activated != 0; }
    void ChangeZUvadoActivation(bool flag) { _activated = flag ? 1 : 0; }
    void ChronoSnap();
    std::int64_t GetChrono() const { return _chrono; }

private:
    QexPLMZUvadoEnv();
    QexPLMZUvadoEnv(const QexPLMZUvadoEnv&) = default;

    unsigned char _activated;
    std::int64_t _chrono;
};
