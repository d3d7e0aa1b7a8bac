#pragma once
// One declared answer row: a key, a label (the tag its rows carry) and its columns. Built by the
// library, configured once its columns are set, then shared (read-only) with the parsers.
#include <unordered_map>
#include <vector>

#include <qex/QexA5FieldDescription.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloSharable.h>

namespace QexA5 {

class CsvRowDefinition : public QexUloSharable {
public:
    CsvRowDefinition() = default;
    CsvRowDefinition(const QexUloKeyString& iKey, const QexUloKeyString& iLabel);

    const QexUloKeyString& GetKey() const { return _key; }
    void SetKey(const QexUloKeyString& iKey) { _key = iKey; }
    const QexUloKeyString& GetLabel() const { return _label; }
    void SetLabel(const QexUloKeyString& iLabel) { _label = iLabel; }

    // At most this many columns.
    static constexpr std::size_t kMaxFields = 65536;

    // Appends a column; a column whose key is already declared replaces the earlier one. E_INVALIDARG
    // (nothing added) past kMaxFields columns.
    HRESULT AddFieldDescription(const FieldDescription& iField);
    const std::vector<FieldDescription>& GetFieldDescriptions() const { return _fields; }
    int GetFieldCount() const { return static_cast<int>(_fields.size()); }

    // Builds the look-up of columns by key. The parsers configure a definition that was not.
    HRESULT Configure();
    // The column of a key, or null.
    const FieldDescription* FindField(const QexUloKeyString& iKey) const;

private:
    QexUloKeyString _key;
    QexUloKeyString _label;
    std::vector<FieldDescription> _fields;
    std::unordered_map<QexUloKeyString, std::size_t> _byKey;
};

} // namespace QexA5
