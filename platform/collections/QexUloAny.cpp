/*
 * Holds one value of a run-time kind. Numbers, booleans, times and short byte strings sit in the
 * value itself, while longer bytes, lists and maps sit in reference-counted payloads that copies
 * share. _store tells which member of _data is live and so what Release must give back; _kind,
 * _elementKind and _list tell what it means. The setters go through Reset, which releases the old
 * storage before the new is written. The typed getters go through Locate, which checks position
 * and type and chooses the result code. Changes to a list or map go through MutableList or
 * MutableMap, which unshare the payload first.
 */
#include <qex/QexUloAny.h>

#include <atomic>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <qex/QexHexDigits.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUloKindTraits.h>

// Shared payloads. A payload is immutable while shared: a change first takes a private copy. Copies
// of one value may live on several threads, so the count is atomic.
struct QexUloAny::Payload {
    // Starts at 1 for the value that creates the payload, so a new payload is stored in _data
    // without another increment.
    std::atomic<int> refs{1};
    // Virtual because Release deletes through the base pointer; it also makes that delete pick the
    // operator delete of BytesPayload.
    virtual ~Payload() = default;
    virtual Payload* Clone() const = 0;
};

// The bytes follow the payload in its own block: a long text costs one allocation, not two. The count
// is 32-bit (sizes are ints), so that it fills the room after the reference count.
struct QexUloAny::BytesPayload final : QexUloAny::Payload {
    // The size is checked before the allocation because the count is kept in 32 bits and would
    // otherwise be cut.
    static BytesPayload* Make(std::string_view b) {
        if (b.size() > UINT32_MAX)
            throw std::length_error("any-value bytes");
        // One block holds the header and then the bytes: 100 bytes of text take
        // sizeof(BytesPayload) + 100, with no terminating zero.
        void* block = ::operator new(sizeof(BytesPayload) + b.size());
        BytesPayload* p = new (block) BytesPayload(static_cast<std::uint32_t>(b.size()));
        if (!b.empty())
            std::memcpy(reinterpret_cast<char*>(block) + sizeof(BytesPayload), b.data(), b.size());
        return p;
    }
    // The block is larger than sizeof(BytesPayload), so it must go back through the unsized global
    // delete; a sized one would be told the wrong size.
    static void operator delete(void* block) { ::operator delete(block); }
    Payload* Clone() const override { return Make(Bytes()); }
    std::string_view Bytes() const {
        return std::string_view(reinterpret_cast<const char*>(this) + sizeof(BytesPayload), size);
    }
    std::uint32_t size;

private:
    explicit BytesPayload(std::uint32_t n) : size(n) {}
};

struct QexUloAny::ListPayload final : QexUloAny::Payload {
    Payload* Clone() const override { return new ListPayload(*this); }
    ListPayload() = default;
    // The base is built afresh, so the clone starts with a count of 1 instead of the original's.
    // The items are copied as values and go on sharing their own payloads, so only this level is
    // duplicated.
    ListPayload(const ListPayload& other) : Payload(), items(other.items) {}
    std::vector<QexUloAny> items;
};

struct QexUloAny::MapPayload final : QexUloAny::Payload {
    Payload* Clone() const override { return new MapPayload(*this); }
    MapPayload() = default;
    // As for lists, the clone gets its own count of 1 and a copy of the block.
    MapPayload(const MapPayload& other) : Payload(), block(other.block) {}
    QexUloKeyValueBlock block;
};

