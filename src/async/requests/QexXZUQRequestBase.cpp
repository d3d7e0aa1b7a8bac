/*
 * Builds the common part of a request and turns a table's attribute names into selectors. For each
 * name, _BuildSelectables finds the column description, converts its type to a value kind and asks
 * the tools factory for the name to select, stopping at the first failure. The constructors differ
 * in their label: none for the type alone, a new one with given selectors, and one for a table
 * only if its selectors could be built.
 */
#include "QexXZUQRequestBase.h"

#include <qex/QexCheck.h>
#include <qex/QexUloHex.h>
#include <qex/QexUuid.h>

#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexPLMAttrDescManager.h>
#include <havrel/QexPLMAttributeTypeHelpersPrivate.h>
#include <havrel/QexPLMRWxZUQTB.h>

namespace {

QexUnicodeString NewLabel() {
    return QexUlo::UuidToHex(QexUuid());
}

} // namespace

QexXZUQRequestBase::QexXZUQRequestBase(QexXZUQRequestType iType) : _type(iType) {}

QexXZUQRequestBase::QexXZUQRequestBase(QexXZUQRequestType iType,
                                       const QexUloArray<QexXZUQRequestSelector>& iSelectors)
    : _type(iType), _label(NewLabel()), _selectors(iSelectors) {}

QexXZUQRequestBase::QexXZUQRequestBase(QexXZUQRequestType iType, const QexUnicodeString& iTable,
                                       const QexUloArray<QexUloKeyString>& iNames)
    : _type(iType) {
    if (QEX_CHECK(SUCCEEDED(_BuildSelectables(iTable, iNames, _selectors))))
        _label = NewLabel();
}

// The label is copied as well, so a copy carries the same label as its source, not a new one.
QexXZUQRequestBase::QexXZUQRequestBase(const QexXZUQRequestBase& other) = default;
QexXZUQRequestBase::~QexXZUQRequestBase() = default;

HRESULT QexXZUQRequestBase::_BuildSelectables(const QexUnicodeString& iTable,
                                              const QexUloArray<QexUloKeyString>& iNames,
                                              QexUloArray<QexXZUQRequestSelector>& oSelectors) {
    const QexUloKeyString table(iTable);
    // These arrays count from 1, so the loop includes Size() itself.
    for (int i = 1; i <= iNames.Size(); ++i) {
        const QexPLMAttrDesc& column = QexPLMAttrDescManager::s().Locate(table, iNames[i]);
        QexUloKind kind = QexUloKind_Invalid;
        HRESULT hr =
            QexPLMAttributeTypeHelpersPrivate::SpecificConversionForTCLParser(column.GetAttrType(), kind);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // The call fills two names, but only select goes into the selector; second is dropped.
        QexUnicodeString select, second;
        hr = QexPLMRWxZUQTB::GetToolsFactory().GetColumnSelectNames(
            table, column.GetAttrName().GetText(), static_cast<int>(column.GetAttrType()), 0, select, second);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // Reached only when both conversions succeeded: if the third name fails, the first two
        // selectors remain. Entries that oSelectors held before the call are kept.
        oSelectors.Append(QexXZUQRequestSelector(QexUloKeyString(select), kind, column.IsMultivaluated() != 0,
                                                 column.IsAcceptEmpty() != 0, false, false, QexUloAny()));
    }
    return S_OK;
}
