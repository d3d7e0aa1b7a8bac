#include <havrel/QexPLMZUvadoEnv.h>

#include <havrel/QexPLMZUvadoCst.h>
#include <havrel/QexPLMZUvadoFromToService.h>
#include <qex/QexEnv.h>
#include <qex/QexUloTime.h>

namespace {

// The three resolution singletons exist before any caller runs, built in this order.
[[maybe_unused]] const bool gBuiltAtLoad =
    (QexPLMZUvadoCst::s(), QexPLMZUvadoEnv::s(), QexPLMZUvadoFromToService::s(), true);

} // namespace

QexPLMZUvadoEnv& QexPLMZUvadoEnv::s() {
    static QexPLMZUvadoEnv instance;
    return instance;
}

QexPLMZUvadoEnv::QexPLMZUvadoEnv()
    : _activated(QexGetEnvValue("PLM_ZUVADO_ACTIVATION") ? 1 : 0), _chrono(QexUloTime::CurrentTimeMillis()) {}

void QexPLMZUvadoEnv::ChronoSnap() {
    _chrono = QexUloTime::CurrentTimeMillis();
}
