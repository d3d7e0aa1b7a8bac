#pragma once
// The any-value: one value of a kind (QexUloKind), an element kind, a list flag and a size.
//
// - A scalar (integer, double, boolean, time, enumeration value, interface pointer, unset) and a
//   string or binary of at most 16 bytes live inline: building or copying one allocates nothing.
//   Longer texts, lists and maps hold a shared immutable payload, copied on the first change.
// - A typed list has the kind of its elements and the list flag (a list of strings is kind 4 with the
//   flag); a list of any-values is kind 8. A list of binaries is kind 8 with element kind 2, since the
//   size of a single binary is its byte count. The flag stays whatever the length: a list of one element
//   is still a list. Every index is 1-based.
// - An empty typed value is unset (kind 11) or an empty list whose element kind declares its type.
// - A reference (kind 12) holds one reference on its interface pointer, released when the value is
//   cleared or overwritten; copies share the object and count their reference.
//
// Typed getters answer S_OK with the value; S_QEX_EMPTY_VALUE (0x00040B40) and nothing read for an
// empty value of their type or of no declared type; E_FAIL for another kind (or a 32-bit getter out
// of range); E_INVALIDARG for an index below 1 or above the size.
//
// Any-values are values: a value is not shared between threads, but copies are independent.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <qex/IUnknown.h>
#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKind.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexUuid.h>

class QexUloKeyValueBlock;

class QexUloAny {
public:
    // An unset value (kind 11, element kind 11).
    QexUloAny() noexcept { _data.i = 0; }
    QexUloAny(const QexUloAny& other) noexcept;
    QexUloAny(QexUloAny&& other) noexcept;
    QexUloAny& operator=(const QexUloAny& other) noexcept;
    QexUloAny& operator=(QexUloAny&& other) noexcept;
    ~QexUloAny() { Release(); }

    // The default value of a kind: 0, 0.0, false, "", no byte, time 0, 16 zero bytes, the enumeration
    // value (empty key, 0) for kind 12 with element kind 20, a null pointer for another kind 12, an
    // empty map; with list set (always for kind 8), an empty list (of kind 8 for binaries). Kinds 17
    // and 20 give a date and an enumeration value, kind 21 and element kind 21 give binaries; an
    // unknown kind gives kind 15.
    static QexUloAny BuildDefaultValue(QexUloKind kind, QexUloKind elementKind = QexUloKind_Unset,
                                       bool list = false);
    // The empty value of a type: single, kind 11 with that element kind; multi, an empty kind-8 list.
    static QexUloAny BuildEmptyTarget(QexUloKind kind, bool multi);

    void Unset();
    bool IsUnset() const { return _kind == QexUloKind_Unset; }
    QexUloKind GetKind() const { return static_cast<QexUloKind>(_kind); }
    QexUloKind GetElementKind() const { return static_cast<QexUloKind>(_elementKind); }
    // The element kind, or the kind when the element kind is 11.
    QexUloKind GetEffectiveElementKind() const;
    bool IsList() const { return _list; }
    // Elements of a list; bytes of a single binary; 0 when unset or invalid; 1 for other values.
    int GetSize() const;

    // Scalar setters: each replaces the value.
    void SetInteger(std::int64_t value);
    void SetDouble(double value);
    void SetBoolean(bool value);
    void SetString(std::string_view utf8);
    void SetBinary(const QexBinary& bytes);
    void SetUuid(const QexUuid& uuid);
    // A date: kind 14, element kind 17.
    void SetTime(std::int64_t seconds);
    // An enumeration value: kind 12, element kind 20.
    void SetEnum(const QexUloKeyString& key, int index);
    // Kind 12 holding the pointer (null allowed); the value takes its own reference.
    void SetInterface(IUnknown* pointer);

    // Typed getters of the value at a 1-based index (the value itself, at 1, when it is not a list).
    HRESULT GetInteger(int& out, int index = 1) const;
    HRESULT GetLong(std::int64_t& out, int index = 1) const;
    HRESULT GetDouble(double& out, int index = 1) const;
    HRESULT GetBoolean(bool& out, int index = 1) const;
    HRESULT GetString(QexUnicodeString& out, int index = 1) const;
    // Kinds 2 and 16.
    HRESULT GetBinary(QexBinary& out, int index = 1) const;
    // Kind 16, or a binary of exactly 16 bytes.
    HRESULT GetUuid(QexUuid& out, int index = 1) const;
    HRESULT GetTime(std::int64_t& seconds, int index = 1) const;
    HRESULT GetEnum(int& index, int position = 1) const;
    HRESULT GetEnum(QexUloKeyString& key, int position = 1) const;
    // The pointer with one reference for the caller (null when the value holds none).
    HRESULT GetInterface(IUnknown** out, int index = 1) const;
    // Text of the value at an index: decimal, "%.17g", "TRUE"/"FALSE", the string, time seconds in
    // decimal, binaries in upper-case hexadecimal, an enumeration value's key.
    HRESULT GetText(QexUnicodeString& out, int index = 1) const;

