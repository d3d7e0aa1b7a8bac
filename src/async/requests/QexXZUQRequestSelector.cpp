/*
 * Describes one selected attribute and turns it into the answer column for it. A selector is
 * either spelled out by the caller or resolved from a type, where _resolve fills in the kind, the
 * flags and the select names. Convert then reads those fields to create the column, so they must
 * be settled before it runs. Compare and Hash look at the two names alone.
 */
#include "QexXZUQRequestSelector.h"

#include <utility>

#include <qex/QexCheck.h>
#include <qex/QexIVDUloHelpers.h>

#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMAttributeTypeHelpersPrivate.h>
#include <havrel/QexPLMRWxZUQTB.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexTCLFieldDescriptionHelper.h>

QexXZUQRequestSelector::QexXZUQRequestSelector() = default;

QexXZUQRequestSelector::QexXZUQRequestSelector(const QexUloKeyString& iName, QexUloKind iKind)
    : QexXZUQRequestSelector(iName, iKind, false) {}

QexXZUQRequestSelector::QexXZUQRequestSelector(const QexUloKeyString& iName, QexUloKind iKind, bool iMulti)
    : _multi(iMulti), _exposedName(iName.GetText()), _selectName(iName.GetText()), _kind(iKind) {}

QexXZUQRequestSelector::QexXZUQRequestSelector(const QexUloKeyString& iName, QexUloKind iKind, bool iMulti,
                                               bool iAcceptEmpty, bool iColumnFlag, bool iShape,
                                               const QexUloAny& iDefault)
    : _multi(iMulti), _shape(iShape), _acceptEmpty(iAcceptEmpty), _exposedName(iName.GetText()),
      _selectName(iName.GetText()), _kind(iKind), _columnFlag(iColumnFlag) {
    // An unset default is not stored, and Convert then puts no default value on the column.
    if (!iDefault.IsUnset())
        _default = iDefault;
}

QexXZUQRequestSelector::QexXZUQRequestSelector(QexPLMType* iType, const QexUloKeyString& iAttrName)
    : _type(iType), _exposedName(iAttrName.GetText()), _selectName(iAttrName.GetText()),
      _kind(QexUloKind_Invalid) {
    _resolve(iAttrName);
    // Must follow _resolve, which sets both _multi and _kind; the empty multi-value default is
    // built for that kind.
    if (_multi)
        QexIVDUloHelpers::BuildEmptyTarget(_kind, true, _default);
}

QexXZUQRequestSelector::QexXZUQRequestSelector(const QexXZUQRequestSelector& other) = default;
QexXZUQRequestSelector::QexXZUQRequestSelector(QexXZUQRequestSelector&& other) noexcept = default;
QexXZUQRequestSelector& QexXZUQRequestSelector::operator=(const QexXZUQRequestSelector& other) = default;
QexXZUQRequestSelector& QexXZUQRequestSelector::operator=(QexXZUQRequestSelector&& other) noexcept = default;
QexXZUQRequestSelector::~QexXZUQRequestSelector() = default;

// A dictionary attribute takes its select names from the tools factory. A basic attribute without
// a dictionary entry keeps the attribute name for both names and leaves the size and is-set names
// empty. A name that is neither keeps the invalid kind.
void QexXZUQRequestSelector::_resolve(const QexUloKeyString& iAttrName) {
    if (!QEX_CHECK(_type.Get() && !iAttrName.IsEmpty()))
        return;
    _basic = _type->IsBasicAttribute(iAttrName) != 0;
    QexPLMAttribute* rawAttribute = nullptr;
    _type->GetAttribute(0, iAttrName, rawAttribute);
    _attribute.Attach(rawAttribute);
    if (!_attribute) {
        if (!_basic)
            return;
        QexUloKind kind = QexUloKind_Invalid;
        unsigned char multi = 0, acceptEmpty = 0, unused = 0;
        const HRESULT hr = _type->GetBasicAttributeProperties(iAttrName, kind, multi, acceptEmpty, unused);
        // Date is refused for basic attributes. The fields are assigned only after this check, so
        // a refusal leaves the kind invalid.
        if (!QEX_CHECK(SUCCEEDED(hr) && kind != QexUloKind_Date))
            return;
        _acceptEmpty = acceptEmpty != 0;
        _multi = multi != 0;
        _kind = kind;
        return;
    }
    // Only an exact S_OK means multi-valued; other success codes such as S_FALSE count as single.
    _multi = _attribute->IsMultiValuated() == S_OK;
    QexUloKind kind = QexUloKind_Invalid;
    if (!QEX_CHECK(SUCCEEDED(QexPLMAttributeTypeHelpersPrivate::SpecificConversionForTCLParser(
            _attribute->GetAttributeType(), kind))))
        return;
    QexUnicodeString select, size, isSet;
    if (!QEX_CHECK(SUCCEEDED(QexPLMRWxZUQTB::GetToolsFactory().GetSelectNames(
            _type.Get(), iAttrName.GetText(), select, size, isSet))))
        return;
    _selectName = select;
    // A basic attribute gets no size expression, even when the factory supplies one.
    _sizeName = _basic ? QexUnicodeString() : size;
    _isSetName = isSet;
    if (_multi) {
        if (!QEX_CHECK(kind != QexUloKind_Date))
            return;
        _acceptEmpty = true;
    } else {
        // Among single dictionary attributes, only dates and enums may come back empty.
        _acceptEmpty = kind == QexUloKind_Date || kind == QexUloKind_Enum;
    }
    // Stored last, so a failed check above leaves the kind invalid although names and flags may
    // already be set.
    _kind = kind;
}

// Kind, flags and default are not compared, so an ordered set keeps just one of two selectors that
// share both names.
int QexXZUQRequestSelector::Compare(const QexXZUQRequestSelector& other) const {
    if (const int c = _exposedName.SortCompare(other._exposedName.str()))
        return c;
    return _selectName.SortCompare(other._selectName.str());
}

// Built from the same two names as Compare; selectors that differ only in kind or flags hash
// alike.
unsigned int QexXZUQRequestSelector::Hash() const {
    return _selectName.ComputeHashKey() + 31u * _exposedName.ComputeHashKey();
}

// Enum columns are created from the type and attribute, other kinds from the exposed name and
// kind. The column flag is passed on for single-valued columns only.
QexA5::FieldDescription QexXZUQRequestSelector::Convert() const {
    QexA5::FieldDescription column;
    const QexUloKeyString key(_exposedName);
    if (!_multi)
        column = _kind == QexUloKind_Enum
                     ? QexTCLFieldDescriptionHelper::CreateSingleDef(_type.Get(), _attribute.Get(),
                                                                     _acceptEmpty, true, _columnFlag, 1)
                     : QexTCLFieldDescriptionHelper::CreateSingleDef(key, _kind, _acceptEmpty, true,
                                                                     _columnFlag, 1);
    else
        column = _kind == QexUloKind_Enum
                     ? QexTCLFieldDescriptionHelper::CreateMultiDef(_type.Get(), _attribute.Get(), true, 1, 2)
                     : QexTCLFieldDescriptionHelper::CreateMultiDef(key, _kind, _acceptEmpty, true, 1, 2);
    std::uint32_t flags = column.GetFlags();
    // The shape bit is forced both ways, so whatever the helper set for it is overridden by
    // _shape.
    flags = _shape ? (flags | QexA5::FieldDescription::kMultiShape)
                   : (flags & ~QexA5::FieldDescription::kMultiShape);
    column.SetFlags(flags);
    if (!_default.IsUnset())
        column.set_mv_def_value(_default);
    return column;
}
