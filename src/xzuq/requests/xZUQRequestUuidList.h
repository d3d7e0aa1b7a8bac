#pragma once
// The object identifiers of an instruction and the number that names the list inside one request, so
// that identifiers can be added to it while the request is built.
#include <cstdint>

#include <qex/QexUloArray.h>
#include <qex/QexUuid.h>

namespace xZUQRequest {

struct UuidList {
    QexUloArray<QexUuid> Ids;
    std::int32_t ListId = 0;

    int Size() const { return Ids.Size(); }
};

} // namespace xZUQRequest
