#pragma once
// One element a tasks builder hands to the request being built: exactly one of the four pointers is
// set, with the number of the identifier list it goes to.
#include <cstdint>

#include <qex/QexUloArray.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUuid.h>

namespace xZUQRequest {

class Args;

struct Elem {
    const QexUuid* Id = nullptr;
    const QexUloArray<QexUuid>* Ids = nullptr;
    const QexUloOSet<QexUuid>* IdSet = nullptr;
    const Args* Instruction = nullptr;
    std::uint32_t ListId = 0;
};

} // namespace xZUQRequest
