/*
 * Turns typed values into big-endian bytes on a binary stream and back. Each typed write builds
 * its whole encoding in a string and hands it to Put, which makes a single stream write. Typed
 * reads all reach the stream through ReadExact, with ReadLength checking counts and ReadAnyAt
 * recursing into lists and maps. The two directions share the stream's position and the lasting
 * error flag, so one failed read stops later typed calls. Encode and ReadAnyAt mirror each other
 * field by field and have to be changed together.
 */
#include <qex/QexWUloBinaryStream.h>

#include <bit>
#include <climits>
#include <cstring>

#include <qex/QexBigEndian.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUloKindTraits.h>
#include <qex/QexUloMemoryBinaryStream.h>
#include <qex/QexUtf8.h>

namespace {

constexpr std::size_t kHeaderBytes = 12; // kind, element kind, list flag
// The smallest map item is an empty key, which is just its 4-byte length, followed by an any that
// carries only its 12-byte header: 16 bytes.
constexpr std::size_t kMapItemMinBytes = 4 + kHeaderBytes;

void PutU32(std::string& out, std::uint32_t v) {
    unsigned char bytes[4];
    QexBigEndian::Put32(v, bytes);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

// High word first, matching how ReadAnyAt joins the halves: 4294967298 goes out as the words 1 and
// 2.
void PutU64(std::string& out, std::uint64_t v) {
    PutU32(out, static_cast<std::uint32_t>(v >> 32));
    PutU32(out, static_cast<std::uint32_t>(v));
}

std::uint32_t GetU32(const unsigned char* b) {
    return QexBigEndian::Get32(b);
}

// The limit is INT_MAX because ReadLength takes the length as a signed 32-bit number and refuses
// negative ones. Nothing is appended when this gives false.
bool PutLengthPrefixed(std::string& out, std::string_view bytes) {
    if (bytes.size() > INT_MAX)
        return false;
    PutU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.append(bytes);
    return true;
}

} // namespace

// Takes the new stream without AddRef, while the constructor below adds a reference to a stream it
// is given; the destructor releases once in either case.
QexWUloBinaryStream::QexWUloBinaryStream() : _stream(new QexUloMemoryBinaryStream), _error(false) {}

// Starting in error for a null stream is what lets Put and ReadExact use _stream after testing
// _error alone.
QexWUloBinaryStream::QexWUloBinaryStream(QexIUloBinaryStream* stream) : _stream(stream), _error(!stream) {
    if (_stream)
        _stream->AddRef();
}

QexWUloBinaryStream::~QexWUloBinaryStream() {
    if (_stream)
        _stream->Release();
}

// --- raw operations -----------------------------------------------------------------------------

HRESULT QexWUloBinaryStream::Seek(int origin, std::int64_t offset) {
    // The raw operations neither test nor set _error, so they still reach the stream after a typed
    // read has failed, and they move the same position the typed calls use.
    return _stream ? _stream->Seek(origin, offset) : E_POINTER;
}

HRESULT QexWUloBinaryStream::Read(std::int64_t size, void* bytes, std::int64_t& read) {
    // Set first so that the caller gets a defined count even without a stream.
    read = 0;
    return _stream ? _stream->Read(size, bytes, read) : E_POINTER;
}

HRESULT QexWUloBinaryStream::Write(std::int64_t size, const void* bytes) {
    return _stream ? _stream->Write(size, bytes) : E_POINTER;
}

HRESULT QexWUloBinaryStream::GetCurrentPosition(std::int64_t& position) {
    return _stream ? _stream->GetCurrentPosition(position) : E_POINTER;
}

HRESULT QexWUloBinaryStream::Flush() {
    return _stream ? _stream->Flush() : E_POINTER;
}

HRESULT QexWUloBinaryStream::GetSize(std::int64_t& size) {
    return _stream ? _stream->GetSize(size) : E_POINTER;
}

// --- writing ------------------------------------------------------------------------------------

HRESULT QexWUloBinaryStream::Put(std::string_view bytes) {
    if (_error)
        return E_FAIL;
    const HRESULT hr = _stream->Write(static_cast<std::int64_t>(bytes.size()), bytes.data());
    if (FAILED(hr)) {
        // Only a failure of the stream itself sets the error state. A value refused during
        // encoding never gets here, so the stream stays usable for further writes.
        _error = true;
        return hr;
    }
    return S_OK;
}

HRESULT QexWUloBinaryStream::WriteInt(int value) {
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(value));
    return Put(out);
}

