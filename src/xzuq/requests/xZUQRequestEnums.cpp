/*
 * Turns the values of the three instruction enumerations into fixed texts. Each overload also
 * answers for numbers outside its enumeration, so a value cast from an integer still gives a text
 * and never a null pointer.
 */
#include <havrel/xZUQRequestEnums.h>

#include <array>

namespace xZUQRequest {

const char* ToString(EMode mode) {
    // Indexed by the enumerator value, so the texts must keep the order of the enumeration: Query,
    // 5, gives "Query", while 9 or -1 fails the bounds test and gives "Unknown mode".
    static constexpr std::array<const char*, 9> texts = {"NoMode", "Add",    "Delete", "Get",          "Post",
                                                         "Query",  "Search", "Expand", "MultiRequests"};
    return mode >= 0 && mode < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(mode)]
                                                              : "Unknown mode";
}

const char* ToString(ESearchMode mode) {
    switch (mode) {
    case QueryOnIndex:
        return "OnIndex";
    case QueryOnServer:
        return "OnServer";
    }
    return "Unknown search mode";
}

const char* ToString(EType type) {
    static constexpr std::array<const char*, 19> texts = {
        "NoType",          "Bus",         "Conn",        "Path",      "Ticket",
        "MassiveLink",     "ListPolicy",  "Set",         "FlatTable", "ListProcedure",
        "init_repo",       "checkout",    "checkin",     "commit",    "branch",
        "query_contentid", "LoadSession", "JSProcedure", "MultiTypes"};
    return type >= 0 && type < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(type)]
                                                              : "Unknown Type";
}

} // namespace xZUQRequest
