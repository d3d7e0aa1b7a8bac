/*
 * Gathers the chunks of an answer in one growing buffer and, at the final chunk, parses the whole
 * text with simdjson and turns the body's elements into rows. `_scan` owns the buffer; `_document`
 * walks the parsed tree. A row goes through the shared row builder in a fixed order: label, all
 * keys, choice of the definition, values by key index, end of row. A structural error stops the
 * walk through `_fail`, and the rows kept before it stay with the parser.
 */
#include <qex/QexA5JsonParser.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include <simdjson.h>

#include <qex/QexA5RowBuilder.h>

namespace {

using Piece = QexA5RowBuilder::Piece;

// A scalar of the document as a row value; false for an array or an object.
bool ToPiece(simdjson::dom::element e, Piece& piece) {
    using T = simdjson::dom::element_type;
    // The unchecked getters below rely on this switch having tested the type. A text piece is a
    // view into the simdjson parser's memory, so it holds only while that parser lives and must be
    // copied to outlast it.
    switch (e.type()) {
    case T::STRING:
        piece.type = Piece::Type::Text;
        piece.text = e.get_string().value_unsafe();
        return true;
    case T::INT64:
        piece.type = Piece::Type::Integer;
        piece.integer = e.get_int64().value_unsafe();
        return true;
    case T::UINT64: {
        // Above the signed range: too large for any column.
        return false;
    }
    case T::DOUBLE:
        piece.type = Piece::Type::Double;
        piece.real = e.get_double().value_unsafe();
        return true;
    case T::BOOL:
        piece.type = Piece::Type::Boolean;
        piece.boolean = e.get_bool().value_unsafe();
        return true;
    case T::NULL_VALUE:
        piece.type = Piece::Type::Null;
        return true;
    default:
        return false;
    }
}

} // namespace

QexA5JsonParser::QexA5JsonParser() = default;

QexA5JsonParser::~QexA5JsonParser() = default;

HRESULT QexA5JsonParser::_scan(std::string_view bytes, bool final) {
    // Room for the JSON engine's padding is kept from the start, so that the end needs no copy.
    const std::size_t needed = _size + bytes.size() + simdjson::SIMDJSON_PADDING;
    // Growing to at least twice the old capacity keeps the cost of many small chunks linear: with
    // a capacity of 1000 and 1100 needed, the buffer goes to 2000.
    if (_capacity < needed) {
        const std::size_t capacity = std::max(needed, 2 * _capacity);
        char* grown = static_cast<char*>(std::realloc(_text.get(), capacity));
        // A failed realloc leaves the old block valid and still owned by `_text`. After a
        // successful one the old pointer is dead, so it is released, not freed, before the new one
        // is taken.
        if (!grown)
            return _fail("no memory for the answer");
        (void)_text.release();
        _text.reset(grown);
        _capacity = capacity;
    }
    if (!bytes.empty())
        std::memcpy(_text.get() + _size, bytes.data(), bytes.size());
    _size += bytes.size();
    if (!final)
        return S_OK;
    // The buffer is given back whether the document read well or not; both sizes go to 0 with it,
    // so that they keep describing the null buffer.
    const HRESULT hr = _document();
    _text.reset();
    _size = _capacity = 0;
    return hr;
}

HRESULT QexA5JsonParser::_document() {
    const std::size_t length = _size;
    // The JSON engine reads a little past the end: give it zeroed room of its own.
    std::memset(_text.get() + _size, 0, simdjson::SIMDJSON_PADDING);
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // The last argument tells simdjson that the padding is already there, which spares a copy of
    // the text. `get` returns an error code, so a true condition here and below means failure.
    if (parser.parse(_text.get(), length, false).get(root))
        return _fail("the answer is not JSON");
    simdjson::dom::object response;
    if (root["xzuq_response"].get_object().get(response))
        return _fail("the answer has no xzuq_response object");

    simdjson::dom::element member;
    // The global error, the footer and the body are each optional: a missing one is passed over,
    // while one that is present with the wrong shape fails the parse.
    if (!response["global error"].get(member)) {
        std::string_view text;
        if (member.get_string().get(text))
            return _fail("the global error is not a text");
        _setGlobalError(text);
    }
    if (!response["footer"].get(member)) {
        std::int64_t elapse = 0;
        if (member["elapse"].get_int64().get(elapse))
            return _fail("the footer has no elapse");
        _setServerElapse(elapse);
    }
    if (response["body"].get(member))
        return S_OK; // no row
    simdjson::dom::array body;
    if (member.get_array().get(body))
        return _fail("the body is not an array");

    // At most one row per element (the tape knows the count; past its limit none is reserved).
    const std::size_t elements = body.size();
    if (elements < 0xFFFFFF)
        _reserveRows(static_cast<int>(elements));
    QexA5RowBuilder& b = _myBuilder();
    Piece piece;
    for (simdjson::dom::element rowElement : body) {
        simdjson::dom::object row;
        if (rowElement.get_object().get(row))
            return _fail("a row has no label or number");
        // One pass over the row's members; the first of a repeated member counts.
        simdjson::dom::element labelElement, numberElement, valuesElement;
        bool hasLabel = false, hasNumber = false, hasValues = false;
        for (const simdjson::dom::key_value_pair member : row) {
            if (!hasLabel && member.key == "label") {
                labelElement = member.value;
                hasLabel = true;
            } else if (!hasNumber && member.key == "row") {
                numberElement = member.value;
                hasNumber = true;
            } else if (!hasValues && member.key == "values") {
                valuesElement = member.value;
                hasValues = true;
            }
        }
        std::string_view label;
        std::int64_t number = 0;
        if (!hasLabel || !hasNumber || labelElement.get_string().get(label) ||
            numberElement.get_int64().get(number))
            return _fail("a row has no label or number");
        simdjson::dom::object values;
        if (hasValues && valuesElement.get_object().get(values))
            return _fail("the values of a row are not an object");
        // An undeclared label is skipped only after the row's shape was checked, so a malformed
        // row fails the parse even when no definition wants it.
        if (!b.BeginRow(label)) {
            _countSkippedRow();
            continue;
        }
        // All the keys go in before any value, because definitions may share a label and the
        // choice between them needs the row's full set of keys.
        if (hasValues)
            for (const simdjson::dom::key_value_pair field : values)
                b.AddKey(field.key);
        b.MatchRow(number);
        if (hasValues) {
            std::size_t keyIndex = 0;
            // This second pass meets the fields in the same order as the first, so `keyIndex`
            // names the key added at that position. It must advance for skipped values too.
            for (const simdjson::dom::key_value_pair field : values) {
                HRESULT hr = S_OK;
                simdjson::dom::array list;
                if (!field.value.get_array().get(list)) {
                    hr = b.BeginList(keyIndex);
                    for (simdjson::dom::element e : list) {
                        if (FAILED(hr))
                            break;
                        // An array or object inside a list ends here, which limits nesting to one
                        // level of values.
                        if (!ToPiece(e, piece))
                            return _fail("a list element is not a scalar");
                        hr = b.AddListElement(piece);
                    }
                    if (SUCCEEDED(hr))
                        hr = b.EndList();
                } else if (!ToPiece(field.value, piece)) {
                    return _fail("a value is not a scalar or a list of scalars");
                } else {
                    hr = b.SetValue(keyIndex, piece);
                }
                if (FAILED(hr))
                    return _fail(b.Reason());
                ++keyIndex;
            }
        }
        _keepRow(b.EndRow());
    }
    return S_OK;
}
