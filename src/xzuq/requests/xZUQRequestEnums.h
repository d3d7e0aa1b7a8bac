#pragma once
// What a server instruction does, where a search runs and what kind of object it works on, with their
// texts.
#include <cstdint>

#include <havrel/HavrelApi.h>

namespace xZUQRequest {

enum EMode : std::int32_t {
    NoMode = 0,
    Add = 1,
    Delete = 2,
    Get = 3,
    Post = 4,
    Query = 5,
    Search = 6,
    Expand = 7,
    MultiRequests = 8,
};

enum ESearchMode : std::int32_t { QueryOnIndex = 0, QueryOnServer = 1 };

// Bus: business objects; Conn: connections (relations); Path: path objects; Set: server-side sets;
// init_repo to LoadSession: repository operations; MultiTypes: sub-instructions of different types.
enum EType : std::int32_t {
    NoType = 0,
    Bus = 1,
    Conn = 2,
    Path = 3,
    Ticket = 4,
    MassiveLink = 5,
    ListPolicy = 6,
    Set = 7,
    FlatTable = 8,
    ListProcedure = 9,
    init_repo = 10,
    checkout = 11,
    checkin = 12,
    commit = 13,
    branch = 14,
    query_contentid = 15,
    LoadSession = 16,
    JSProcedure = 17,
    MultiTypes = 18,
};

// "Unknown mode", "Unknown search mode" and "Unknown Type" for values outside the enumerations.
HAVREL_API const char* ToString(EMode mode);
HAVREL_API const char* ToString(ESearchMode mode);
HAVREL_API const char* ToString(EType type);

} // namespace xZUQRequest