namespace {

// A number outside the known kinds becomes Invalid, so the builders handle one bad case only.
QexUloKind KnownOrInvalid(QexUloKind kind) {
    return QexUloIsKnownKind(kind) ? kind : QexUloKind_Invalid;
}

template <class T> int Order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A total order on doubles: NaN after every number and equal to itself.
int OrderDoubles(double a, double b) {
    // NaN is the one value that differs from itself. Plain < would make it equal to every number
    // and break the order: here NaN against 1.0 gives 1, and NaN against NaN gives 0.
    const bool na = a != a, nb = b != b;
    if (na || nb)
        return na == nb ? 0 : (na ? 1 : -1);
    return Order(a, b);
}

int OrderBytes(std::string_view a, std::string_view b) {
    // Bytes compare as unsigned values and a prefix sorts before the longer text; the result is
    // narrowed to -1, 0 or 1.
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string Hex(std::string_view bytes) {
    std::string out;
    QexHexDigits::AppendBytes(out, bytes);
    return out;
}

template <class T> std::string Decimal(T value) {
    // The longest 64-bit integer, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room.
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string DoubleText(double value) {
    // The C locale's "%.17g", whatever locale the process runs in.
    char buffer[64];
    // 17 significant digits are enough to read back the same double, at the cost of a longer text:
    // 0.1 becomes 0.10000000000000001.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, r.ptr);
}

} // namespace

// --- life cycle ---------------------------------------------------------------------------------

void QexUloAny::Release() noexcept {
    // The store decides, not the kind: a Reference may hold a key entry or an interface pointer,
    // and a String may be inline or in a payload.
    switch (_store) {
    case Store::Enum:
        QexUloKeyString::Drop(_data.key);
        break;
    case Store::Pointer:
        if (_data.pointer)
            _data.pointer->Release();
        break;
    case Store::Bytes:
    case Store::List:
    case Store::Map:
        // The value that takes the count from 1 to 0 deletes the payload. The acquire-release
        // order lets it see what the other holders did before they let go.
        if (_data.payload && _data.payload->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete _data.payload;
        break;
    default:
        break;
    }
    // With no store left, a second Release does nothing. The kind fields still describe the old
    // value, so a caller that keeps the object must set them, as Reset does.
    _store = Store::None;
    _data.i = 0;
}

// Overwrites the fields without releasing them, so the target must own nothing yet. The bits are
// copied first, then the switch takes one more reference for whatever they point to.
void QexUloAny::CopyFrom(const QexUloAny& other) noexcept {
    _kind = other._kind;
    _elementKind = other._elementKind;
    _store = other._store;
    _list = other._list;
    _aux = other._aux;
    _data = other._data;
    switch (_store) {
    case Store::Enum:
        QexUloKeyString::Hold(_data.key);
        break;
    case Store::Pointer:
        if (_data.pointer)
            _data.pointer->AddRef();
        break;
    case Store::Bytes:
    case Store::List:
    case Store::Map:
        // Relaxed is enough for the increment: other already holds a reference, so the payload
        // cannot go away meanwhile.
        if (_data.payload)
            _data.payload->refs.fetch_add(1, std::memory_order_relaxed);
        break;
    default:
        break;
    }
}

QexUloAny::QexUloAny(const QexUloAny& other) noexcept {
    CopyFrom(other);
}

QexUloAny::QexUloAny(QexUloAny&& other) noexcept
    : _kind(other._kind), _elementKind(other._elementKind), _store(other._store), _list(other._list),
      _aux(other._aux), _data(other._data) {
    // The storage now belongs to the new value. Without this line Unset would release it a second
    // time.
    other._store = Store::None;
    other.Unset();
}

QexUloAny& QexUloAny::operator=(const QexUloAny& other) noexcept {
    // Through a copy: other may live inside this value's own payload.
    if (this != &other)
        *this = QexUloAny(other);
    return *this;
}

QexUloAny& QexUloAny::operator=(QexUloAny&& other) noexcept {
    if (this != &other) {
        // The content is moved out before Release, because other may be an item inside the payload
        // that Release deletes.
        QexUloAny taken(std::move(other));
        Release();
        _kind = taken._kind;
        _elementKind = taken._elementKind;
        _store = taken._store;
        _list = taken._list;
        _aux = taken._aux;
        _data = taken._data;
        // The storage has passed to this value, so taken must not release it as well.
        taken._store = Store::None;
    }
    return *this;
}

// Ends the old value and fixes all type fields at once. Afterwards _data is zero, which for a List
// or Map store means an empty collection without a payload. Anything the caller still needs from
// the old value must be copied or held before this call.
void QexUloAny::Reset(QexUloKind kind, QexUloKind elementKind, Store store, bool list) {
    Release();
    _kind = static_cast<std::uint8_t>(kind);
    _elementKind = static_cast<std::uint8_t>(elementKind);
    _store = store;
    _list = list;
    _aux = 0;
    _data.i = 0;
}

// Also forgets a declared type, since the element kind becomes Unset too.
void QexUloAny::Unset() {
    Reset(QexUloKind_Unset, QexUloKind_Unset, Store::None, false);
}

// --- builders -----------------------------------------------------------------------------------

QexUloAny QexUloAny::BuildDefaultValue(QexUloKind kind, QexUloKind elementKind, bool list) {
    kind = KnownOrInvalid(kind);
    elementKind = KnownOrInvalid(elementKind);
    // Column is stored as Binary, both as an element kind here and as a kind below.
    if (elementKind == QexUloKind_Column)
        elementKind = QexUloKind_Binary;
    // Kinds that only declare a type are built as the kind that holds it.
    if (kind == QexUloKind_Date) {
        kind = QexUloKind_Time;
        elementKind = QexUloKind_Date;
    } else if (kind == QexUloKind_Enum) {
        kind = QexUloKind_Reference;
        elementKind = QexUloKind_Enum;
    } else if (kind == QexUloKind_Column) {
        kind = QexUloKind_Binary;
    }

    QexUloAny v;
    // Unset and Invalid ignore the list flag, while the kind List gives a list even without it.
    if (kind == QexUloKind_List || (list && kind != QexUloKind_Unset && kind != QexUloKind_Invalid)) {
        // An Integer list keeps the kind Integer with _list set, whereas a Binary list becomes
        // kind List with element kind Binary. The payload stays null until the first change.
        const QexUloAny::Shape shape = ListShape(kind, elementKind);
        v.Reset(shape.kind, shape.elementKind, Store::List, true);
        return v;
    }
    switch (kind) {
    case QexUloKind_Integer:
        v.SetInteger(0);
        break;
    case QexUloKind_Double:
        v.SetDouble(0.0);
        break;
    case QexUloKind_Binary:
        v.SetBinary(QexBinary());
        break;
    case QexUloKind_Boolean:
        v.SetBoolean(false);
        break;
    case QexUloKind_String:
        v.SetString({});
        break;
    case QexUloKind_Map:
        v.Reset(kind, QexUloKind_Unset, Store::Map, false);
        break;
    case QexUloKind_Reference:
        // An enumeration value needs the Enum store, which holds a key entry; other references
        // start as a null pointer.
        if (elementKind == QexUloKind_Enum)
            v.SetEnum(QexUloKeyString(), 0);
        else
            v.Reset(kind, elementKind, Store::Pointer, false);
        break;
    case QexUloKind_Time:
        v.SetTime(0);
        break;
    case QexUloKind_Uuid:
        v.SetUuid(QexUuid::Null());
        break;
    case QexUloKind_Unset:
        v.Reset(kind, elementKind, Store::None, false);
        break;
    default:
        // Returns before the element kind is written, so an invalid value declares no element
        // type.
        v.Reset(QexUloKind_Invalid, QexUloKind_Unset, Store::None, false);
        return v;
    }
    // Written last because the setters above store an element kind of their own, which would
    // replace the requested one.
    v._elementKind = static_cast<std::uint8_t>(elementKind);
    return v;
}

// The multiple form is an empty any-value list. The single form stays unset and keeps the declared
// type in its element kind, where Locate and Append look for it.
QexUloAny QexUloAny::BuildEmptyTarget(QexUloKind kind, bool multi) {
    QexUloAny v;
    if (multi)
        v.Reset(QexUloKind_List, KnownOrInvalid(kind), Store::List, true);
    else
        v._elementKind = static_cast<std::uint8_t>(KnownOrInvalid(kind));
    return v;
}

// --- shape --------------------------------------------------------------------------------------

QexUloKind QexUloAny::GetEffectiveElementKind() const {
    // A value without an element kind answers with its own kind: a list of integers gives Integer,
    // a list of binaries gives Binary.
    return static_cast<QexUloKind>(_elementKind == QexUloKind_Unset ? _kind : _elementKind);
}

int QexUloAny::ListCount() const {
    const ListPayload* list = List();
    return list ? static_cast<int>(list->items.size()) : 0;
}

int QexUloAny::GetSize() const {
    // Must come before the kind tests, because a typed list carries the kind of its elements. A
    // single binary of 5 bytes then has size 5, while a string of 5 bytes has size 1.
    if (_list)
        return ListCount();
    if (_kind == QexUloKind_Unset || _kind == QexUloKind_Invalid)
        return 0;
    if (_kind == QexUloKind_Binary) {
        const std::size_t n = BytesView().size();
        // A payload may hold up to UINT32_MAX bytes, more than an int can express, so the size
        // stops at INT_MAX.
        return n > INT_MAX ? INT_MAX : static_cast<int>(n);
    }
    return 1;
}

const QexUloAny::ListPayload* QexUloAny::List() const {
    // Null means either that this is no list or that the list has no payload yet; callers treat
    // the latter as empty.
    return _store == Store::List ? static_cast<const ListPayload*>(_data.payload) : nullptr;
}

// Gives a payload that this value alone holds, made on first use or cloned when shared. The caller
// must have checked that the store is List, as the cast does not. References to items taken
// earlier may point into the payload just left behind.
QexUloAny::ListPayload& QexUloAny::MutableList() {
    if (!_data.payload) {
        _data.payload = new ListPayload;
    } else if (_data.payload->refs.load(std::memory_order_acquire) != 1) {
        Payload* own = _data.payload->Clone();
        // The other holders may have let go since the count was read, so this decrement can be the
        // last one and must then delete.
        if (_data.payload->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete _data.payload;
        _data.payload = own;
    }
    return *static_cast<ListPayload*>(_data.payload);
}

const QexUloAny::MapPayload* QexUloAny::Map() const {
    return _store == Store::Map ? static_cast<const MapPayload*>(_data.payload) : nullptr;
}

// Follows the same steps as MutableList; the store must be Map.
QexUloAny::MapPayload& QexUloAny::MutableMap() {
    if (!_data.payload) {
        _data.payload = new MapPayload;
    } else if (_data.payload->refs.load(std::memory_order_acquire) != 1) {
        Payload* own = _data.payload->Clone();
        if (_data.payload->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete _data.payload;
        _data.payload = own;
    }
    return *static_cast<MapPayload*>(_data.payload);
}

// The view points into this object or its payload, so it ends when the value changes. Stores
// without bytes give an empty view.
std::string_view QexUloAny::BytesView() const {
    if (_store == Store::Inline)
        return std::string_view(reinterpret_cast<const char*>(_data.bytes), static_cast<std::size_t>(_aux));
    if (_store == Store::Bytes)
        return static_cast<const BytesPayload*>(_data.payload)->Bytes();
    return {};
}

// --- setters ------------------------------------------------------------------------------------

void QexUloAny::SetInteger(std::int64_t value) {
    Reset(QexUloKind_Integer, QexUloKind_Unset, Store::Int, false);
    _data.i = value;
}

void QexUloAny::SetDouble(double value) {
    Reset(QexUloKind_Double, QexUloKind_Unset, Store::Double, false);
    _data.d = value;
}

void QexUloAny::SetBoolean(bool value) {
    Reset(QexUloKind_Boolean, QexUloKind_Unset, Store::Bool, false);
    _data.b = value;
}

void QexUloAny::SetBytes(QexUloKind kind, const void* bytes, std::size_t size) {
    // The new storage is made before the old is released: the bytes may be this value's own.
    if (size <= kInlineBytes) {
        // Zero-filled so that the fixed-size copy below reads no undefined bytes; _aux keeps the
        // real length.
        unsigned char copy[kInlineBytes] = {};
        // An empty input may come with a null pointer, which memcpy does not allow even for zero
        // bytes.
        if (size)
            std::memcpy(copy, bytes, size);
        Reset(kind, QexUloKind_Unset, Store::Inline, false);
        std::memcpy(_data.bytes, copy, kInlineBytes);
        _aux = static_cast<std::int32_t>(size);
        return;
    }
    // Allocated before Reset, so an exception here leaves the old value untouched.
    Payload* payload = BytesPayload::Make(std::string_view(static_cast<const char*>(bytes), size));
    Reset(kind, QexUloKind_Unset, Store::Bytes, false);
    _data.payload = payload;
}

void QexUloAny::SetString(std::string_view utf8) {
    SetBytes(QexUloKind_String, utf8.data(), utf8.size());
}

void QexUloAny::SetBinary(const QexBinary& bytes) {
    SetBytes(QexUloKind_Binary, bytes.GetData(), bytes.GetSize());
}

void QexUloAny::SetUuid(const QexUuid& uuid) {
    // A uuid is kept as plain bytes, which is why GetBinary can read it too.
    SetBytes(QexUloKind_Uuid, uuid.GetBytes().data(), uuid.GetBytes().size());
}

void QexUloAny::SetTime(std::int64_t seconds) {
    Reset(QexUloKind_Time, QexUloKind_Date, Store::Int, false);
    _data.i = seconds;
}

void QexUloAny::SetEnum(const QexUloKeyString& key, int index) {
    Reset(QexUloKind_Reference, QexUloKind_Enum, Store::Enum, false);
    // Takes a hold of its own on the entry, which Release drops; the index travels beside it in
    // _aux.
    _data.key = QexUloKeyString::Hold(key._entry);
    _aux = index;
}

void QexUloAny::SetInterface(IUnknown* pointer) {
    // Counted before Reset: the pointer may be the one this value already holds, and releasing the
    // last reference first would destroy the object.
    if (pointer)
        pointer->AddRef();
    Reset(QexUloKind_Reference, QexUloKind_Unset, Store::Pointer, false);
    _data.pointer = pointer;
}

// --- getters ------------------------------------------------------------------------------------

QexUloKind QexUloAny::Family(QexUloKind kind, QexUloKind elementKind) {
    // Groups the kinds that one getter may read. Time and Date meet in Date, while Uuid, Column
    // and Binary meet in Binary. A Reference splits into enumeration values and interface pointers
    // by its element kind.
    switch (kind) {
    case QexUloKind_Time:
        return QexUloKind_Date;
    case QexUloKind_Uuid:
    case QexUloKind_Column:
        return QexUloKind_Binary;
    case QexUloKind_Reference:
        return elementKind == QexUloKind_Enum ? QexUloKind_Enum : QexUloKind_Reference;
    default:
        return kind;
    }
}

namespace {
// The family a getter reads when it takes any single value.
constexpr QexUloKind kAnyFamily = QexUloKind_Invalid;

HRESULT EmptyAnswer(QexUloKind declared, QexUloKind family) {
    // Reading something empty is no type error unless a different type was declared: an empty
    // Integer list gives S_QEX_EMPTY_VALUE to GetInteger and E_FAIL to GetString.
    return declared == QexUloKind_Unset || family == kAnyFamily || declared == family ? S_QEX_EMPTY_VALUE
                                                                                      : E_FAIL;
}
} // namespace

// Finds the single value at a position counted from 1 and checks its family. It returns null
// whenever hr is not S_OK, and the getters then leave their output unchanged.
const QexUloAny* QexUloAny::Locate(int index, QexUloKind family, HRESULT& hr) const {
    hr = E_INVALIDARG;
    if (index < 1)
        return nullptr;
    const QexUloAny* v = this;
    if (_list) {
        const ListPayload* list = List();
        const int n = list ? static_cast<int>(list->items.size()) : 0;
        // In an empty list any position from 1 on reports emptiness, not a bad index. The declared
        // type is the element kind for an any-value list and the kind itself for a typed one.
        if (n == 0) {
            const QexUloKind declared =
                _kind == QexUloKind_List
                    ? Family(static_cast<QexUloKind>(_elementKind), QexUloKind_Unset)
                    : Family(static_cast<QexUloKind>(_kind), static_cast<QexUloKind>(_elementKind));
            hr = EmptyAnswer(declared, family);
            return nullptr;
        }
        if (index > n)
            return nullptr;
        v = &list->items[static_cast<std::size_t>(index - 1)];
    } else if (_kind != QexUloKind_Unset && index != 1) {
        return nullptr;
    }
    // Reached by an unset list item and by an unset value itself, for which any position from 1 on
    // is accepted.
    if (v->_kind == QexUloKind_Unset) {
        hr = EmptyAnswer(Family(static_cast<QexUloKind>(v->_elementKind), QexUloKind_Unset), family);
        return nullptr;
    }
    hr = E_FAIL;
    // A list inside a list is not a single value, so even the any-family read refuses it.
    if (v->_list || v->_kind == QexUloKind_Invalid)
        return nullptr;
    if (family != kAnyFamily &&
        Family(static_cast<QexUloKind>(v->_kind), static_cast<QexUloKind>(v->_elementKind)) != family)
        return nullptr;
    hr = S_OK;
    return v;
}

HRESULT QexUloAny::GetLong(std::int64_t& out, int index) const {
    HRESULT hr;
    if (const QexUloAny* v = Locate(index, QexUloKind_Integer, hr))
        out = v->_data.i;
    return hr;
}

HRESULT QexUloAny::GetInteger(int& out, int index) const {
    HRESULT hr;
    const QexUloAny* v = Locate(index, QexUloKind_Integer, hr);
    if (!v)
        return hr;
    // 3000000000 is readable with GetLong but fails here, and out keeps its value instead of a cut
    // number.
    if (v->_data.i < INT_MIN || v->_data.i > INT_MAX)
        return E_FAIL;
    out = static_cast<int>(v->_data.i);
    return S_OK;
}

HRESULT QexUloAny::GetDouble(double& out, int index) const {
    HRESULT hr;
    if (const QexUloAny* v = Locate(index, QexUloKind_Double, hr))
        out = v->_data.d;
    return hr;
}

HRESULT QexUloAny::GetBoolean(bool& out, int index) const {
    HRESULT hr;
    if (const QexUloAny* v = Locate(index, QexUloKind_Boolean, hr))
        out = v->_data.b;
    return hr;
}

HRESULT QexUloAny::GetString(QexUnicodeString& out, int index) const {
    HRESULT hr;
    if (const QexUloAny* v = Locate(index, QexUloKind_String, hr))
        out = QexUnicodeString(v->BytesView());
    return hr;
}

HRESULT QexUloAny::GetBinary(QexBinary& out, int index) const {
    HRESULT hr;
    if (const QexUloAny* v = Locate(index, QexUloKind_Binary, hr)) {
        const std::string_view bytes = v->BytesView();
        out = QexBinary(bytes.data(), bytes.size());
    }
    return hr;
}

HRESULT QexUloAny::GetUuid(QexUuid& out, int index) const {
    HRESULT hr;
    // Asks for the Binary family, so a plain binary of exactly 16 bytes also reads as a uuid.
    const QexUloAny* v = Locate(index, QexUloKind_Binary, hr);
    if (!v)
        return hr;
    const std::string_view bytes = v->BytesView();
    if (bytes.size() != 16)
        return E_FAIL;
    out = QexUuid::FromBytes(bytes.data());
    return S_OK;
}

HRESULT QexUloAny::GetTime(std::int64_t& seconds, int index) const {
    HRESULT hr;
    if (const QexUloAny* v = Locate(index, QexUloKind_Date, hr))
        seconds = v->_data.i;
    return hr;
}

HRESULT QexUloAny::GetEnum(int& index, int position) const {
    HRESULT hr;
    if (const QexUloAny* v = Locate(position, QexUloKind_Enum, hr))
        index = v->_aux;
    return hr;
}

HRESULT QexUloAny::GetEnum(QexUloKeyString& key, int position) const {
    HRESULT hr;
    if (const QexUloAny* v = Locate(position, QexUloKind_Enum, hr))
        key = QexUloKeyString(v->_data.key);
    return hr;
}

HRESULT QexUloAny::GetInterface(IUnknown** out, int index) const {
    if (!out)
        return E_POINTER;
    HRESULT hr;
    const QexUloAny* v = Locate(index, QexUloKind_Reference, hr);
    if (!v)
        return hr;
    *out = v->_data.pointer;
    // The caller receives a reference of its own to release. A stored null pointer is a valid
    // answer: S_OK with *out null.
    if (*out)
        (*out)->AddRef();
    return S_OK;
}

HRESULT QexUloAny::GetText(QexUnicodeString& out, int index) const {
    HRESULT hr;
    // Takes any single value, so an empty one gives S_QEX_EMPTY_VALUE whatever type it declares.
    // Maps and interface pointers are found but have no text and end in E_FAIL.
    const QexUloAny* v = Locate(index, kAnyFamily, hr);
    if (!v)
        return hr;
    switch (v->_kind) {
    case QexUloKind_Integer:
    // A time is written as its stored number of seconds, not as a calendar date.
    case QexUloKind_Time:
        out = QexUnicodeString(Decimal(v->_data.i));
        return S_OK;
    case QexUloKind_Double:
        out = QexUnicodeString(DoubleText(v->_data.d));
        return S_OK;
    case QexUloKind_Boolean:
        out = QexUnicodeString(v->_data.b ? "TRUE" : "FALSE");
        return S_OK;
    case QexUloKind_String:
        out = QexUnicodeString(v->BytesView());
        return S_OK;
    case QexUloKind_Binary:
    case QexUloKind_Uuid:
        out = QexUnicodeString(Hex(v->BytesView()));
        return S_OK;
    case QexUloKind_Reference:
        // Only the Enum store has a key to show; _data.key must not be read for an interface
        // pointer.
        if (v->_store == Store::Enum) {
            out = QexUloKeyString(v->_data.key).GetText();
            return S_OK;
        }
        return E_FAIL;
    default:
        return E_FAIL;
    }
}

// --- elements -----------------------------------------------------------------------------------

HRESULT QexUloAny::GetElement(int index, QexUloAny& out) const {
    if (_list) {
        const ListPayload* list = List();
        if (!list || index < 1 || index > static_cast<int>(list->items.size()))
            return E_INVALIDARG;
        // out may be this very list: the assignment copies the item before it releases the old
        // content.
        out = list->items[static_cast<std::size_t>(index - 1)];
        return S_OK;
    }
    // A single value acts as a list of one, so position 1 gives the value itself.
    if (index != 1 || _kind == QexUloKind_Unset || _kind == QexUloKind_Invalid)
        return E_INVALIDARG;
    out = *this;
    return S_OK;
}

QexUloAny::Shape QexUloAny::ListShape(QexUloKind kind, QexUloKind elementKind) {
    // A single binary's size is its byte count, so a list of binaries cannot be a typed kind-2 list: it
    // is a list of any-values whose element kind declares binary.
    if (kind == QexUloKind_Binary)
        return {QexUloKind_List, QexUloKind_Binary};
    return {kind, elementKind};
}

bool QexUloAny::AcceptsInList(const QexUloAny& element) const {
    // An any-value list takes everything, nested lists and unset values included; its element kind
    // is not checked. A typed list refuses both.
    if (_kind == QexUloKind_List)
        return true;
    // Same type, not merely the same kind: a list of holders takes no enumeration value.
    return !element._list && element._kind == _kind &&
           Family(static_cast<QexUloKind>(element._kind), static_cast<QexUloKind>(element._elementKind)) ==
               Family(static_cast<QexUloKind>(_kind), static_cast<QexUloKind>(_elementKind));
}

HRESULT QexUloAny::SetElement(int index, const QexUloAny& value) {
    if (!_list)
        return E_FAIL;
    if (index < 1 || index > ListCount())
        return E_INVALIDARG;
    if (!AcceptsInList(value))
        return E_FAIL;
    // The value may be an item of this list, which the unsharing or the assignment below would
    // change under it.
    QexUloAny copy(value);
    MutableList().items[static_cast<std::size_t>(index - 1)] = std::move(copy);
    return S_OK;
}

HRESULT QexUloAny::Resize(int count, QexUloKind kind, QexUloKind elementKind) {
    if (count < 0 || !QexUloIsKnownKind(kind) || kind == QexUloKind_Unset || kind == QexUloKind_Invalid)
        return E_INVALIDARG;
    // An empty list of that kind gives the stored kind and element kind (binaries are a kind-8 list).
    QexUloAny shape = BuildDefaultValue(kind, elementKind, true);
    // New items of an any-value list are unset but declare its element kind; those of a typed list
    // hold the default, so growing an empty Integer list to 3 gives three zeros. This reads shape,
    // so it must come before the move below.
    const QexUloAny pad = kind == QexUloKind_List
                              ? BuildEmptyTarget(static_cast<QexUloKind>(shape._elementKind), false)
                              : BuildDefaultValue(kind, elementKind, false);
    // A list of the same stored kind keeps its items and takes over the element kind. Anything
    // else is replaced by the empty shape.
    if (_list && _kind == shape._kind)
        _elementKind = shape._elementKind;
    else
        *this = std::move(shape);
    // An unchanged count skips MutableList, which would otherwise clone a shared payload for
    // nothing.
    if (count != ListCount())
        MutableList().items.resize(static_cast<std::size_t>(count), pad);
    return S_OK;
}

HRESULT QexUloAny::Append(const QexUloAny& element) {
    QexUloAny copy(element); // element may be one of this list's own
    // The first element turns an unset value into a list and fixes its type: after an integer, a
    // string is refused with E_FAIL.
    if (_kind == QexUloKind_Unset) {
        // An empty value of a declared type takes only values of that type.
        const QexUloKind declared = Family(static_cast<QexUloKind>(_elementKind), QexUloKind_Unset);
        // A declared List sets no limit on the first element, just like no declaration.
        if (declared != QexUloKind_Unset && declared != QexUloKind_List &&
            (copy._list || Family(static_cast<QexUloKind>(copy._kind),
                                  static_cast<QexUloKind>(copy._elementKind)) != declared))
            return E_FAIL;
        if (copy._list || copy._kind == QexUloKind_Unset || copy._kind == QexUloKind_Invalid) {
            // A nested list or an unset element cannot name a typed list, so the result is an
            // any-value list.
            Reset(QexUloKind_List, QexUloKind_Unset, Store::List, true);
        } else {
            const Shape shape =
                ListShape(static_cast<QexUloKind>(copy._kind), static_cast<QexUloKind>(copy._elementKind));
            Reset(shape.kind, shape.elementKind, Store::List, true);
        }
    } else if (!_list || !AcceptsInList(copy)) {
        // A single value that is already set does not turn into a list.
        return E_FAIL;
    }
    std::vector<QexUloAny>& items = MutableList().items;
    // Lists built element by element mostly hold a few: room for two spares the first regrowth.
    if (items.capacity() == 0)
        items.reserve(2);
    items.push_back(std::move(copy));
    return S_OK;
}

// This and the typed appenders below wrap the argument in a value and leave the type check to
// Append, so they fail on a list of another type.
HRESULT QexUloAny::AppendInteger(std::int64_t value) {
    QexUloAny v;
    v.SetInteger(value);
    return Append(v);
}

HRESULT QexUloAny::AppendDouble(double value) {
    QexUloAny v;
    v.SetDouble(value);
    return Append(v);
}

HRESULT QexUloAny::AppendBoolean(bool value) {
    QexUloAny v;
    v.SetBoolean(value);
    return Append(v);
}

HRESULT QexUloAny::AppendString(std::string_view utf8) {
    QexUloAny v;
    v.SetString(utf8);
    return Append(v);
}

HRESULT QexUloAny::AppendBinary(const QexBinary& bytes) {
    QexUloAny v;
    v.SetBinary(bytes);
    return Append(v);
}

HRESULT QexUloAny::AppendTime(std::int64_t seconds) {
    QexUloAny v;
    v.SetTime(seconds);
    return Append(v);
}

HRESULT QexUloAny::AppendEnum(const QexUloKeyString& key, int index) {
    QexUloAny v;
    v.SetEnum(key, index);
    return Append(v);
}

// --- maps ---------------------------------------------------------------------------------------

HRESULT QexUloAny::SetMapItem(const QexUloKeyString& key, const QexUloAny& value) {
    QexUloAny copy(value); // value may be an item of this map
    // An unset value becomes a map on its first item, whatever type it declared; other non-maps
    // and lists are refused.
    if (_kind == QexUloKind_Unset)
        Reset(QexUloKind_Map, QexUloKind_Unset, Store::Map, false);
    else if (_kind != QexUloKind_Map || _list)
        return E_FAIL;
    return MutableMap().block.SetValue(key, copy);
}

int QexUloAny::GetMapItemCount() const {
    // Zero also answers for lists and for values that are no map.
    const MapPayload* map = _list ? nullptr : Map();
    return map ? map->block.GetCount() : 0;
}

HRESULT QexUloAny::GetMapItem(const QexUloKeyString& key, QexUloAny& out) const {
    if (_kind != QexUloKind_Map || _list)
        return E_FAIL;
    const MapPayload* map = Map();
    // A map without a payload has no items, so a lookup by key fails just as it does on a value of
    // another kind.
    return map ? map->block.GetValue(key, out) : E_FAIL;
}

HRESULT QexUloAny::GetMapItemAt(int position, QexUloKeyString& key, QexUloAny& out) const {
    if (_kind != QexUloKind_Map || _list)
        return E_FAIL;
    const MapPayload* map = Map();
    // Without a payload every position is out of range, which gives E_INVALIDARG and not the
    // E_FAIL of a wrong kind.
    if (!map)
        return E_INVALIDARG;
    // GetEntry also reports flags, which are dropped here.
    unsigned int flags = 0;
    return map->block.GetEntry(position, key, out, flags);
}

HRESULT QexUloAny::GetMapItemKind(const QexUloKeyString& key, QexUloKind& kind) const {
    QexUloAny item;
    const HRESULT hr = GetMapItem(key, item);
    if (SUCCEEDED(hr))
        kind = item.GetKind();
    return hr;
}

HRESULT QexUloAny::GetMapAsBlock(QexUloKeyValueBlock& out) const {
    if (_kind != QexUloKind_Map || _list)
        return E_FAIL;
    const MapPayload* map = Map();
    // out is replaced, not merged; an empty map gives an empty block.
    out = map ? map->block : QexUloKeyValueBlock();
    return S_OK;
}

// --- comparison ---------------------------------------------------------------------------------

int QexUloAny::Compare(const QexUloAny& other) const {
    // Type comes before content, so after these three tests both sides have the same kind, list
    // flag and element kind. Two lists with equal items but different element kinds are therefore
    // unequal.
    if (int c = Order(_kind, other._kind))
        return c;
    if (int c = Order(_list, other._list))
        return c;
    if (int c = Order(_elementKind, other._elementKind))
        return c;
    if (_list) {
        const ListPayload* a = List();
        const ListPayload* b = other.List();
        // Copies that share a payload are equal without a walk, and so are two lists that have
        // none.
        if (a == b)
            return 0;
        // A missing payload counts as zero items, so it equals a payload whose items were all
        // removed.
        const std::size_t na = a ? a->items.size() : 0, nb = b ? b->items.size() : 0;
        for (std::size_t i = 0; i < na && i < nb; ++i)
            if (int c = a->items[i].Compare(b->items[i]))
                return c;
        // Reached when one list is a prefix of the other: [1, 2] sorts before [1, 2, 0], while [2]
        // sorts after [1, 9] at the first item.
        return Order(na, nb);
    }
    switch (_store) {
    case Store::Int:
        return Order(_data.i, other._data.i);
    case Store::Double:
        return OrderDoubles(_data.d, other._data.d);
    case Store::Bool:
        return Order(_data.b, other._data.b);
    case Store::Enum:
        if (int c = QexUloKeyString(_data.key).SortCompare(QexUloKeyString(other._data.key)))
            return c;
        return Order(_aux, other._aux);
    case Store::Pointer:
        // Orders by address: equality means the same object, and the order has no meaning outside
        // this process.
        return Order(reinterpret_cast<std::uintptr_t>(_data.pointer),
                     reinterpret_cast<std::uintptr_t>(other._data.pointer));
    case Store::Inline:
    // Short and long bytes share one path, because two values of the same kind may differ in store
    // by length alone.
    case Store::Bytes:
        return OrderBytes(BytesView(), other.BytesView());
    case Store::Map: {
        // Entries are compared pairwise by position, key before value; if all shared positions
        // match, the map with fewer items comes first.
        const int na = GetMapItemCount(), nb = other.GetMapItemCount();
        for (int i = 1; i <= na && i <= nb; ++i) {
            QexUloKeyString ka, kb;
            QexUloAny va, vb;
            GetMapItemAt(i, ka, va);
            other.GetMapItemAt(i, kb, vb);
            if (int c = ka.SortCompare(kb))
                return c;
            if (int c = va.Compare(vb))
                return c;
        }
        return Order(na, nb);
    }
    default:
        // Values without a store carry nothing beyond the type fields, which are already known to
        // be equal.
        return 0;
    }
}
