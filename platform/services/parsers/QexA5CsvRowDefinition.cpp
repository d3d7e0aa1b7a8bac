#include <qex/QexA5CsvRowDefinition.h>

namespace QexA5 {

CsvRowDefinition::CsvRowDefinition(const QexUloKeyString& key, const QexUloKeyString& label)
    : _key(key), _label(label) {}

HRESULT CsvRowDefinition::AddFieldDescription(const FieldDescription& field) {
    for (FieldDescription& f : _fields)
        if (f.GetKey() == field.GetKey()) {
            f = field;
            return S_OK;
        }
    // Rows address their columns in 16 bits.
    if (_fields.size() >= kMaxFields)
        return E_INVALIDARG;
    _byKey[field.GetKey()] = _fields.size();
    _fields.push_back(field);
    return S_OK;
}

HRESULT CsvRowDefinition::Configure() {
    // The index is kept whole by AddFieldDescription, so there is nothing to rebuild: a definition
    // shared by the parsers of sub-requests running in parallel stays read-only while they parse.
    return S_OK;
}

const FieldDescription* CsvRowDefinition::FindField(const QexUloKeyString& key) const {
    const auto it = _byKey.find(key);
    return it == _byKey.end() ? nullptr : &_fields[it->second];
}

} // namespace QexA5
