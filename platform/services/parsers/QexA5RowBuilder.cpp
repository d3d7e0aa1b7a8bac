/*
 * Turns the scalars of answer rows into typed column values and packs finished rows into a shared
 * store. `Prepare` indexes the definitions; then, row by row, `BeginRow` looks up the label,
 * `MatchRow` picks a definition and maps the keys to columns, `SetValue` or the list calls fill
 * the slots, and `EndRow` adds defaults and makes the row. Texts of simple kinds are read straight
 * into compact values; the rest pass through an any-value made by `Parse` and `Coerce` or by a
 * factory. Definitions without columns take a separate path that keeps plain texts.
 */
#include <qex/QexA5RowBuilder.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include <qex/QexA5ValueText.h>
#include <qex/QexUuid.h>

namespace {

// The type a kind stands for: times and dates, enumerations, binaries and column defaults read alike.
QexUloKind Family(QexUloKind kind, QexUloKind elementKind = QexUloKind_Unset) {
    // `Parse` and `Coerce` compare families instead of kinds: Date and Time both give Time, so a
    // time value already suits a Date column. A reference counts as an enumeration only when the
    // caller passes that element kind.
    switch (kind) {
    case QexUloKind_Date:
        return QexUloKind_Time;
    case QexUloKind_Column:
        return QexUloKind_Binary;
    case QexUloKind_Reference:
        return elementKind == QexUloKind_Enum ? QexUloKind_Enum : kind;
    default:
        return kind;
    }
}

bool IntegralDouble(double v, std::int64_t& out) {
    // The range is closed at -2^63 and open at 2^63, because 2^63 is a valid double but does not
    // fit in 64 signed bits, and casting it would be undefined. So 3.0 gives 3, while 3.5, NaN and
    // the infinities are refused.
    if (!std::isfinite(v) || v != std::floor(v) || v < -9.2233720368547758e18 || v >= 9.2233720368547758e18)
        return false;
    out = static_cast<std::int64_t>(v);
    return true;
}

// The value of a single piece read as the parsed kind, without a factory.
HRESULT Parse(const QexA5RowBuilder::Piece& piece, QexUloKind kind, std::string& scratch, QexUloAny& out) {
    using Type = QexA5RowBuilder::Piece::Type;
    switch (piece.type) {
    case Type::Text:
        return QexA5ValueText::Read(piece.text, kind, out);
    case Type::Integer:
        switch (Family(kind)) {
        case QexUloKind_Integer:
            out.SetInteger(piece.integer);
            return S_OK;
        case QexUloKind_Double:
            out.SetDouble(static_cast<double>(piece.integer));
            return S_OK;
        case QexUloKind_Time:
            out.SetTime(piece.integer);
            return S_OK;
        case QexUloKind_Boolean:
            // Only 0 and 1 read as a boolean; 2 fails the conversion instead of counting as true.
            if (piece.integer != 0 && piece.integer != 1)
                return E_FAIL;
            out.SetBoolean(piece.integer == 1);
            return S_OK;
        case QexUloKind_Enum:
            if (piece.integer < std::numeric_limits<int>::min() ||
                piece.integer > std::numeric_limits<int>::max())
                return E_FAIL;
            out.SetEnum(QexUloKeyString(), static_cast<int>(piece.integer));
            return S_OK;
        case QexUloKind_String: {
            // The longest 64-bit integer, -9223372036854775808, takes 20 characters, so the
            // conversion cannot run out of room and its error code needs no check.
            char buffer[24];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, piece.integer);
            out.SetString(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
            return S_OK;
        }
        default:
            return E_FAIL;
        }
    case Type::Double:
        switch (Family(kind)) {
        case QexUloKind_Double:
            out.SetDouble(piece.real);
            return S_OK;
        case QexUloKind_Integer:
        case QexUloKind_Time:
        case QexUloKind_Enum: {
            std::int64_t v = 0;
            // A whole number written as a double is parsed again as an integer, so the integer
            // branch's range checks apply to it. For an enumeration, 5.0 gives 5, while
            // 3000000000.0 is whole but fails the int range.
            if (!IntegralDouble(piece.real, v))
                return E_FAIL;
            QexA5RowBuilder::Piece integral;
            integral.type = Type::Integer;
            integral.integer = v;
            return Parse(integral, kind, scratch, out);
        }
        case QexUloKind_String: {
            // `to_chars` without a precision writes the shortest text that reads back as the same
            // double, at most 24 characters, so the buffer is large enough.
            char buffer[32];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, piece.real);
            out.SetString(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
            return S_OK;
        }
        default:
            return E_FAIL;
        }
    case Type::Boolean:
        switch (Family(kind)) {
        case QexUloKind_Boolean:
            out.SetBoolean(piece.boolean);
            return S_OK;
        case QexUloKind_Integer:
            out.SetInteger(piece.boolean ? 1 : 0);
            return S_OK;
        case QexUloKind_String:
            out.SetString(piece.boolean ? "TRUE" : "FALSE");
            return S_OK;
        default:
            return E_FAIL;
        }
    // Callers deal with null and empty pieces beforehand, since accepting them depends on the
    // column's flags; a null that gets this far has no value to give.
    case Type::Null:
        return E_FAIL;
    }
    return E_FAIL;
}

// Turns a parsed value into the column's value kind.
HRESULT Coerce(QexUloAny& value, QexUloKind valueKind) {
    const QexUloKind have = Family(value.GetKind(), value.GetElementKind());
    const QexUloKind want =
        Family(valueKind, valueKind == QexUloKind_Enum ? QexUloKind_Enum : QexUloKind_Unset);
    // Values of the wanted family pass unchanged, and a UUID also passes as a binary. Other pairs
    // need one of the conversions below or fail.
    if (have == want || (want == QexUloKind_Binary && have == QexUloKind_Uuid))
        return S_OK;
    switch (want) {
    case QexUloKind_String: {
        QexUnicodeString text;
        if (FAILED(value.GetText(text)))
            return E_FAIL;
        value.SetString(text.str());
        return S_OK;
    }
    case QexUloKind_Double:
        if (have == QexUloKind_Integer) {
            std::int64_t v = 0;
            value.GetLong(v);
            value.SetDouble(static_cast<double>(v));
            return S_OK;
        }
        return E_FAIL;
    case QexUloKind_Integer:
        // Narrowing must lose nothing: 7.0 becomes 7, and 7.5 fails instead of being rounded.
        if (have == QexUloKind_Double) {
            double d = 0;
            std::int64_t v = 0;
            value.GetDouble(d);
            if (!IntegralDouble(d, v))
                return E_FAIL;
            value.SetInteger(v);
            return S_OK;
        }
        if (have == QexUloKind_Boolean) {
            bool b = false;
            value.GetBoolean(b);
            value.SetInteger(b ? 1 : 0);
            return S_OK;
        }
        return E_FAIL;
    case QexUloKind_Enum:
        if (have == QexUloKind_Integer) {
            std::int64_t v = 0;
            value.GetLong(v);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return E_FAIL;
            value.SetEnum(QexUloKeyString(), static_cast<int>(v));
            return S_OK;
        }
        return E_FAIL;
    case QexUloKind_Uuid:
        // A binary becomes a UUID only at exactly 16 bytes, the size of a UUID.
        if (have == QexUloKind_Binary && value.GetSize() == 16) {
            QexUuid uuid = QexUuid::Null();
            value.GetUuid(uuid);
            value.SetUuid(uuid);
            return S_OK;
        }
        return E_FAIL;
    default:
        return E_FAIL;
    }
}

// Gives a piece as text without copying when it can. Numbers are written into `scratch`, so the
// returned view holds only until that string is next changed; a null gives an empty view.
std::string_view PieceText(const QexA5RowBuilder::Piece& piece, std::string& scratch) {
    using Type = QexA5RowBuilder::Piece::Type;
    char buffer[32];
    switch (piece.type) {
    case Type::Text:
        return piece.text;
    case Type::Integer: {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, piece.integer);
        scratch.assign(buffer, r.ptr);
        return scratch;
    }
    case Type::Double: {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, piece.real);
        scratch.assign(buffer, r.ptr);
        return scratch;
    }
    case Type::Boolean:
        return piece.boolean ? "TRUE" : "FALSE";
    case Type::Null:
        return {};
    }
    return {};
}

