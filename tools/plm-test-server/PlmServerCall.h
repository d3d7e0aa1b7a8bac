#pragma once
// One procedure call of a query body, as the test server read it.
#include <map>
#include <string>

struct PlmServerCall {
    std::string function;
    std::string version;
    std::map<std::string, std::string> params; // name -> text (inner text of the param element)

    // The param's text, or empty.
    std::string Param(const std::string& name) const {
        const auto it = params.find(name);
        return it == params.end() ? std::string() : it->second;
    }
};
