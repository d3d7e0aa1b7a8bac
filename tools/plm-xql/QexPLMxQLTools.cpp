// The read and write tools of server queries as the query-language library gives them: select names
// equal to attribute names (with ".size" and ".isset" counters for multi-valued attributes), flat-table
// columns read in the kind of their type, and where clauses written from flat-table filters. Filter
// values are caller data: each is quoted and escaped, so that none can end its literal and add to the
// clause.
#include <string>

#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexPLMAttrDesc.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMFTFilterOnAttrNodeDesc.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexTCLFieldDescriptionHelper.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloSR.h>
#include <qex/QexUnicodeString.h>

// C linkage keeps the entry's name unmangled, and default visibility keeps it exported even when
// the rest is built with hidden symbols, so it can be looked up by its plain name.
#define QEX_TOOLS_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Writes text as one single-quoted literal, with a backslash before each quote or backslash:
// O'Brien becomes 'O\'Brien'. The backslash needs this too, since a text ending in one would
// otherwise escape the closing quote.
void AppendQuoted(std::string& out, const std::string& text) {
    out += '\'';
    for (const char c : text) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '\'';
}

// For these two operators WriteLeaf stops after the operator and never looks at the value, so an
// unset value is an error only for the others.
bool TakesNoValue(RelationalOperator::Op op) {
    return op == RelationalOperator::IS_NULL || op == RelationalOperator::NOT_NULL;
}

// Appends one comparison as name, operator, value. It writes as it goes, so a failure can leave
// half a comparison in out, and callers must then drop the text.
HRESULT WriteLeaf(const QexPLMFTFilterOnAttrDesc& leaf, std::string& out) {
    if (leaf.IsNull() || leaf.GetAttr().IsNull())
        return E_INVALIDARG;
    const RelationalOperator::Op op = leaf.GetRelationOperatorValue();
    out += leaf.GetAttrName().ConvertToChar();
    out += ' ';
    out += RelationalOperator::ToString(op);
    const QexUloAny& value = leaf.GetAnyValue();
    if (!TakesNoValue(op)) {
        if (value.IsUnset())
            return E_INVALIDARG;
        out += ' ';
        if (value.IsList())
            out += '(';
        // Value indexes start at 1, and a single value takes one pass with index 1. A list holding
        // a and b comes out as ('a','b').
        for (int i = 1; i <= (value.IsList() ? value.GetSize() : 1); ++i) {
            QexUnicodeString text;
            if (FAILED(value.GetText(text, i)))
                return E_INVALIDARG;
            if (i > 1)
                out += ',';
            AppendQuoted(out, text.str());
        }
        if (value.IsList())
            out += ')';
    }
    if (leaf.GetCaseSensitivityValue() == CaseSensitivity::eCaseInsensitive)
        out += " nocase";
    return S_OK;
}

// Everything but eOr joins with &&, eNot included, so a negated node with leaves a and b reads !(a
// && b).
const char* Joint(ConditionalOperator::eProp op) {
    return op == ConditionalOperator::eOr ? " || " : " && ";
}

// Writes a node and, by recursion, the nodes below it. A node holds either leaves or child nodes,
// as IsLeaf tells, and one with neither is refused rather than written as an empty clause.
HRESULT WriteNode(const QexPLMFTFilterOnAttrNodeDesc& node, std::string& out) {
    const ConditionalOperator::eProp op = node.GetConditionalOperatorValue();
    const bool leaves = node.IsLeaf();
    const int count = leaves ? node.GetListOfTerminalNode().Size() : node.GetListOfIntermediateNode().Size();
    if (count == 0)
        return E_INVALIDARG;
    if (op == ConditionalOperator::eNot)
        out += "!(";
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            out += Joint(op);
        if (leaves) {
            if (const HRESULT hr = WriteLeaf(node.GetListOfTerminalNode()[i], out); FAILED(hr))
                return hr;
            continue;
        }
        // Each child node gets its own parentheses so that its operator cannot regroup with this
        // node's: two eOr children under eAnd give (a || b) && (c || d). Leaves need none, as one
        // node joins them all with the same operator.
        out += '(';
        if (const HRESULT hr = WriteNode(node.GetListOfIntermediateNode()[i], out); FAILED(hr))
            return hr;
        out += ')';
    }
    if (op == ConditionalOperator::eNot)
        out += ')';
    return S_OK;
}