// The kind of a column whose texts read straight into a compact value, without an any-value on the
// way: no factory, and a value kind the parsed kind gives as it is. Invalid for the others.
QexUloKind CompactKind(const QexA5::FieldDescription& field) {
    if (field.GetFactory())
        return QexUloKind_Invalid;
    // A column parsed and kept as Integer takes the compact path, while one parsed as Integer and
    // kept as Double does not, as it needs `Coerce`. Time and Date may be mixed, since both are
    // stored as the same compact time.
    const QexUloKind parsed = field.GetParsedKind();
    const QexUloKind wanted = field.GetValueKind();
    switch (parsed) {
    case QexUloKind_String:
    case QexUloKind_Integer:
    case QexUloKind_Double:
    case QexUloKind_Boolean:
    case QexUloKind_Uuid:
        return wanted == parsed ? parsed : QexUloKind_Invalid;
    case QexUloKind_Time:
    case QexUloKind_Date:
        return wanted == QexUloKind_Time || wanted == QexUloKind_Date ? QexUloKind_Time : QexUloKind_Invalid;
    default:
        return QexUloKind_Invalid;
    }
}

// A non-empty text of a compact kind into its value: what reading it as an any-value and compacting
// that would give. False when the text does not read.
bool ReadCompact(QexUloKind kind, std::string_view text, QexA5RowStore& store, QexA5RowValue& out) {
    using Type = QexA5RowValue::Type;
    if (text.size() > UINT32_MAX) // beyond what a value holds
        return false;
    switch (kind) {
    case QexUloKind_String:
        out.type = Type::String;
        out.size = static_cast<std::uint32_t>(text.size());
        // The bytes are copied into the store because the text is a view into the parsed document,
        // which is gone before the rows are.
        out.bytes = store.CopyBytes(text);
        return true;
    case QexUloKind_Integer:
        out.type = Type::Integer;
        return QexA5ValueText::ReadInteger(text, out.integer);
    case QexUloKind_Double:
        out.type = Type::Double;
        return QexA5ValueText::ReadDouble(text, out.real);
    case QexUloKind_Boolean: {
        bool b = false;
        out.type = Type::Boolean;
        out.integer = 0;
        if (!QexA5ValueText::ReadBoolean(text, b))
            return false;
        out.integer = b ? 1 : 0;
        return true;
    }
    case QexUloKind_Time:
        out.type = Type::Time;
        // A text that is no date is tried as a plain integer, so 2024/01/02 and 1704153600 give
        // the same time.
        return QexA5ValueText::ReadDate(text, out.integer) || QexA5ValueText::ReadInteger(text, out.integer);
    case QexUloKind_Uuid: {
        unsigned char bytes[16];
        if (!QexA5ValueText::ReadUuid(text, bytes))
            return false;
        out.type = Type::Uuid;
        out.size = 16;
        out.bytes = store.CopyBytes(std::string_view(reinterpret_cast<const char*>(bytes), 16));
        return true;
    }
    default:
        return false;
    }
}

