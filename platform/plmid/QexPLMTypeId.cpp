/*
 * Builds, splits, grades and hashes type identifiers. The constructors reduce nameless input to
 * one null value, so the defaulted comparisons find all null identifiers equal.
 */
#include <qex/QexPLMTypeId.h>

#include <qex/QexTextHash.h>
#include <qex/QexUnicodeString.h>

QexPLMTypeId::QexPLMTypeId(QexPLMTypeId_Classification classification, std::string_view name)
    : _classification(name.empty() ? QexPLMTypeId_ClassifNone : classification), _name(name) {}

QexPLMTypeId::QexPLMTypeId(std::string_view name, std::string_view modeler, std::string_view package)
    : _triplet(!name.empty()), _name(name) {
    // Without a name, modeler and package are dropped; keeping them would make null identifiers
    // differ.
    if (_triplet) {
        _modeler = modeler;
        _package = package;
    }
}

HRESULT QexPLMTypeId::GetNames(QexUnicodeString& name, QexUnicodeString& modeler,
                               QexUnicodeString& package) const {
    name = QexUnicodeString(_name);
    modeler = QexUnicodeString(_modeler);
    package = QexUnicodeString(_package);
    return IsNull() ? E_FAIL : S_OK;
}

int QexPLMTypeId::GetDefinitionDepth() const {
    if (IsNull())
        return 0;
    if (_triplet)
        return 3;
    const bool classified =
        _classification >= QexPLMTypeId_ClassifClass && _classification <= QexPLMTypeId_ClassifExtension;
    return classified ? 2 : 1;
}

std::uint32_t QexPLMTypeId::ComputeHashKey() const {
    std::uint32_t h = QexTextHash(_name);
    h = h * 31 + QexTextHash(_modeler);
    h = h * 31 + QexTextHash(_package);
    // 0x100 lies clear of classifications 0 to 7, so triplet "A" with empty modeler and package
    // hashes apart from short form "A" of classification 0.
    return h * 31 + static_cast<std::uint32_t>(_classification) + (_triplet ? 0x100u : 0u);
}
