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
    _byKey[field.GetKey()] = _fields.size();
    _fields.push_back(field);
    return S_OK;
}

HRESULT CsvRowDefinition::Configure() {
    _byKey.clear();
    for (std::size_t i = 0; i < _fields.size(); ++i)
        _byKey[_fields[i].GetKey()] = i;
    return S_OK;
}

const FieldDescription* CsvRowDefinition::FindField(const QexUloKeyString& key) const {
    const auto it = _byKey.find(key);
    return it == _byKey.end() ? nullptr : &_fields[it->second];
}

} // namespace QexA5
