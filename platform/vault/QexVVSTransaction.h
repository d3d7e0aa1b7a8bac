#pragma once
// A vault transaction's parameters: texts by name, a later value replacing an earlier one. Used from
// one thread at a time, as the transaction it describes.
#include <string>
#include <utility>
#include <vector>

#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class QexVVSTransaction {
public:
    // E_INVALIDARG for an empty name.
    HRESULT SetParameter(const QexUnicodeString& name, const QexUnicodeString& value);
    // E_FAIL, value untouched, for a name never set.
    HRESULT GetParameter(const QexUnicodeString& name, QexUnicodeString& value) const;
    int GetParameterCount() const { return static_cast<int>(_parameters.size()); }

private:
    std::vector<std::pair<std::string, QexUnicodeString>> _parameters; // in the order first set
};