    // Elements. A value that is not a list has itself as element 1.
    HRESULT GetElement(int index, QexUloAny& out) const;
    // Replaces element index of a list; a typed list takes only single values of its kind.
    HRESULT SetElement(int index, const QexUloAny& value);
    // Makes the value a list of count elements of the kind (8 for a list of any-values, and for
    // binaries) and element kind, keeping the elements of a list of the same kind; new elements are
    // default values of the kind, or for kind 8 empty values of the element kind.
    HRESULT Resize(int count, QexUloKind kind, QexUloKind elementKind);
    // Appends one element. An unset value becomes a typed list of the element's kind (a kind-8 list
    // for an element that is itself a list or holds no value, and for a binary with element kind 2);
    // an empty value of a declared type takes values of that type only. A typed list takes single
    // values of its kind and type; a kind-8 list takes any value. A single value is not a list: E_FAIL.
    HRESULT Append(const QexUloAny& element);
    HRESULT AppendInteger(std::int64_t value);
    HRESULT AppendDouble(double value);
    HRESULT AppendBoolean(bool value);
    HRESULT AppendString(std::string_view utf8);
    HRESULT AppendBinary(const QexBinary& bytes);
    HRESULT AppendTime(std::int64_t seconds);
    HRESULT AppendEnum(const QexUloKeyString& key, int index);

    // Map (kind 9). Setting an item on an unset value makes it a map; a replaced item keeps its place.
    HRESULT SetMapItem(const QexUloKeyString& key, const QexUloAny& value);
    // Items of a single map; 0 for any other value.
    int GetMapItemCount() const;
    HRESULT GetMapItem(const QexUloKeyString& key, QexUloAny& out) const;
    HRESULT GetMapItemAt(int position, QexUloKeyString& key, QexUloAny& out) const;
    HRESULT GetMapItemKind(const QexUloKeyString& key, QexUloKind& kind) const;
    // Replaces the block's content by the map's items, in order, with flags 0.
    HRESULT GetMapAsBlock(QexUloKeyValueBlock& out) const;

    // 0 when equal: same kind, list flag, element kind and value (lists element by element,
    // references by identity). Otherwise ordered by kind, then list flag, element kind and value.
    int Compare(const QexUloAny& other) const;
    friend bool operator==(const QexUloAny& a, const QexUloAny& b) { return a.Compare(b) == 0; }

private:
    struct Payload;
    struct BytesPayload;
    struct ListPayload;
    struct MapPayload;
    enum class Store : std::uint8_t { None, Int, Double, Bool, Enum, Pointer, Inline, Bytes, List, Map };
    static constexpr int kInlineBytes = 16;

    void Release() noexcept;
    void CopyFrom(const QexUloAny& other) noexcept;
    void Reset(QexUloKind kind, QexUloKind elementKind, Store store, bool list);
    void SetBytes(QexUloKind kind, const void* bytes, std::size_t size);
    std::string_view BytesView() const;
    const ListPayload* List() const;
    ListPayload& MutableList();
    const MapPayload* Map() const;
    MapPayload& MutableMap();
    int ListCount() const;
    // The element a getter reads, or null with the code to answer.
    const QexUloAny* Locate(int index, QexUloKind family, HRESULT& hr) const;
    // The type a value stands for, for declared-kind checks (time and date, binary and UUID, ...).
    static QexUloKind Family(QexUloKind kind, QexUloKind elementKind);
    struct Shape {
        QexUloKind kind, elementKind;
    };
    // The kind and element kind of a list of values of a kind.
    static Shape ListShape(QexUloKind kind, QexUloKind elementKind);
    bool AcceptsInList(const QexUloAny& element) const;
    // The binary stream encodes from, and decodes into, the storage itself.
    friend class QexWUloBinaryStream;

    std::uint8_t _kind = QexUloKind_Unset;
    std::uint8_t _elementKind = QexUloKind_Unset;
    Store _store = Store::None;
    bool _list = false;
    std::int32_t _aux = 0; // enumeration index, or byte count of inline bytes
    union {
        std::int64_t i; // integers and times
        double d;
        bool b;
        const QexUloKeyString::Entry* key;
        IUnknown* pointer;
        unsigned char bytes[kInlineBytes];
        Payload* payload;
    } _data;
};
