/*
 * Creates the shared flag set on first use and hands out a reference to it.
 */
#include "QexPLMQFTypeClassifCst.h"

const QexPLMQFTypeClassifCst& QexPLMQFTypeClassifCst::s() {
    static const QexPLMQFTypeClassifCst constants;
    return constants;
}
