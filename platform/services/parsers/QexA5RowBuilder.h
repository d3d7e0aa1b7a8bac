#pragma once
// Turns the pieces of one answer row (label, row number, keyed texts or typed values) into a tagged row
// of the declared kinds. Shared by the TCL and JSON parsers, so both match and convert alike:
// - a row goes to the first definition of its label whose columns include every key it carries; else to
//   the label's column-less definition when the row carries none of the label's declared columns; else
//   to the label's first definition, whose undeclared keys are skipped and counted;
// - a column-less definition keeps its row's values as texts;
// - a value that does not convert to its column's kinds fails the row (the parse then fails).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <qex/QexA5CsvRow.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexA5RowStore.h>
#include <qex/QexA5RowValue.h>
#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloSR.h>

class QexA5RowBuilder {
public:
    // One value of a row as the grammar gave it.
    struct Piece {
        enum class Type { Text, Integer, Double, Boolean, Null };
        Type type = Type::Text;
        std::string_view text;
        std::int64_t integer = 0;
        double real = 0;
        bool boolean = false;
    };

    QexA5RowBuilder();
    ~QexA5RowBuilder();
    QexA5RowBuilder(const QexA5RowBuilder&) = delete;
    QexA5RowBuilder& operator=(const QexA5RowBuilder&) = delete;

    void Prepare(const std::vector<QexA5::CsvRowDefinition*>& iDefinitions);

    // Starts a row of the label: false when no definition declares it (the row is to be skipped).
    bool BeginRow(std::string_view iLabel);
    // The keys of the row, all of them, before any value (the match needs them).
    void AddKey(std::string_view iKey) { _keys.push_back(iKey); }
    // Chooses the definition. Values follow, in the order of the keys.
    void MatchRow(std::int64_t iRowNumber);
    // A single value, or the elements of a multi-valued one (BeginList, elements, EndList). E_FAIL with a
    // reason when it does not convert. A key the definition does not declare is skipped.
    HRESULT SetValue(std::size_t iKeyIndex, const Piece& iValue);
    // Whether the key's column takes a list (false for an undeclared key).
    bool IsMultiValued(std::size_t iKeyIndex) const {
        const int column = _current->layout ? _column(iKeyIndex) : -1;
        return column >= 0 && _info(column).multiValued;
    }
    HRESULT BeginList(std::size_t iKeyIndex);
    HRESULT AddListElement(const Piece& iElement);
    HRESULT EndList();
    // The row, complete with the defaults of absent multi-valued columns; one reference for the caller.
    QexA5::CsvRow* EndRow();

    int SkippedValues() const { return _skippedValues; }
    const std::string& Reason() const { return _reason; }

private:
    // What a column's values need, worked out once per definition.
    struct Column {
        const QexA5::FieldDescription* field;
        QexUloKind compactKind; // Invalid when its texts take the any-value path
        bool multiValued;
    };
    struct Prepared {
        QexA5::CsvRowDefinition* definition;
        std::vector<Column> columnInfo;                    // by position
        const QexA5RowStore::Layout* layout;               // null for a column-less definition
        std::unordered_map<std::string_view, int> columns; // key text -> position
        std::vector<std::string_view> keys;                // key text of each position
        std::vector<QexA5RowValue> defaults;               // of the multi-valued columns with one
    };
    int _column(std::size_t iKeyIndex) const { return _columnOf[iKeyIndex]; }
    const Column& _info(int iColumn) const { return _current->columnInfo[static_cast<std::size_t>(iColumn)]; }
    // The conversion into an any-value, for what has no compact path (factories, lists of mixed kinds).
    HRESULT _convertWhole(const QexA5::FieldDescription& iField, const Piece& iValue, QexUloAny& ioValue,
                          bool iAppend);
    void _keepWhole(QexUloAny&& iValue, QexA5RowValue& oValue);
    HRESULT _fail(std::string_view iWhy, std::string_view iKey);
    // The place of the column's value in the row, emptied.
    QexA5RowValue& _slot(int iColumn);
    void _beginList(const QexA5::FieldDescription& iField, int iColumn);
    HRESULT _addElement(const Piece& iElement);

    QexA5RowStore* _store;        // one hold, and the spare ones
    std::int64_t _spareHolds = 0; // taken for rows to come
    std::vector<Prepared> _prepared;
    std::unordered_map<std::string_view, std::vector<int>> _byLabel;
    const std::vector<int>* _candidates = nullptr;
    std::string _lastLabel; // and its candidates
    const std::vector<int>* _lastCandidates = nullptr;
    bool _lastLabelSet = false;
    const Prepared* _current = nullptr;
    std::int64_t _rowNumber = 0;
    std::vector<std::string_view> _keys;
    std::vector<int> _columnOf;         // per key of the row: its column in the chosen definition, or -1
    std::vector<int> _slotOf;           // per column of the current definition: its place in _values, or -1
    std::vector<QexA5RowValue> _values; // room for a row's values, the first _valueCount of them in use
    std::size_t _valueCount = 0;
    QexUloSR<QexA5::CsvRow> _row; // a row of a column-less definition
    // The list being read: compact elements, or the whole any-value.
    const QexA5::FieldDescription* _listField = nullptr;
    int _listColumn = 0;
    bool _listWhole = false;
    std::vector<QexA5RowValue> _listElements;
    QexUloAny _list;
    std::string _scratch;
    std::string _reason;
    int _skippedValues = 0;
};
