#pragma once
// The test server's data: for each procedure call it may receive, the rows it answers (format in
// docs/server-data.md). An entry matches a call by function and, when the entry names them, by the
// call's label, type, where clause and name; the first matching entry wins.
#include <string>
#include <string_view>
#include <vector>

#include <plmtest/PlmAnswerRows.h>
#include <plmtest/PlmServerCall.h>

class PlmServerData {
public:
    struct Entry {
        std::string function;
        std::string label; // empty: any label
        std::string type;  // empty: any type
        std::string where; // empty: any where clause (a flat-table read's filter, as written)
        std::string name;  // empty: any name (the package of a procedure listing)
        // A whole JSON document answered instead of rows (JS procedures, sessions); empty: none.
        std::string document;
        // The session whose read this entry answers (function "LoadSession"); empty: none.
        std::string session;
        std::vector<std::vector<std::pair<std::string, PlmAnswerValue>>> rows;
    };

    PlmServerData() = default;
    // Reads a fixture text; false (with an error text, data unchanged) when it does not follow the format.
    bool Load(std::string_view json, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    void Add(Entry entry) { _entries.push_back(std::move(entry)); }

    // The rows of the first entry matching the call, or null.
    const Entry* Find(const PlmServerCall& call) const;
    // The first "LoadSession" entry of that session holding a document, or null.
    const Entry* FindSession(const std::string& name) const;

private:
    std::vector<Entry> _entries;
};
