/*
 * Reads, writes and serialises the properties of a stream, all kept in one key-value block. The
 * typed getters fetch a value from the block and then convert it by its kind, with strings parsed
 * as whole numbers where an integer is wanted. MarshalSD and GetFCSFileName derive texts from the
 * same block and need a format in it. The static BuildSDBlock overloads fill a block without an
 * object; such a block gets in through a constructor or SetBlock.
 */
#include <qex/QexPLMSDProperties.h>

#include <charconv>
#include <functional>
#include <string>

#include <qex/QexPLMStreamDescriptorKeys.h>
#include <qex/QexSysURLEncode.h>

namespace {

// Succeeds only if from_chars consumes the whole text, so "12" gives 12 while "12a", " 12", "+12"
// and an empty text fail. The range is that of T, and out is written only on success.
template <class T> HRESULT ParseWhole(std::string_view text, T& out) {
    T value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end)
        return E_FAIL;
    out = value;
    return S_OK;
}

QexUloAny Text(const QexUnicodeString& text) {
    QexUloAny any;
    any.SetString(text.str());
    return any;
}

} // namespace

QexPLMSDProperties::~QexPLMSDProperties() = default;

QexPLMSDProperties& QexPLMSDProperties::operator=(const QexPLMSDProperties& other) {
    if (this != &other)
        _block = other._block;
    return *this;
}

HRESULT QexPLMSDProperties::GetProperty(const QexUloKeyString& key, QexUloAny& out) const {
    return _block.GetValue(key, out);
}

// The flag is left unnamed because it has no effect. Only a single string or integer is converted;
// a list fails even if its elements are strings.
HRESULT QexPLMSDProperties::GetPropertyAsString(const QexUloKeyString& key, int,
                                                QexUnicodeString& out) const {
    QexUloAny value;
    if (FAILED(_block.GetValue(key, value)) || value.IsList())
        return E_FAIL;
    if (value.GetKind() == QexUloKind_String)
        return value.GetString(out);
    std::int64_t number = 0;
    if (value.GetKind() == QexUloKind_Integer && SUCCEEDED(value.GetLong(number))) {
        out = QexUnicodeString(std::to_string(number));
        return S_OK;
    }
    return E_FAIL;
}

// Reads through the 64-bit getter and then narrows, so 2147483648 succeeds there but fails here
// instead of wrapping to a negative number.
HRESULT QexPLMSDProperties::GetPropertyAsInt(const QexUloKeyString& key, int& out) const {
    std::int64_t wide = 0;
    if (FAILED(GetPropertyAsInt64(key, wide)) || wide < INT32_MIN || wide > INT32_MAX)
        return E_FAIL;
    out = static_cast<int>(wide);
    return S_OK;
}

HRESULT QexPLMSDProperties::GetPropertyAsInt64(const QexUloKeyString& key, std::int64_t& out) const {
    QexUloAny value;
    if (FAILED(_block.GetValue(key, value)) || value.IsList())
        return E_FAIL;
    if (value.GetKind() == QexUloKind_Integer)
        return value.GetLong(out);
    QexUnicodeString text;
    if (value.GetKind() != QexUloKind_String || FAILED(value.GetString(text)))
        return E_FAIL;
    // A stored string such as "42" is accepted as well as the integer 42.
    return ParseWhole(std::string_view(text), out);
}

HRESULT QexPLMSDProperties::SetProperty(const QexUloKeyString& key, const QexUloAny& value) {
    return _block.SetValue(key, value);
}

HRESULT QexPLMSDProperties::SetBlock(const QexUloKeyValueBlock& block) {
    _block = block;
    return S_OK;
}

HRESULT QexPLMSDProperties::GetUrl(QexUnicodeString& out) const {
    return GetPropertyAsString(sd_keys().Url, 0, out);
}

HRESULT QexPLMSDProperties::SetUrl(const QexUnicodeString& url) {
    return _block.SetValue(sd_keys().Url, Text(url));
}

// With Format "7" and Role "main" as its entries, a block gives "Format=7&Role=main". The text is
// built locally, so out stays untouched if a value has no text form.
HRESULT QexPLMSDProperties::MarshalSD(bool withUrl, QexString& out) const {
    if (!_block.KeyExists(sd_keys().Format))
        return E_FAIL;
    std::string text;
    // Entries of the block are numbered from 1, hence the inclusive upper bound.
    for (int i = 1; i <= _block.GetCount(); ++i) {
        QexUloKeyString key;
        QexUloAny value;
        unsigned int flags = 0;
        _block.GetEntry(i, key, value, flags);
        if (key == sd_keys().Url && !withUrl)
            continue;
        QexUnicodeString valueText;
        if (FAILED(value.GetText(valueText)))
            return E_FAIL;
        // Tests the text written so far, not the index, so a skipped URL in first place leaves no
        // leading "&".
        if (!text.empty())
            text += '&';
        text += QexSysURLEncode(key.GetText().str()) + "=" + QexSysURLEncode(valueText.str());
    }
    out = QexString(text);
    return S_OK;
}

