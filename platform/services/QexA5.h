#pragma once
// Date reader of the answer parser, also used for dates written in dictionary texts.
#include <qex/QexTime.h>

class QexA5 {
public:
    QexA5() = delete;

    // "YYYY/MM/DD@HH:MM:SS" or "YYYY/MM/DD", in UTC. Any other text (null included), or a field out of
    // range, gives a time of -1 seconds.
    static QexTime convert_date_ISOA8601_WITH_SLASH_AROBASE(const char* text);
};