bool IsCompactText(QexUloKind compactKind, const QexA5RowBuilder::Piece& piece) {
    // Empty texts are kept off the compact path because the column's flags decide whether they are
    // accepted. Numbers and booleans go through `Parse`, which knows how to convert them.
    return piece.type == QexA5RowBuilder::Piece::Type::Text && !piece.text.empty() &&
           compactKind != QexUloKind_Invalid;
}

unsigned char EntryFlags(const QexA5::FieldDescription& field, bool has) {
    return static_cast<unsigned char>((has ? QexA5::CsvRow::kHasValue : 0u) |
                                      (field.IsMultiValued() ? QexA5::CsvRow::kMultiValued : 0u));
}

// Whether two short texts are the same, without a library call: keys are mostly a few bytes.
bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char* p = a.data();
    const char* q = b.data();
    // Shorter texts are compared byte by byte: an eight-byte load ending at their last byte would
    // start before the text.
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != q[i])
                return false;
        return true;
    }
    // Eight bytes at a time, the last eight overlapping the ones before.
    auto load = [](const char* at) {
        std::uint64_t v;
        // `memcpy` makes the load legal at any alignment.
        std::memcpy(&v, at, sizeof v);
        return v;
    };
    // With 12 bytes the loop compares bytes 0 to 7 and the last load bytes 4 to 11. With exactly 8
    // the loop does not run and the last load covers them all.
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (load(p + i) != load(q + i))
            return false;
    return load(p + n - 8) == load(q + n - 8);
}

// Holds on the store are taken this many at a time, one atomic operation for many rows.
constexpr std::int64_t kHoldsAtATime = 1024;

} // namespace

QexA5RowBuilder::QexA5RowBuilder() : _store(new QexA5RowStore()) {}