// Identifier "abc", role "main" and format "7" give "abc_main.7"; without a role the name is
// "abc.7".
HRESULT QexPLMSDProperties::GetFCSFileName(const QexUnicodeString& physicalId, QexUnicodeString& out) const {
    if (physicalId.IsEmpty())
        return E_INVALIDARG;
    QexUnicodeString format, role;
    if (FAILED(GetPropertyAsString(sd_keys().Format, 0, format)) || format.IsEmpty())
        return E_FAIL;
    std::string name = physicalId.str();
    // A missing or unreadable role is not an error, unlike a missing format; it just drops the "_"
    // part.
    if (SUCCEEDED(GetPropertyAsString(sd_keys().Role, 1, role)) && !role.IsEmpty())
        name += "_" + role.str();
    out = QexUnicodeString(name + "." + format.str());
    return S_OK;
}

// The pointer hash is cut to 32 bits, so distinct objects can share a value; equality has to come
// from Cmp.
std::uint32_t QexPLMSDProperties::Hash() const {
    return static_cast<std::uint32_t>(std::hash<const void*>()(this));
}

// Two objects with equal blocks still compare as different. std::less gives a total order even for
// unrelated pointers, which the plain < operator does not guarantee.
int QexPLMSDProperties::Cmp(const QexPLMSDProperties* other) const {
    return std::less<const void*>()(this, other) ? -1 : (this == other ? 0 : 1);
}

QexUloKeyString QexPLMSDProperties::BuildFormat(int format) {
    return QexUloKeyString(std::to_string(format));
}

HRESULT QexPLMSDProperties::BuildSDBlock(const QexUloKeyString& format, const QexUnicodeString& role,
                                         const QexUnicodeString& persistencyName,
                                         const QexUnicodeString& lateType,
                                         const QexUnicodeString& persistencyType, const QexUloAny& watermark,
                                         const QexUloAny& synchro, int largeFile,
                                         QexUloKeyValueBlock& block) {
    if (format.GetText().IsEmpty())
        return E_INVALIDARG;
    const QexPLMStreamDescriptorKeys& keys = sd_keys();
    // Filled apart and moved out at the end, so the caller's block is replaced as a whole and
    // keeps nothing of its former content.
    QexUloKeyValueBlock built;
    built.SetValue(keys.Format, Text(format.GetText()));
    built.SetValue(keys.Role, Text(role));
    built.SetValue(keys.LateType, Text(lateType));
    built.SetValue(keys.PersistencyType, Text(persistencyType));
    built.SetValue(keys.PersistencyName, Text(persistencyName));
    if (!watermark.IsUnset())
        built.SetValue(keys.WatermarkStamp, watermark);
    if (!synchro.IsUnset())
        built.SetValue(keys.SynchroStamp, synchro);
    // Three states: -1 stores no key, 0 stores false, and 1 or any other number stores true.
    if (largeFile != -1) {
        QexUloAny statement;
        statement.SetBoolean(largeFile != 0);
        built.SetValue(keys.LargeFile, statement);
    }
    block = std::move(built);
    return S_OK;
}

HRESULT QexPLMSDProperties::BuildSDBlock(const QexUloKeyString& format, const QexUnicodeString& role,
                                         const QexUnicodeString& persistencyName,
                                         const QexUnicodeString& lateType,
                                         const QexUnicodeString& persistencyType, const QexUloAny& watermark,
                                         const QexUloAny& synchro, int largeFile, std::int64_t size,
                                         QexUloKeyValueBlock& block) {
    // Adds the size to what the other overload builds. A separate local keeps the caller's block
    // unchanged when that overload refuses the format.
    QexUloKeyValueBlock built;
    const HRESULT hr = BuildSDBlock(format, role, persistencyName, lateType, persistencyType, watermark,
                                    synchro, largeFile, built);
    if (FAILED(hr))
        return hr;
    QexUloAny sizeValue;
    sizeValue.SetInteger(size);
    built.SetValue(sd_keys().Size, sizeValue);
    block = std::move(built);
    return S_OK;
}

// Parsing directly as int makes "2147483648" fail as out of range.
HRESULT QexPLMSDProperties::ToInt(const QexUnicodeString& text, int& out) {
    return ParseWhole(std::string_view(text), out);
}
