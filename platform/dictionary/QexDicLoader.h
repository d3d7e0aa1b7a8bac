#pragma once
// Reads a dictionary description (the JSON format of docs/dictionary-format.md) into a new
// dictionary. A description that is not well formed or not consistent (bad JSON, a member of the
// wrong type or unknown, a missing or duplicate name, a reference to nothing, a parent loop, a code
// out of range) is refused whole: no dictionary, and one message
//     <source>: <element path>: <fault>
// such as  core.json: package "PLMCORE" > class "PLMReference": member "abstract" must be a boolean
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <qex/QexDicStore.h>

class QexDicLoader {
public:
    static std::unique_ptr<QexDicStore> LoadFile(const std::string& path, std::string& message);
    static std::unique_ptr<QexDicStore> LoadText(std::string_view text, const std::string& source,
                                                 std::string& message);
    static std::unique_ptr<QexDicStore> LoadJson(const nlohmann::ordered_json& description,
                                                 const std::string& source, std::string& message);
};
