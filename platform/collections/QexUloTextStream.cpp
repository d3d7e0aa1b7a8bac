#include <qex/QexUloTextStream.h>

#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include <qex/QexHexDigits.h>

namespace {

template <class T> std::string_view Digits(char (&buffer)[32], T value) {
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

std::string_view DoubleDigits(char (&buffer)[32], double value) {
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

void AppendJsonString(std::string& out, std::string_view utf8) {
    // The JSON library's escaping; bytes that are not UTF-8 become U+FFFD rather than bad JSON.
    out += nlohmann::ordered_json(std::string(utf8))
               .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AppendHexString(std::string& out, const QexBinary& bytes) {
    out.push_back('"');
    QexHexDigits::AppendBytes(out, bytes.GetData(), bytes.GetSize());
    out.push_back('"');
}

HRESULT AppendJson(std::string& out, const QexUloAny& v, int depth) {
    // The same bound as the binary stream: deeper values are not written.
    if (depth > 64)
        return E_FAIL;
    char buffer[32];
    if (v.IsList()) {
        out.push_back('[');
        for (int i = 1; i <= v.GetSize(); ++i) {
            QexUloAny item;
            v.GetElement(i, item);
            if (i > 1)
                out.push_back(',');
            if (HRESULT hr = AppendJson(out, item, depth + 1); FAILED(hr))
                return hr;
        }
        out.push_back(']');
        return S_OK;
    }
    switch (v.GetKind()) {
    case QexUloKind_Unset:
        out += "null";
        return S_OK;
    case QexUloKind_Integer: {
        std::int64_t i = 0;
        v.GetLong(i);
        out += Digits(buffer, i);
        return S_OK;
    }
    case QexUloKind_Time: {
        std::int64_t seconds = 0;
        v.GetTime(seconds);
        out += Digits(buffer, seconds);
        return S_OK;
    }
    case QexUloKind_Double: {
        double d = 0;
        v.GetDouble(d);
        if (!std::isfinite(d))
            return E_FAIL;
        out += DoubleDigits(buffer, d);
        return S_OK;
    }
    case QexUloKind_Boolean: {
        bool b = false;
        v.GetBoolean(b);
        out += b ? "true" : "false";
        return S_OK;
    }
    case QexUloKind_String: {
        QexUnicodeString s;
        v.GetString(s);
        AppendJsonString(out, s);
        return S_OK;
    }
    case QexUloKind_Binary:
    case QexUloKind_Uuid: {
        QexBinary b;
        v.GetBinary(b);
        AppendHexString(out, b);
        return S_OK;
    }
    case QexUloKind_Map: {
        out.push_back('{');
        for (int i = 1; i <= v.GetMapItemCount(); ++i) {
            QexUloKeyString key;
            QexUloAny item;
            v.GetMapItemAt(i, key, item);
            if (i > 1)
                out.push_back(',');
            AppendJsonString(out, key.GetText());
            out.push_back(':');
            if (HRESULT hr = AppendJson(out, item, depth + 1); FAILED(hr))
                return hr;
        }
        out.push_back('}');
        return S_OK;
    }
    default:
        return E_NOTIMPL;
    }
}

} // namespace

namespace {

// One spare buffer per thread, so that a stream made for each body starts with the room the last
// body needed rather than growing to it again. Large buffers are not kept.
constexpr std::size_t kLargestSpare = std::size_t(1) << 20;
// Streams that outlive the thread's spare (destroyed at exit after it) keep their buffer to themselves.
thread_local bool tSpareGone = false;
struct Spare {
    ~Spare() { tSpareGone = true; }
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
};
thread_local Spare tSpare;

} // namespace

void QexUloTextStream::StartMemoryOutput() {
    _size = 0;
    _open = true;
    _lost = false;
}

void QexUloTextStream::Close() {
    _open = false;
}

HRESULT QexUloTextStream::GetResult(QexUnicodeString& out) const {
    out = QexUnicodeString(std::string_view(_buffer.get(), _size));
    return _lost ? E_UNEXPECTED : S_OK;
}

void QexUloTextStream::RaiseIndentation(int n) {
    if (n > 0)
        _indentation += n;
}

void QexUloTextStream::LowerIndentation(int n) {
    if (n > 0)
        _indentation = n >= _indentation ? 0 : _indentation - n;
}

void QexUloTextStream::_grow(std::size_t n) {
    if (!_buffer && !tSpareGone && tSpare.buffer && tSpare.capacity >= n) {
        _buffer = std::move(tSpare.buffer);
        _capacity = tSpare.capacity;
        tSpare.capacity = 0;
        return;
    }
    // Doubling from a few kilobytes: a body grows to its size in a handful of copies.
    std::size_t capacity = _capacity < 4096 ? 4096 : _capacity * 2;
    while (capacity - _size < n)
        capacity *= 2;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    if (_size > 0)
        std::memcpy(buffer.get(), _buffer.get(), _size);
    _buffer = std::move(buffer);
    _capacity = capacity;
}

namespace {

// The bytes the XML-escape mode replaces: their entity's number (0 for none).
struct XmlSpecials {
    XmlSpecials() {
        number[static_cast<unsigned char>('&')] = 1;
        number[static_cast<unsigned char>('"')] = 2;
        number[static_cast<unsigned char>('<')] = 3;
        number[static_cast<unsigned char>('>')] = 4;
    }
    unsigned char number[256] = {};
};
const XmlSpecials kXmlSpecials;
constexpr std::string_view kEntities[] = {"", "&amp;", "&quot;", "&lt;", "&gt;"};

// The first byte from p that needs an entity, or end. Eight bytes at a time: a byte equal to c makes
// (w ^ c...) hold a zero byte, which the usual carry test finds.
[[gnu::always_inline]] inline const char* FindSpecial(const char* p, const char* const end) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const auto zero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (zero(w ^ (ones * '&')) | zero(w ^ (ones * '"')) | zero(w ^ (ones * '<')) | zero(w ^ (ones * '>')))
            break;
    }
    while (p != end && !kXmlSpecials.number[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

} // namespace

QexUloTextStream::~QexUloTextStream() {
    if (_buffer && !tSpareGone && _capacity <= kLargestSpare && _capacity > tSpare.capacity) {
        tSpare.buffer = std::move(_buffer);
        tSpare.capacity = _capacity;
    }
}

void QexUloTextStream::_writeEscaped(std::string_view text) {
    // Runs of bytes that need no entity are appended whole.
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = FindSpecial(run, end); p != end; p = FindSpecial(run, end)) {
        _append(run, static_cast<std::size_t>(p - run));
        const std::string_view entity = kEntities[kXmlSpecials.number[static_cast<unsigned char>(*p)]];
        _append(entity.data(), entity.size());
        run = p + 1;
    }
    _append(run, static_cast<std::size_t>(end - run));
}

QexUloTextStream& QexUloTextStream::WriteInteger(std::int64_t value) {
    char buffer[32];
    return Write(Digits(buffer, value));
}

QexUloTextStream& QexUloTextStream::WriteUnsigned(std::uint64_t value) {
    char buffer[32];
    return Write(Digits(buffer, value));
}

QexUloTextStream& QexUloTextStream::WriteDouble(double value) {
    char buffer[32];
    return Write(DoubleDigits(buffer, value));
}

HRESULT QexUloTextStream::WriteJson(const QexUloAny& value) {
    std::string json;
    if (HRESULT hr = AppendJson(json, value, 0); FAILED(hr))
        return hr;
    Write(json);
    return S_OK;
}