QexA5RowBuilder::~QexA5RowBuilder() {
    // Gives back the builder's own hold and those taken ahead but not yet passed to a row. Holds
    // already passed on are not counted here, so the store can outlive the builder.
    _store->Drop(_spareHolds + 1);
}

// Indexes the definitions for fast matching. The result points at their fields and views their key
// and label texts, so the definitions must stay alive and unchanged for as long as the builder
// uses them.
void QexA5RowBuilder::Prepare(const std::vector<QexA5::CsvRowDefinition*>& definitions) {
    _prepared.clear();
    _byLabel.clear();
    _prepared.reserve(definitions.size());
    for (QexA5::CsvRowDefinition* d : definitions) {
        Prepared p{d, {}, nullptr, {}, {}, {}};
        const auto& fields = d->GetFieldDescriptions();
        std::vector<QexUloKeyString> keys;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // The kind and the multi-valued flag are worked out once per column here, instead of
            // again for each value.
            p.columnInfo.push_back(Column{&fields[i], CompactKind(fields[i]), fields[i].IsMultiValued()});
            const std::string_view key(fields[i].GetKey().GetText());
            p.columns.emplace(key, static_cast<int>(i));
            p.keys.push_back(key);
            keys.push_back(fields[i].GetKey());
            if (fields[i].HasMultiValuedDefault()) {
                // One copy of the default for every row that lacks the column.
                QexUloAny value = fields[i].GetMultiValuedDefault();
                QexA5RowValue v;
                // A definition holds at most 65536 columns, so the highest index, 65535, just fits
                // in 16 bits.
                v.column = static_cast<std::uint16_t>(i);
                // A multi-valued default counts as a value only when it has elements; a single
                // one, when it is set.
                v.flags =
                    EntryFlags(fields[i], fields[i].IsMultiValued() ? value.GetSize() > 0 : !value.IsUnset());
                v.type = QexA5RowValue::Type::Whole;
                v.any = _store->Keep(std::move(value));
                p.defaults.push_back(v);
            }
        }
        // Without columns the layout stays null, and the later calls test that to choose the path
        // that keeps plain texts.
        if (!fields.empty())
            p.layout = &_store->AddLayout(d->GetLabel(), std::move(keys));
        _prepared.push_back(std::move(p));
        // Several definitions may carry one label; their indexes are listed in the order given,
        // which `MatchRow` uses to break ties.
        _byLabel[std::string_view(d->GetLabel().GetText())].push_back(static_cast<int>(_prepared.size() - 1));
    }
}

// Clears what the previous row left and looks up the label. After false the caller must drop the
// row: there are no candidates, and `MatchRow` would dereference null.
bool QexA5RowBuilder::BeginRow(std::string_view label) {
    _keys.clear();
    _current = nullptr;
    _row.Reset();
    _valueCount = 0;
    _listField = nullptr;
    // Rows of one label mostly follow each other: the last look-up is kept.
    if (!_lastLabelSet || label != _lastLabel) {
        const auto it = _byLabel.find(label);
        _lastCandidates = it == _byLabel.end() ? nullptr : &it->second;
        _lastLabel.assign(label);
        _lastLabelSet = true;
    }
    _candidates = _lastCandidates;
    return _candidates != nullptr;
}

// Chooses among the definitions sharing the label: the first that declares all the row's keys,
// else a column-less one if no key is declared anywhere, else the first. With A holding x and y,
// and B holding x and z, the keys x and z choose B, x alone chooses A, and x with an unknown w
// falls back to A.
void QexA5RowBuilder::MatchRow(std::int64_t rowNumber) {
    const std::vector<int>& candidates = *_candidates;
    const Prepared* chosen = &_prepared[static_cast<std::size_t>(candidates.front())];
    if (candidates.size() > 1) {
        const Prepared* columnless = nullptr;
        const Prepared* carrying = nullptr;
        bool anyDeclared = false;
        for (const int c : candidates) {
            const Prepared& p = _prepared[static_cast<std::size_t>(c)];
            if (p.columns.empty()) {
                if (!columnless)
                    columnless = &p;
                // A row without keys goes to the first column-less definition; a definition with
                // columns is not taken as carrying it, although no key contradicts it.
                if (_keys.empty() && !carrying)
                    carrying = &p;
                continue;
            }
            bool all = true;
            for (const std::string_view k : _keys) {
                if (p.columns.count(k))
                    anyDeclared = true;
                else
                    all = false;
            }
            if (all && !carrying && !_keys.empty())
                carrying = &p;
        }
        if (carrying)
            chosen = carrying;
        else if (columnless && !anyDeclared)
            chosen = columnless;
    }
    _current = chosen;
    _rowNumber = rowNumber;
    // No column has a slot yet; `_slot` gives them out as values arrive, and `EndRow` reads a
    // remaining -1 as a missing column.
    _slotOf.assign(chosen->keys.size(), -1);
    // Every value has its own column: the row's values fit the columns' count.
    if (_values.size() < chosen->keys.size())
        _values.resize(chosen->keys.size());
    // Servers write the columns in their declared order: try the position before the look-up.
    _columnOf.resize(_keys.size());
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        if (i < chosen->keys.size() && SameText(chosen->keys[i], _keys[i])) {
            _columnOf[i] = static_cast<int>(i);
            continue;
        }
        const auto it = chosen->columns.find(_keys[i]);
        // -1 marks a key the definition does not declare; its value is later skipped and counted,
        // not treated as an error.
        _columnOf[i] = it == chosen->columns.end() ? -1 : it->second;
    }
    if (!chosen->layout) // a column-less definition: its rows hold blocks of texts
        _row.Attach(new QexA5::CsvRow(chosen->definition->GetLabel(), rowNumber));
}

