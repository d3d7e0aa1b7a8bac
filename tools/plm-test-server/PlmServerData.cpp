/*
 * Parses JSON fixtures into an ordered list of entries and looks up the one that answers a call.
 * Load turns each column value into text through ToValue and ToText, and appends its entries after
 * those already held. Both lookups scan from the front, so entries loaded earlier win over later
 * ones, and a specific entry has to come before a general one for the same function. The pointers
 * returned lead into the stored list, so adding entries can invalidate them.
 */
#include <plmtest/PlmServerData.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

// Gives the text form of a scalar: true becomes TRUE, 12 becomes 12 and 1.5 becomes 1.5. Null,
// objects and nested arrays are refused.
bool ToText(const nlohmann::json& v, std::string& text) {
    if (v.is_string())
        text = v.get<std::string>();
    else if (v.is_boolean())
        text = v.get<bool>() ? "TRUE" : "FALSE";
    else if (v.is_number_integer())
        text = std::to_string(v.get<long long>());
    else if (v.is_number())
        text = v.dump();
    else
        return false;
    return true;
}

bool ToValue(const nlohmann::json& v, PlmAnswerValue& value) {
    if (!v.is_array()) {
        value.texts.resize(1);
        return ToText(v, value.texts[0]);
    }
    value.multi = true;
    for (const auto& item : v) {
        std::string text;
        if (!ToText(item, text))
            return false;
        value.texts.push_back(std::move(text));
    }
    return true;
}

} // namespace

bool PlmServerData::Load(std::string_view json, std::string& error) {
    // Parsing without exceptions gives a discarded value for broken text, and the ordered type
    // keeps a row's columns in the order the fixture writes them.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("answers") || !doc["answers"].is_array()) {
        error = "a fixture is an object with an \"answers\" array";
        return false;
    }
    std::vector<Entry> entries;
    for (const auto& item : doc["answers"]) {
        if (!item.is_object() || !item.contains("function") || !item["function"].is_string()) {
            error = "every answer names its \"function\"";
            return false;
        }
        Entry entry;
        entry.function = item["function"].get<std::string>();
        entry.label = item.value("label", std::string());
        entry.type = item.value("type", std::string());
        entry.where = item.value("where", std::string());
        entry.name = item.value("name", std::string());
        entry.session = item.value("session", std::string());
        // Kept as serialised JSON, so even a null document counts as present: it is stored as the
        // text null.
        if (item.contains("document"))
            entry.document = item["document"].dump();
        for (const auto& row : item.value("rows", nlohmann::ordered_json::array())) {
            if (!row.is_object()) {
                error = "a row is an object of column values";
                return false;
            }
            std::vector<std::pair<std::string, PlmAnswerValue>> values;
            for (const auto& [key, v] : row.items()) {
                PlmAnswerValue value;
                if (!ToValue(v, value)) {
                    error = "column " + key + ": a value is a text, a number, a boolean or an array of them";
                    return false;
                }
                values.emplace_back(key, std::move(value));
            }
            entry.rows.push_back(std::move(values));
        }
        entries.push_back(std::move(entry));
    }
    // Reached only when the whole fixture was read, so an error in a late entry adds nothing from
    // the earlier ones.
    _entries.insert(_entries.end(), entries.begin(), entries.end());
    return true;
}

bool PlmServerData::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Load(text.str(), error);
}

const PlmServerData::Entry* PlmServerData::Find(const PlmServerCall& call) const {
    for (const Entry& entry : _entries) {
        if (entry.function != call.function)
            continue;
        // A call without the parameter reads as empty text, so it cannot match an entry that names
        // one.
        if (!entry.label.empty() && entry.label != call.Param("label"))
            continue;
        if (!entry.type.empty() && entry.type != call.Param("type"))
            continue;
        if (!entry.where.empty() && entry.where != call.Param("where"))
            continue;
        if (!entry.name.empty() && entry.name != call.Param("name"))
            continue;
        return &entry;
    }
    return nullptr;
}

const PlmServerData::Entry* PlmServerData::FindSession(const std::string& name) const {
    for (const Entry& entry : _entries)
        if (entry.function == "LoadSession" && entry.session == name && !entry.document.empty())
            return &entry;
    return nullptr;
}