HRESULT QexWUloBinaryStream::WriteString(std::string_view utf8) {
    std::string out;
    if (!PutLengthPrefixed(out, utf8))
        return E_INVALIDARG;
    return Put(out);
}

HRESULT QexWUloBinaryStream::WriteBinary(const QexBinary& bytes) {
    std::string out;
    if (!PutLengthPrefixed(out,
                           std::string_view(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize())))
        return E_INVALIDARG;
    return Put(out);
}

// Appends the header and then the value, depth first. For example, an integer takes 12 + 8 = 20
// bytes, and a list of two integers 12 + 4 + 2 * 20 = 56. On failure out may hold part of the
// value, so the caller has to discard it.
HRESULT QexWUloBinaryStream::Encode(const QexUloAny& v, std::string& out, int depth) {
    if (depth > kMaxDepth)
        return E_FAIL;
    PutU32(out, v._kind);
    PutU32(out, v._elementKind);
    PutU32(out, v._list ? 1 : 0);
    // The list flag is tested before the kind, because a list may carry a kind that would
    // otherwise select one of the single-value cases below.
    if (v._list) {
        const int n = v.GetSize();
        PutU32(out, static_cast<std::uint32_t>(n));
        for (int i = 1; i <= n; ++i) {
            QexUloAny item;
            v.GetElement(i, item);
            if (HRESULT hr = Encode(item, out, depth + 1); FAILED(hr))
                return hr;
        }
        return S_OK;
    }
    switch (v._kind) {
    case QexUloKind_Integer:
    case QexUloKind_Time:
        PutU64(out, static_cast<std::uint64_t>(v._data.i));
        return S_OK;
    case QexUloKind_Double:
        PutU64(out, std::bit_cast<std::uint64_t>(v._data.d));
        return S_OK;
    case QexUloKind_Boolean:
        out.push_back(v._data.b ? 1 : 0);
        return S_OK;
    case QexUloKind_String:
    case QexUloKind_Binary:
        return PutLengthPrefixed(out, v.BytesView()) ? S_OK : E_INVALIDARG;
    // No length goes before the bytes: the reader takes exactly 16 for this kind.
    case QexUloKind_Uuid:
        out.append(v.BytesView());
        return S_OK;
    case QexUloKind_Reference: {
        // This kind covers both enumeration values and interface pointers; the store tells them
        // apart, and only the former have an encoding.
        if (v._store != QexUloAny::Store::Enum)
            return E_NOTIMPL;
        QexUloKeyString key;
        v.GetEnum(key);
        if (!PutLengthPrefixed(out, key.GetText()))
            return E_INVALIDARG;
        PutU32(out, static_cast<std::uint32_t>(v._aux));
        return S_OK;
    }
    case QexUloKind_Map: {
        const int n = v.GetMapItemCount();
        PutU32(out, static_cast<std::uint32_t>(n));
        // Items go out in index order and the reader inserts them in that same order.
        for (int i = 1; i <= n; ++i) {
            QexUloKeyString key;
            QexUloAny item;
            v.GetMapItemAt(i, key, item);
            if (!PutLengthPrefixed(out, key.GetText()))
                return E_INVALIDARG;
            if (HRESULT hr = Encode(item, out, depth + 1); FAILED(hr))
                return hr;
        }
        return S_OK;
    }
    default: // unset and invalid carry nothing
        return S_OK;
    }
}

HRESULT QexWUloBinaryStream::WriteAny(const QexUloAny& value) {
    if (_error)
        return E_FAIL;
    std::string out;
    if (HRESULT hr = Encode(value, out, 0); FAILED(hr))
        return hr;
    return Put(out);
}

// --- reading ------------------------------------------------------------------------------------

bool QexWUloBinaryStream::Fail() {
    _error = true;
    return false;
}