HRESULT QexA5RowBuilder::_fail(std::string_view why, std::string_view key) {
    _reason.assign(why);
    _reason += " (column ";
    // The key comes from the server: keep the reason short and printable.
    for (const char c : key.substr(0, 64))
        _reason += (c >= 0x20 && c < 0x7f) ? c : '?';
    _reason += ')';
    return E_FAIL;
}

// Converts one piece through an any-value. With `append` the result is added to the list in
// `value`; without it `value` is replaced. On failure `value` may be half built, so callers must
// not keep it.
HRESULT QexA5RowBuilder::_convertWhole(const QexA5::FieldDescription& field, const Piece& piece,
                                       QexUloAny& value, bool append) {
    const bool empty =
        piece.type == Piece::Type::Null || (piece.type == Piece::Type::Text && piece.text.empty());
    if (empty) {
        if (!field.AcceptsEmpty())
            return E_FAIL;
        // An accepted empty piece gives a single-valued column an empty value of its kind, but
        // leaves a list as it was.
        if (!append)
            value = QexUloAny::BuildEmptyTarget(field.GetValueKind(), false);
        return S_OK;
    }
    if (QexA5::AnyFactory* factory = field.GetFactory()) {
        const std::string_view text = PieceText(piece, _scratch);
        // The factory receives the list itself and adds to it, so one text may bring in any number
        // of elements.
        if (append)
            return factory->Build(text.data(), static_cast<int>(text.size()), field, value);
        QexUloAny built;
        const HRESULT hr = factory->Build(text.data(), static_cast<int>(text.size()), field, built);
        if (FAILED(hr))
            return hr;
        // Fits the factory's result to a single-valued column: nothing becomes an empty value of
        // the column's kind, a list of one is unwrapped to its element (counted from 1), and
        // anything else is kept as built.
        if (built.IsUnset())
            value = QexUloAny::BuildEmptyTarget(field.GetValueKind(), false);
        else if ((built.IsList() || built.GetKind() == QexUloKind_List) && built.GetSize() == 1)
            built.GetElement(1, value);
        else
            value = std::move(built);
        return S_OK;
    }
    if (!append) // straight into the value
        return FAILED(Parse(piece, field.GetParsedKind(), _scratch, value)) ||
                       FAILED(Coerce(value, field.GetValueKind()))
                   ? E_FAIL
                   : S_OK;
    QexUloAny parsed;
    if (FAILED(Parse(piece, field.GetParsedKind(), _scratch, parsed)) ||
        FAILED(Coerce(parsed, field.GetValueKind())))
        return E_FAIL;
    return value.Append(parsed);
}

void QexA5RowBuilder::_keepWhole(QexUloAny&& value, QexA5RowValue& out) {
    // The compact form is tried first; a value it cannot hold is moved into the store and referred
    // to from there.
    if (QexA5RowValue::FromSingle(value, *_store, out))
        return;
    out.type = QexA5RowValue::Type::Whole;
    out.any = _store->Keep(std::move(value));
}