class Tools : public QexIPLMRWxZUQ {
public:
    // The counters are cleared first and filled only for a multi-valued attribute. An attribute
    // the type does not know is no error: its name is still selected, with both counters empty.
    HRESULT GetSelectNames(QexPLMType* iType, const QexUnicodeString& iAttribute, QexUnicodeString& oSelect,
                           QexUnicodeString& oSizeSelect, QexUnicodeString& oIsSetSelect) override {
        if (!iType || iAttribute.IsEmpty())
            return E_INVALIDARG;
        oSelect = iAttribute;
        oSizeSelect = QexUnicodeString();
        oIsSetSelect = QexUnicodeString();
        QexPLMAttribute* raw = nullptr;
        if (FAILED(iType->GetAttribute(0, QexUloKeyString(iAttribute), raw)) || !raw)
            return S_OK;
        QexUloSR<QexPLMAttribute> attribute;
        attribute.Attach(raw);
        // Compared with S_OK itself, because SUCCEEDED would also accept S_FALSE.
        if (attribute->IsMultiValuated() == S_OK) {
            oSizeSelect = QexUnicodeString(iAttribute.str() + ".size");
            oIsSetSelect = QexUnicodeString(iAttribute.str() + ".isset");
        }
        return S_OK;
    }

    HRESULT GetColumnSelectNames(const QexUloKeyString& iTable, const QexUnicodeString& iAttribute, int, int,
                                 QexUnicodeString& oSelect, QexUnicodeString& oSecondSelect) override {
        if (iTable.IsEmpty() || iAttribute.IsEmpty())
            return E_INVALIDARG;
        oSelect = iAttribute;
        oSecondSelect = QexUnicodeString();
        return S_OK;
    }

    HRESULT BuildWhereClause(const QexPLMFTFilterOnAttrNodeDesc& iFilter,
                             QexUnicodeString& oClause) override {
        if (iFilter.IsNull())
            return E_INVALIDARG;
        // Built in a local string, so oClause keeps its old content when a node fails midway.
        std::string clause;
        if (const HRESULT hr = WriteNode(iFilter, clause); FAILED(hr))
            return hr;
        oClause = QexUnicodeString(clause);
        return S_OK;
    }

    // Enumeration columns are read as their texts.
    HRESULT FillRowDefinition(QexA5::CsvRowDefinition& ioDefinition,
                              const QexUloArray<QexPLMAttrDesc>& iColumns) override {
        for (int i = 1; i <= iColumns.Size(); ++i) {
            const QexPLMAttrDesc& column = iColumns[i];
            if (column.IsNull())
                return E_INVALIDARG;
            QexUloKind kind = QexUloKind_Invalid;
            if (FAILED(
                    QexTCLFieldDescriptionHelper::SpecificConversionForTCLParser(column.GetAttrType(), kind)))
                return E_INVALIDARG;
            if (kind == QexUloKind_Enum)
                kind = QexUloKind_String;
            // Date columns accept an empty field even when their description does not.
            const bool acceptEmpty = column.IsAcceptEmpty() != 0 || kind == QexUloKind_Date;
            const QexA5::FieldDescription field =
                column.IsMultivaluated()
                    ? QexTCLFieldDescriptionHelper::CreateMultiDef(column.GetAttrName(), kind, acceptEmpty,
                                                                   true, 1, 2)
                    : QexTCLFieldDescriptionHelper::CreateSingleDef(column.GetAttrName(), kind, acceptEmpty,
                                                                    true, true, 1);
            // An invalid value kind in the result marks a description that could not be made, so
            // it is refused before it joins the row. Fields added for earlier columns stay in
            // ioDefinition.
            if (field.GetValueKind() == QexUloKind_Invalid)
                return E_INVALIDARG;
            ioDefinition.AddFieldDescription(field);
        }
        return S_OK;
    }

    HRESULT GetTypeKey(QexPLMType*, QexUloKeyString&) override { return E_NOTIMPL; }
};

} // namespace

// The tools live for the process, as the library expects of what this entry gives.
QEX_TOOLS_ENTRY void GetPLMRWxZUQBuilderTools(void** oSlot) {
    // Built on the first call and shared by all later ones, so callers must not delete it. The
    // cast to the interface comes before the conversion to void*, so the slot holds the address of
    // the QexIPLMRWxZUQ part.
    static Tools tools;
    *oSlot = static_cast<QexIPLMRWxZUQ*>(&tools);
}