bool QexWUloBinaryStream::ReadExact(void* bytes, std::size_t size) {
    if (_error)
        return false;
    std::int64_t read = 0;
    const HRESULT hr = _stream->Read(static_cast<std::int64_t>(size), bytes, read);
    // Compared with S_OK rather than tested with FAILED, so another success code such as S_FALSE
    // also counts as a failed read, as does a short count.
    if (hr != S_OK || read != static_cast<std::int64_t>(size))
        return Fail();
    return true;
}

// A non-negative count of items of at least unit bytes each that the bytes left can hold.
bool QexWUloBinaryStream::ReadLength(std::size_t& length, std::size_t unit) {
    unsigned char b[4];
    if (!ReadExact(b, 4))
        return false;
    const auto n = static_cast<std::int32_t>(GetU32(b));
    std::int64_t size = 0, position = 0;
    // The count is widened to 64 bits before multiplying, so a 31-bit count times the small units
    // used here cannot overflow. With 100 bytes left and a unit of 12, a count of 8 passes (96
    // bytes) and 9 fails (108). This keeps a damaged count from causing a huge allocation or a
    // long loop.
    if (n < 0 || FAILED(_stream->GetSize(size)) || FAILED(_stream->GetCurrentPosition(position)) ||
        position > size || static_cast<std::uint64_t>(n) * unit > static_cast<std::uint64_t>(size - position))
        return Fail();
    length = static_cast<std::size_t>(n);
    return true;
}

bool QexWUloBinaryStream::ReadText(std::string& text) {
    std::size_t n = 0;
    if (!ReadLength(n, 1))
        return false;
    std::string s(n, '\0');
    // Text that was read in full but is not UTF-8 has already moved the position, so this too ends
    // in the lasting error state.
    if (!ReadExact(s.data(), n) || !QexIsValidUtf8(s))
        return Fail();
    text = std::move(s);
    return true;
}

HRESULT QexWUloBinaryStream::ReadInt(int& value) {
    unsigned char b[4];
    if (!ReadExact(b, 4))
        return E_FAIL;
    value = static_cast<std::int32_t>(GetU32(b));
    return S_OK;
}

HRESULT QexWUloBinaryStream::ReadString(QexUnicodeString& text, int) {
    std::string s;
    if (!ReadText(s))
        return E_FAIL;
    text = QexUnicodeString(std::move(s));
    return S_OK;
}

HRESULT QexWUloBinaryStream::ReadBinary(QexBinary& bytes) {
    std::size_t n = 0;
    if (!ReadLength(n, 1))
        return E_FAIL;
    std::vector<QexByte> b(n);
    if (!ReadExact(b.data(), n))
        return E_FAIL;
    bytes = QexBinary(std::move(b));
    return S_OK;
}