QexA5RowValue& QexA5RowBuilder::_slot(int column) {
    // A key the server gives twice replaces its first value, in its place.
    int& slot = _slotOf[static_cast<std::size_t>(column)];
    // For the keys a, b, a the slots are 0, 1 and 0 again, so the count stays at 2 and cannot pass
    // the number of columns `_values` was sized for.
    if (slot < 0)
        slot = static_cast<int>(_valueCount++);
    QexA5RowValue& value = _values[static_cast<std::size_t>(slot)];
    value = QexA5RowValue();
    value.column = static_cast<std::uint16_t>(column);
    return value;
}

// Stores the value of the key at `keyIndex`, as numbered by the order in which the keys were
// added. Needs a matched row. An undeclared key succeeds without storing anything; a value that
// does not convert sets the reason and fails.
HRESULT QexA5RowBuilder::SetValue(std::size_t keyIndex, const Piece& piece) {
    const std::string_view key = _keys[keyIndex];
    if (!_current->layout) {
        // A column-less definition keeps the texts as they came.
        QexUloAny text;
        // A null is kept as an empty text and still flagged as a value.
        text.SetString(PieceText(piece, _scratch));
        _row->GetValues().SetValue(QexUloKeyString(key), text, QexA5::CsvRow::kHasValue);
        return S_OK;
    }
    const int column = _column(keyIndex);
    if (column < 0) {
        ++_skippedValues;
        return S_OK;
    }
    const Column& info = _info(column);
    const QexA5::FieldDescription& field = *info.field;
    if (info.multiValued) {
        // One value for a multi-valued column: a list of one.
        _beginList(field, column);
        // The element goes through the same rules as one in a real list: an empty piece gives an
        // empty list if the column accepts empties, and fails otherwise. The failure reason is
        // already set by `AddListElement`.
        return FAILED(AddListElement(piece)) ? E_FAIL : EndList();
    }
    // Written in place: a value made aside and copied in would wait on its own narrow writes.
    if (IsCompactText(info.compactKind, piece)) {
        QexA5RowValue& v = _slot(column);
        if (!ReadCompact(info.compactKind, piece.text, *_store, v))
            return _fail("value does not convert", key);
        v.flags = EntryFlags(field, true);
        return S_OK;
    }
    QexUloAny value;
    if (FAILED(_convertWhole(field, piece, value, false)))
        return _fail("value does not convert", key);
    QexA5RowValue& v = _slot(column);
    // The flags are worked out before the value is moved away, and after `_slot`, which clears the
    // slot.
    v.flags = EntryFlags(field, !value.IsUnset());
    _keepWhole(std::move(value), v);
    return S_OK;
}

void QexA5RowBuilder::_beginList(const QexA5::FieldDescription& field, int column) {
    _listField = &field;
    _listColumn = column;
    _listElements.clear();
    _list.Unset();
    // A factory builds any-values of its own: such a list is built whole.
    _listWhole = field.GetFactory() != nullptr;
}

HRESULT QexA5RowBuilder::BeginList(std::size_t keyIndex) {
    const std::string_view key = _keys[keyIndex];
    // A null field turns `AddListElement` and `EndList` into no-ops, so the caller can feed a
    // skipped list like any other. The whole list counts as one skipped value.
    _listField = nullptr;
    if (!_current->layout) {
        ++_skippedValues;
        return S_OK;
    }
    const int column = _column(keyIndex);
    if (column < 0) {
        ++_skippedValues;
        return S_OK;
    }
    const QexA5::FieldDescription& field =
        _current->definition->GetFieldDescriptions()[static_cast<std::size_t>(column)];
    if (!field.IsMultiValued())
        return _fail("list given to a single-valued column", key);
    _beginList(field, column);
    return S_OK;
}

