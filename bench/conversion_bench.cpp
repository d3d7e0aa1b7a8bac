// Value conversions against the plain library doing the same work, in the same run: number texts read
// into single-valued any-values against std::from_chars, and a record of twenty attribute members
// written as JSON text against nlohmann::ordered_json built and dumped directly, and rows of maps dumped
// into one trace text against a std::string appended directly. Each benchmark times
// both sides in turn and reports library time / baseline time as the counter "ratio".
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <havrel/QexPLMJsonAttributeMember.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>

namespace {

using Clock = std::chrono::steady_clock;

// Runs both sides once per iteration, library first, so that they meet the same machine
// conditions. The time the framework itself prints covers the two together; only the counter tells
// them apart.
template <class Library, class Baseline>
void Compare(benchmark::State& state, Library library, Baseline baseline) {
    Clock::duration libraryTime{}, baselineTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        library();
        const auto t1 = Clock::now();
        baseline();
        const auto t2 = Clock::now();
        libraryTime += t1 - t0;
        baselineTime += t2 - t1;
    }
    // Lower is better: 300 ns for the library against 200 ns for the baseline gives 1.5. The sums
    // over the whole run are divided, not the single iterations averaged.
    state.counters["ratio"] =
        static_cast<double>(libraryTime.count()) / static_cast<double>(baselineTime.count());
}

std::vector<QexUnicodeString> IntegerTexts() {
    std::vector<QexUnicodeString> texts;
    // The product is unsigned and wraps at 2^32, which spreads the values. The remainder stays
    // below 2000000000 and so fits a signed 32-bit int. For i = 1 the text is 654435761, for i = 2
    // it is 1013904226.
    for (int i = 0; i < 256; ++i)
        texts.emplace_back(std::to_string((i * 2654435761u) % 2000000000u));
    return texts;
}

std::vector<QexUnicodeString> DoubleTexts() {
    std::vector<QexUnicodeString> texts;
    for (int i = 0; i < 256; ++i) {
        char buffer[32];
        // to_chars writes the shortest text that reads back as the same double, which fits well
        // within 32 characters. Values run from about 0.12 to about 314.9.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, (i + 0.1) * 1234.5678e-3);
        // to_chars adds no terminating zero, so the string is built from the end pointer it
        // returns.
        texts.emplace_back(std::string(buffer, r.ptr));
    }
    return texts;
}

void IntegerTextsToValues(benchmark::State& state) {
    const std::vector<QexUnicodeString> texts = IntegerTexts();
    AttrTypes type = AttrTypes_Integer;
    Compare(
        state,
        [&] {
            // A new any-value is made and destroyed for each text, here and in the baseline, so
            // that cost is part of both times.
            for (const QexUnicodeString& text : texts) {
                QexUloAny value;
                QexPLMUloHelpersPrivate::_ConvertMono(text, type, value);
                benchmark::DoNotOptimize(value);
            }
        },
        [&] {
            // The baseline also ends in an any-value, so the difference between the sides is in
            // how the text is read and the type is chosen.
            for (const QexUnicodeString& text : texts) {
                // from_chars leaves its target unchanged when the text does not parse, so the zero
                // gives the variable a defined value in that case too.
                int v = 0;
                const std::string& s = text.str();
                std::from_chars(s.data(), s.data() + s.size(), v);
                QexUloAny value;
                value.SetInteger(v);
                benchmark::DoNotOptimize(value);
            }
        });
}
BENCHMARK(IntegerTextsToValues);

void DoubleTextsToValues(benchmark::State& state) {
    const std::vector<QexUnicodeString> texts = DoubleTexts();
    AttrTypes type = AttrTypes_Double;
    Compare(
        state,
        [&] {
            for (const QexUnicodeString& text : texts) {
                QexUloAny value;
                QexPLMUloHelpersPrivate::_ConvertMono(text, type, value);
                benchmark::DoNotOptimize(value);
            }
        },
        [&] {
            // Same shape as the integer baseline: parse the characters directly, then store the
            // double in an any-value.
            for (const QexUnicodeString& text : texts) {
                double v = 0;
                const std::string& s = text.str();
                std::from_chars(s.data(), s.data() + s.size(), v);
                QexUloAny value;
                value.SetDouble(v);
                benchmark::DoNotOptimize(value);
            }
        });
}
BENCHMARK(DoubleTextsToValues);

// Twenty members: strings, integers, doubles, booleans and dates, single and multi-valued.
struct Record {
    // The three vectors run in parallel: index i in each describes the same member, so a new
    // member must be pushed to all three.
    std::vector<QexUloKeyString> names;
    std::vector<AttrTypes> types;
    std::vector<QexUloAny> values;
};

