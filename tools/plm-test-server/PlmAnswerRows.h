#pragma once
// What the test server answers to one query body: rows tagged by the label of the call they answer,
// in call order, and the control parts of an answer (global error, server elapse).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct PlmAnswerValue {
    bool multi = false;             // a multi-valued column: a list of texts
    std::vector<std::string> texts; // one text for a single value
};

struct PlmAnswerRow {
    std::string label;
    long number = 0;
    std::vector<std::pair<std::string, PlmAnswerValue>> values; // in column order
};

struct PlmAnswer {
    std::vector<PlmAnswerRow> rows;
    std::optional<std::string> globalError;
    std::int64_t elapseMs = 0;
};
