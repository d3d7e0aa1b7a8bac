/*
 * Converts the integer text of an enumeration column into a key and integer appended to the
 * caller's value. Build looks the integer up in _values and takes the key at the same position in
 * _keys, so both lists must run in parallel.
 */
#include <havrel/QexA5EnumFactory.h>

#include <string>

#include <qex/QexEktXmlTraces.h>

QexA5EnumFactory::QexA5EnumFactory(const QexUnicodeString& identifier, const QexRawCollint& values,
                                   const QexListValQexString& keys)
    : _values(values), _keys(keys), _identifier(identifier) {}

// The base is named explicitly, since a hand-written copy constructor would otherwise
// default-construct it.
QexA5EnumFactory::QexA5EnumFactory(const QexA5EnumFactory& other)
    : QexA5::AnyFactory(other), _values(other._values), _keys(other._keys), _identifier(other._identifier) {}

HRESULT QexA5EnumFactory::Build(const char* text, int length, const QexA5::FieldDescription&,
                                QexUloAny& out) const {
    // The answer's text is not terminated: it is read within its length.
    const QexUnicodeString number(text, length);
    long long read = 0;
    const HRESULT hr = number.ConvertToNum(&read, "%lld") == 1 ? S_OK : E_FAIL;
    if (FAILED(hr))
        return hr;
    const int value = static_cast<int>(read);
    // Positions start at 1, which leaves 0 to mean not found. With values 10, 20, 30, the text
    // "20" stops the loop at position 2 and selects _keys[2].
    int position = 0;
    for (int i = 1; i <= _values.Size() && position == 0; ++i)
        if (_values[i] == value)
            position = i;
    // The second test keeps a key list shorter than the values from being read past its end.
    if (position == 0 || position > _keys.Size()) {
        if (QexEktXmlTraces::IsActive())
            QexEktXmlTraces::Write("ZUQ_Parsing", "Warning", "ADP",
                                   ("QexA5EnumFactory::Build - " + _identifier.str() + " has no value " +
                                    std::to_string(read) + ", no value given")
                                       .c_str());
        // This is S_OK, since failures returned earlier; the caller sees an unknown integer only
        // by out gaining nothing.
        return hr;
    }
    return out.AppendEnum(QexUloKeyString(_keys[position]), value);
}