Record TwentyMembers() {
    Record r;
    for (int i = 0; i < 20; ++i) {
        r.names.emplace_back("attribute_" + std::to_string(i));
        QexUloAny v;
        // Cycles through five kinds, four members of each: string, integer, double, boolean and a
        // list of integers. Member 2 holds 0.5, member 3 holds false and member 8 holds true.
        switch (i % 5) {
        case 0:
            v.SetString("value number " + std::to_string(i));
            r.types.push_back(AttrTypes_String);
            break;
        case 1:
            v.SetInteger(i * 1000);
            r.types.push_back(AttrTypes_Integer);
            break;
        case 2:
            v.SetDouble(i * 0.25);
            r.types.push_back(AttrTypes_Double);
            break;
        case 3:
            v.SetBoolean(i % 2 == 0);
            r.types.push_back(AttrTypes_Boolean);
            break;
        default:
            // A list of three consecutive integers, such as 4, 5, 6 for member 4. Its type is the
            // same as that of a single integer, so only IsList tells the two apart. The count of
            // three is repeated as a literal in both sides of RecordToJsonText and must change
            // with it.
            QexPLMUloHelpers::SetInteger(v, QexRawCollint{i, i + 1, i + 2});
            r.types.push_back(AttrTypes_Integer);
            break;
        }
        r.values.push_back(v);
    }
    return r;
}

// The record is built once, outside the timing. Both sides then build a new object from it and
// turn that into text in every iteration.
void RecordToJsonText(benchmark::State& state) {
    const Record r = TwentyMembers();
    Compare(
        state,
        [&] {
            QexUloJsonObject object;
            for (std::size_t i = 0; i < r.values.size(); ++i) {
                // The multi-value flag comes from the value itself, since the type alone does not
                // show it. The number of values passed next to it is 3 for a list and 1 otherwise.
                const unsigned char multi = r.values[i].IsList() ? 1 : 0;
                QexPLMJsonAttributeMember::Write(r.names[i], r.types[i], multi, multi ? 3u : 1u, r.values[i],
                                                 object);
            }
            QexUnicodeString text;
            object.WriteString(text);
            benchmark::DoNotOptimize(text);
        },
        [&] {
            // The ordered variant keeps members in the order they are inserted, attribute_0 first.
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            for (std::size_t i = 0; i < r.values.size(); ++i) {
                const QexUloAny& v = r.values[i];
                nlohmann::ordered_json member = nlohmann::ordered_json::array();
                // The list test has to come before the type tests: list members also carry the
                // integer type and would otherwise be read as a single integer.
                if (v.IsList()) {
                    nlohmann::ordered_json list = nlohmann::ordered_json::array();
                    // List positions count from 1, so the last valid index is GetSize() itself.
                    for (int k = 1; k <= v.GetSize(); ++k) {
                        int x = 0;
                        v.GetInteger(x, k);
                        list.push_back(x);
                    }
                    member.push_back(std::move(list));
                } else if (r.types[i] == AttrTypes_String) {
                    QexUnicodeString s;
                    v.GetString(s);
                    member.push_back(s.str());
                } else if (r.types[i] == AttrTypes_Integer) {
                    int x = 0;
                    v.GetInteger(x);
                    member.push_back(x);
                } else if (r.types[i] == AttrTypes_Double) {
                    double d = 0;
                    v.GetDouble(d);
                    member.push_back(d);
                } else {
                    bool b = false;
                    v.GetBoolean(b);
                    member.push_back(b);
                }
                // The member array ends with its number of values: member 1 becomes [1000,1] and
                // member 4 becomes [[4,5,6],3].
                member.push_back(v.IsList() ? 3u : 1u);
                object[r.names[i].GetText().str()] = std::move(member);
            }
            std::string text = object.dump();
            benchmark::DoNotOptimize(text);
        });
}
BENCHMARK(RecordToJsonText);

// Rows of one-item maps dumped into one trace text, against the same text appended to a std::string.
void RowsOfMapsToDumpText(benchmark::State& state) {
    QexUloArray<QexUloAny> rows;
    // Each row is a map with the single key "name", holding row0 up to row4095. The rows are built
    // once and only read by the two sides.
    for (int i = 0; i < 4096; ++i) {
        QexUloAny name, row;
        name.SetString(QexUnicodeString("row" + std::to_string(i)));
        row.SetMapItem(QexUloKeyString("name"), name);
        rows.Append(row);
    }
    Compare(
        state,
        [&] {
            QexUnicodeString text;
            QexPLMUloHelpers::DumpListContainingMap(rows, text);
            benchmark::DoNotOptimize(text);
        },
        [&] {
            std::string text;
            // The array is indexed from 1, so rows[1] holds row0. The separator goes in front of
            // every row but the first, giving "(name: row0), (name: row1)" with nothing trailing.
            for (int i = 1; i <= rows.Size(); ++i) {
                if (i > 1)
                    text += ", ";
                QexUloAny item;
                // The baseline also fetches the item out of the map and the string out of the
                // item, so the look-up is paid here as well and is not charged to the dump alone.
                rows[i].GetMapItem(QexUloKeyString("name"), item);
                QexUnicodeString s;
                item.GetString(s);
                text += "(name: " + s.str() + ")";
            }
            benchmark::DoNotOptimize(text);
        });
}
BENCHMARK(RowsOfMapsToDumpText);

} // namespace