// Reads the header, then the value its kind calls for, into a local any that is moved to the
// output only at the end; a failure at any level leaves the output as it was. Plain false is
// returned where a helper has already set the error, and Fail where the check is made here.
bool QexWUloBinaryStream::ReadAnyAt(QexUloAny& value, int depth) {
    // The outermost value has depth 0, so values at depths 0 to 64 are accepted and depth 65 is
    // refused, the same limit as in Encode. It also bounds the recursion that input can cause.
    if (depth > kMaxDepth)
        return Fail();
    unsigned char h[kHeaderBytes];
    if (!ReadExact(h, kHeaderBytes))
        return false;
    const auto kind = static_cast<std::int32_t>(GetU32(h));
    const auto elementKind = static_cast<std::int32_t>(GetU32(h + 4));
    const std::uint32_t list = GetU32(h + 8);
    // Both kinds are checked as plain integers before they are cast to the enumeration. The
    // generic list kind requires the flag, while unset, invalid and binary must come without it.
    if (!QexUloIsValueKind(kind) || !QexUloIsKnownKind(elementKind) || list > 1 ||
        (kind == QexUloKind_List && list != 1) ||
        // A list of binaries is written as kind 8: a typed kind-2 list is never built.
        (list == 1 && (kind == QexUloKind_Unset || kind == QexUloKind_Invalid || kind == QexUloKind_Binary)))
        return Fail();
    const auto k = static_cast<QexUloKind>(kind);
    const auto e = static_cast<QexUloKind>(elementKind);

    QexUloAny v;
    if (list) {
        std::size_t n = 0;
        // Each element needs at least its own header, so 12 bytes is the unit for the count check.
        if (!ReadLength(n, kHeaderBytes))
            return false;
        v.Reset(k, e, QexUloAny::Store::List, true);
        for (std::size_t i = 0; i < n; ++i) {
            QexUloAny item;
            if (!ReadAnyAt(item, depth + 1))
                return false;
            if (FAILED(v.Append(item))) // a typed list holds single values of its kind only
                return Fail();
        }
        value = std::move(v);
        return true;
    }

    unsigned char b[16];
    switch (k) {
    case QexUloKind_Integer:
    case QexUloKind_Time:
    case QexUloKind_Double: {
        if (!ReadExact(b, 8))
            return false;
        // The first four bytes are the high half: words 1 and 2 give 4294967298. For a double the
        // 64 bits are reinterpreted, not converted, so its exact pattern is kept.
        const std::uint64_t bits = (std::uint64_t(GetU32(b)) << 32) | GetU32(b + 4);
        if (k == QexUloKind_Double)
            v.SetDouble(std::bit_cast<double>(bits));
        else if (k == QexUloKind_Time)
            v.SetTime(static_cast<std::int64_t>(bits));
        else
            v.SetInteger(static_cast<std::int64_t>(bits));
        break;
    }
    case QexUloKind_Boolean:
        // Bytes other than 0 and 1 are refused, so each boolean has just one accepted encoding.
        if (!ReadExact(b, 1) || b[0] > 1)
            return Fail();
        v.SetBoolean(b[0] == 1);
        break;
    case QexUloKind_String: {
        std::string s;
        if (!ReadText(s))
            return false;
        v.SetString(s);
        break;
    }
    case QexUloKind_Binary: {
        std::size_t n = 0;
        if (!ReadLength(n, 1))
            return false;
        std::string s(n, '\0');
        if (!ReadExact(s.data(), n))
            return false;
        v.SetBytes(QexUloKind_Binary, s.data(), s.size());
        break;
    }
    case QexUloKind_Uuid:
        if (!ReadExact(b, 16))
            return false;
        v.SetBytes(QexUloKind_Uuid, b, 16);
        break;
    case QexUloKind_Reference: {
        // Only enumeration values are ever written: interface pointers do not travel.
        std::string key;
        if (e != QexUloKind_Enum || !ReadText(key) || !ReadExact(b, 4))
            return Fail();
        v.SetEnum(QexUloKeyString(key), static_cast<std::int32_t>(GetU32(b)));
        break;
    }
    case QexUloKind_Map: {
        std::size_t n = 0;
        if (!ReadLength(n, kMapItemMinBytes))
            return false;
        v.Reset(k, QexUloKind_Unset, QexUloAny::Store::Map, false);
        for (std::size_t i = 0; i < n; ++i) {
            std::string key;
            QexUloAny item;
            if (!ReadText(key) || !ReadAnyAt(item, depth + 1))
                return false;
            const QexUloKeyString name(key);
            // A fresh lookup target keeps the item just read from being overwritten by the
            // duplicate check.
            QexUloAny present;
            if (SUCCEEDED(v.GetMapItem(name, present))) // a writer never repeats a key
                return Fail();
            v.SetMapItem(name, item);
        }
        break;
    }
    default:
        // Kinds without a payload end here with only their header read. The generic list kind
        // cannot, since the header check demands its list flag and lists have returned above.
        v.Reset(k, e, QexUloAny::Store::None, false);
        break;
    }
    // Done after the switch so that the element kind from the header stands, whatever the setters
    // or Reset stored. Lists returned earlier, having passed theirs to Reset.
    v._elementKind = static_cast<std::uint8_t>(e);
    value = std::move(v);
    return true;
}

HRESULT QexWUloBinaryStream::ReadAny(QexUloAny& value) {
    QexUloAny v;
    if (!ReadAnyAt(v, 0))
        return E_FAIL;
    value = std::move(v);
    return S_OK;
}