// Adds one element in one of two forms: compact values of a single type in `_listElements`, or an
// any-value list in `_list`. A list starts compact unless it has a factory, and moves to the whole
// form at the first element that does not fit, for good.
HRESULT QexA5RowBuilder::_addElement(const Piece& element) {
    const QexA5::FieldDescription& field = *_listField;
    if (_listWhole)
        return _convertWhole(field, element, _list, true);
    QexUloAny parsed;
    const QexUloKind compactKind = _info(_listColumn).compactKind;
    if (IsCompactText(compactKind, element)) {
        QexA5RowValue& v = _listElements.emplace_back();
        if (!ReadCompact(compactKind, element.text, *_store, v))
            return E_FAIL;
        // The first element is compared with itself and so passes; later ones must match its type.
        if (_listElements.front().type == v.type)
            return S_OK;
        // `v` refers to the last element of the vector, so it is converted before that element is
        // removed.
        v.ToAny(parsed);
        _listElements.pop_back();
    } else {
        const bool empty =
            element.type == Piece::Type::Null || (element.type == Piece::Type::Text && element.text.empty());
        if (empty)
            return field.AcceptsEmpty() ? S_OK : E_FAIL; // an accepted empty element adds nothing
        if (FAILED(Parse(element, field.GetParsedKind(), _scratch, parsed)) ||
            FAILED(Coerce(parsed, field.GetValueKind())))
            return E_FAIL;
        QexA5RowValue v;
        // An element joins the compact list only if it has a compact form, is not empty and
        // matches the type of those before it. Otherwise `parsed` still holds it for the whole
        // form.
        if (QexA5RowValue::FromSingle(parsed, *_store, v) && v.type != QexA5RowValue::Type::Empty &&
            (_listElements.empty() || _listElements.front().type == v.type)) {
            _listElements.push_back(v);
            return S_OK;
        }
    }
    // Not one compact type: the list is built whole, from the elements so far and this one.
    _listWhole = true;
    // The earlier elements are moved over first and the new one is appended last, which keeps the
    // answer's order.
    for (const QexA5RowValue& e : _listElements) {
        QexUloAny value;
        e.ToAny(value);
        if (FAILED(_list.Append(value)))
            return E_FAIL;
    }
    _listElements.clear();
    return _list.Append(parsed);
}

HRESULT QexA5RowBuilder::AddListElement(const Piece& element) {
    if (!_listField)
        return S_OK;
    if (FAILED(_addElement(element)))
        return _fail("list element does not convert", _listField->GetKey().GetText());
    return S_OK;
}

// Writes the gathered list into its column's slot in one of three forms: whole, empty or compact.
// The slot is taken only now, so a repeated key replaces the earlier list.
HRESULT QexA5RowBuilder::EndList() {
    if (!_listField)
        return S_OK;
    const QexA5::FieldDescription& field = *_listField;
    QexA5RowValue& v = _slot(_listColumn);
    if (_listWhole) {
        // A factory list may end without any element; it becomes a default list of the column's
        // kind, flagged as having no value.
        if (_list.IsUnset())
            _list = QexUloAny::BuildDefaultValue(field.GetValueKind(), QexUloKind_Unset, true);
        v.flags = EntryFlags(field, _list.GetSize() > 0);
        v.type = QexA5RowValue::Type::Whole;
        v.any = _store->Keep(std::move(_list));
        // The moved-from list is put back to a known unset state before it is used again.
        _list.Unset();
    } else if (_listElements.empty()) {
        v.flags = EntryFlags(field, false);
        v.type = QexA5RowValue::Type::EmptyList;
        // An empty list has no elements to show their type, so its size field carries the column's
        // value kind instead.
        v.size = field.GetValueKind();
    } else {
        v.flags = EntryFlags(field, true);
        v.type = QexA5RowValue::Type::List;
        v.size = static_cast<std::uint32_t>(_listElements.size());
        // The elements are copied into the store because `_listElements` is cleared and reused by
        // the next list.
        v.elements = _store->CopyValues(_listElements.data(), _listElements.size());
    }
    _listField = nullptr;
    return S_OK;
}

QexA5::CsvRow* QexA5RowBuilder::EndRow() {
    // The column-less row was made in `MatchRow`; its reference passes to the caller, as that of
    // the new row below does.
    if (!_current->layout)
        return _row.Detach();
    // Defaults fill only the columns the row did not carry: one sent as an empty list stays empty.
    // With columns a, b, c and a default on c, the keys b, a take slots 0 and 1, and the default
    // goes to slot 2.
    for (const QexA5RowValue& d : _current->defaults)
        if (_slotOf[d.column] < 0)
            _values[_valueCount++] = d;
    // `_values` is reused by the next row, so the finished row gets its own copy in the store.
    const QexA5RowValue* values = _store->CopyValues(_values.data(), _valueCount);
    // Each row made here uses up one hold: the first takes 1024 at once, the next 1023 only lower
    // a plain counter, and the 1025th takes another batch.
    if (_spareHolds == 0) {
        _store->Hold(kHoldsAtATime);
        _spareHolds = kHoldsAtATime;
    }
    --_spareHolds;
    return new QexA5::CsvRow(*_store, *_current->layout, _rowNumber, values, static_cast<int>(_valueCount));
}
