/*
 * Forwards the question to the live count that QexUloSharable keeps.
 */
#include <qex/QexUloSharable.h>
#include <qex/QexUloSharableAudit.h>

std::int64_t QexUloSharableLiveCount() {
    return QexUloSharable::LiveCount();
}
