#pragma once
// Attribute values by attribute name, iterated in insertion order (a replaced value keeps its place).
#include <utility>
#include <vector>

#include <qex/QexHResult.h>
#include <qex/QexPLMAttributeValue.h>
#include <qex/QexUloKeyString.h>

class QexPLMAttributeValues {
public:
    HRESULT SetValue(const QexUloKeyString& name, const QexPLMAttributeValue& value) {
        for (auto& entry : _entries)
            if (entry.first == name) {
                entry.second = value;
                return S_OK;
            }
        _entries.emplace_back(name, value);
        return S_OK;
    }
    // E_FAIL when the name is absent.
    HRESULT GetValue(const QexUloKeyString& name, QexPLMAttributeValue& out) const {
        for (const auto& entry : _entries)
            if (entry.first == name) {
                out = entry.second;
                return S_OK;
            }
        return E_FAIL;
    }
    int Size() const { return static_cast<int>(_entries.size()); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<std::pair<QexUloKeyString, QexPLMAttributeValue>> _entries;
};
