/*
 * Gives callers a named way to get the invalid stamp.
 */
#pragma once
#include <qex/QexPLMCEStamp.h>

class QexPLMCEStampServices {
public:
    static QexPLMCEStamp CreateInvalidCEStamp() { return QexPLMCEStamp(); }
};
