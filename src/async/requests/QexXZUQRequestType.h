#pragma once
// The kinds of caller-facing server requests. Type 3 exists but no converter accepts it.
#include <cstdint>

enum QexXZUQRequestType : std::int32_t {
    QueryBus = 0,
    QueryConn = 1,
    QueryPath = 2,
    CheckoutTicket = 3,
    ListPolicy = 4,
    MLink = 5,
    FlatTable = 6,
    init_repo = 7,
    checkout = 8,
    checkin = 9,
    commit = 10,
    branch = 11,
    query_contentid = 12,
    LoadSession = 13,
    JSProcedure = 14,
};
