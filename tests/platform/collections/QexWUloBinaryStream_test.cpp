/*
 * Pins down the byte format of QexWUloBinaryStream and how it behaves on bad input. Tests write
 * values into a memory stream, copy the bytes out with Written, and either compare them as hex or
 * feed them to a Reader for decoding. Malformed and truncated records are written as hex or cut
 * from good ones, then passed to ReadField, which also tells whether the output was touched. A
 * failed read leaves the stream in a lasting error state, so such cases need a fresh Reader each,
 * while a refused write does not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "AnyValueBuilders.h"
#include <qex/QexBaseUnknown_var.h>
#include <qex/QexUloMemoryBinaryStream.h>
#include <qex/QexWUloBinaryStream.h>

// The largest allocation this thread asked for (kept by the replacement of operator new in this folder).
extern thread_local std::size_t gLargestAllocation;

namespace {

using namespace anyvalues;

// Spaces are dropped first, so a case can group its digits by field: "00000002 C3A9" gives six
// bytes. Digits are then taken in pairs; the bound i + 1 < size means an odd last digit is
// ignored, and std::stoi throws on a pair that does not begin with a hex digit.
std::string FromHex(std::string_view hex) {
    std::string out;
    std::string digits;
    for (char c : hex)
        if (c != ' ')
            digits.push_back(c);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char d[] = "0123456789ABCDEF";
    std::string out;
    // The loop variable is unsigned so that bytes from 0x80 up give a valid index: 0xC3 becomes
    // d[12] and d[3], "C3". With a signed char the shift would give a negative index.
    for (unsigned char c : bytes) {
        out.push_back(d[c >> 4]);
        out.push_back(d[c & 15]);
    }
    return out;
}

std::string Written(QexWUloBinaryStream& w) {
    // The cast is unchecked, so the writer must sit on a QexUloMemoryBinaryStream, as the
    // default-constructed ones in these tests do. The bytes are copied, so the result stays valid
    // after the writer is gone.
    auto* m = static_cast<QexUloMemoryBinaryStream*>(w.GetStream());
    return std::string(reinterpret_cast<const char*>(m->GetData().data()), m->GetData().size());
}

// A reader over a copy of the bytes.
struct Reader {
    explicit Reader(const std::string& bytes) {
        auto* m = new QexUloMemoryBinaryStream(bytes.data(), bytes.size());
        // hold takes over the reference that came with new, and the QexWUloBinaryStream adds its
        // own. Members are destroyed in reverse order, so the stream lets go first and hold gives
        // back the last reference.
        hold.Attach(m);
        stream = std::make_unique<QexWUloBinaryStream>(m);
    }
    QexBaseUnknown_var hold;
    std::unique_ptr<QexWUloBinaryStream> stream;
};

// Wraps an unset value in depth lists of one item each: Nest(0) is the unset value itself, Nest(2)
// a list holding a list holding it. The depth tests use it on both sides of kMaxDepth.
QexUloAny Nest(int depth) {
    QexUloAny v;
    for (int i = 0; i < depth; ++i) {
        QexUloAny outer = QexUloAny::BuildDefaultValue(QexUloKind_List);
        outer.Append(v);
        v = outer;
    }
    return v;
}
QexUloAny Map(std::vector<std::pair<const char*, QexUloAny>> items) {
    // Starting from a default map rather than an unset value makes Map({}) a real, empty map,
    // which the round trip needs.
    QexUloAny m = QexUloAny::BuildDefaultValue(QexUloKind_Map);
    for (auto& [k, v] : items)
        m.SetMapItem(QexUloKeyString(k), v);
    return m;
}

// Adds nothing to the base; it exists so that a test can read its reference count while values
// hold it.
struct Counted : QexBaseUnknown {};

// An any value starts with three 32-bit integers: kind, element kind and list flag. The content
// follows: strings and binaries carry their length in bytes (the two bytes of "é" give 2), lists
// and maps an item count. For the map {"k": unset} that is the header 9, 11, 0, then count 1, key
// length 1, 6B, and the full header of the unset value.
TEST(QexWUloBinaryStream, EncodesFieldsBigEndian) {
    struct Case {
        const char* name;
        std::function<HRESULT(QexWUloBinaryStream&)> write;
        const char* hex;
    };
    QexUloAny strings;
    // Appending to an unset value turns it into a typed list. It is written with the kind of its
    // items (4) and list flag 1, and each item still repeats its own header.
    strings.AppendString("a");
    const Case cases[] = {
        {"int", [](auto& w) { return w.WriteInt(1); }, "00000001"},
        {"negative int", [](auto& w) { return w.WriteInt(-2); }, "FFFFFFFE"},
        {"string", [](auto& w) { return w.WriteString("é"); }, "00000002 C3A9"},
        {"binary", [](auto& w) { return w.WriteBinary(QexBinary("\x01\x02", 2)); }, "00000002 0102"},
        {"integer", [](auto& w) { return w.WriteAny(Int(5)); },
         "00000000 0000000B 00000000 0000000000000005"},
        {"double", [](auto& w) { return w.WriteAny(Dbl(1.0)); },
         "00000001 0000000B 00000000 3FF0000000000000"},
        {"boolean", [](auto& w) { return w.WriteAny(Bool(true)); }, "00000003 0000000B 00000000 01"},
        {"date", [](auto& w) { return w.WriteAny(Time(-1)); }, "0000000E 00000011 00000000 FFFFFFFFFFFFFFFF"},
        {"enumeration", [](auto& w) { return w.WriteAny(Enum("A", 2)); },
         "0000000C 00000014 00000000 00000001 41 00000002"},
        {"unset", [](auto& w) { return w.WriteAny(QexUloAny()); }, "0000000B 0000000B 00000000"},
        {"typed list", [&](auto& w) { return w.WriteAny(strings); },
         "00000004 0000000B 00000001 00000001 00000004 0000000B 00000000 00000001 61"},
        {"map",
         [](auto& w) {
             return w.WriteAny(Map({{"k", QexUloAny()}}));
         },
         "00000009 0000000B 00000000 00000001 00000001 6B 0000000B 0000000B 00000000"},
    };
    for (const Case& c : cases) {
        QexWUloBinaryStream w;
        ASSERT_EQ(c.write(w), S_OK) << c.name;
        // The expected text goes through FromHex and ToHex to lose its spaces, so both sides have
        // the same form and a mismatch prints as readable hex.
        EXPECT_EQ(ToHex(Written(w)), ToHex(FromHex(c.hex))) << c.name;
    }
}

// All values go into one stream and are read back from one Reader, so a read that takes a byte too
// many or too few also spoils the values after it, not just its own.
TEST(QexWUloBinaryStream, AnyValuesRoundTripInOrder) {
    QexUuid::Bytes u;
    u.fill(0xA5);
    QexUloAny uuid;
    uuid.SetUuid(QexUuid(u));
    QexUloAny strings, dates, binaries;
    strings.AppendString("only one");
    dates.AppendTime(1);
    dates.AppendTime(2);
    binaries.AppendBinary(QexBinary("\x01\x02", 2));
    binaries.AppendBinary(QexBinary());
    // A list declared with String as element kind but holding other kinds: the declared element
    // kind has to survive although no item matches it.
    QexUloAny mixed = QexUloAny::BuildDefaultValue(QexUloKind_List, QexUloKind_String);
    mixed.Append(Int(1));
    mixed.Append(QexUloAny());
    mixed.Append(strings);
    QexUloAny maps;
    maps.Append(Map({{"val", Dbl(2.5)}, {"str", Str("2.50")}}));
    maps.Append(Map({}));

    // The list favours edges: the smallest 64-bit integer, empty texts and binaries, a time before
    // 1970, empty lists and the deepest nesting that is accepted. The NaN entry also relies on
    // Compare returning 0 for two NaNs, which == on doubles would not.
    const std::vector<QexUloAny> values = {
        Int(std::numeric_limits<std::int64_t>::min()),
        Dbl(0.1),
        Dbl(std::numeric_limits<double>::quiet_NaN()),
        Bool(false),
        Str(""),
        Str("a text well past the sixteen inline bytes, with é€😀"),
        Bin(""),
        Bin(std::string(300, '\xFF')),
        uuid,
        Time(-1),
        QexUloAny::BuildDefaultValue(QexUloKind_Time),
        Enum("", 0),
        Enum("Open", -3),
        QexUloAny(),
        QexUloAny::BuildEmptyTarget(QexUloKind_Date, false),
        QexUloAny::BuildEmptyTarget(QexUloKind_Enum, true),
        QexUloAny::BuildDefaultValue(QexUloKind_Reference, QexUloKind_Unset, true),
        QexUloAny::BuildDefaultValue(static_cast<QexUloKind>(99)),
        strings,
        dates,
        binaries,
        mixed,
        Map({{"nested", Map({{"list", strings}})}, {"n", Int(7)}}),
        maps,
        Nest(QexWUloBinaryStream::kMaxDepth),
    };
    QexWUloBinaryStream w;
    for (const QexUloAny& v : values)
        ASSERT_EQ(w.WriteAny(v), S_OK);
    Reader r(Written(w));
    for (const QexUloAny& v : values) {
        QexUloAny back;
        ASSERT_EQ(r.stream->ReadAny(back), S_OK);
        // Kind, element kind and list flag are checked separately as well, so that a change in one
        // of them shows up whatever Compare takes into account.
        EXPECT_EQ(back.Compare(v), 0) << v.GetKind();
        EXPECT_EQ(back.GetKind(), v.GetKind());
        EXPECT_EQ(back.GetElementKind(), v.GetElementKind());
        EXPECT_EQ(back.IsList(), v.IsList());
    }
    int extra = 0;
    EXPECT_EQ(r.stream->ReadInt(extra), E_FAIL); // nothing follows
}

TEST(QexWUloBinaryStream, PlainFieldsRoundTrip) {
    QexWUloBinaryStream w;
    ASSERT_EQ(w.WriteInt(std::numeric_limits<int>::min()), S_OK);
    ASSERT_EQ(w.WriteString(""), S_OK);
    ASSERT_EQ(w.WriteString("Security.Context"), S_OK);
    // The length is passed explicitly because the data starts with a zero byte, at which a C
    // string would already end.
    ASSERT_EQ(w.WriteBinary(QexBinary("\0\1\2", 3)), S_OK);
    Reader r(Written(w));
    int i = 0;
    // a starts as "x" so that reading the empty string proves the output is really overwritten.
    QexUnicodeString a("x"), b;
    QexBinary bin;
    ASSERT_EQ(r.stream->ReadInt(i), S_OK);
    ASSERT_EQ(r.stream->ReadString(a), S_OK);
    ASSERT_EQ(r.stream->ReadString(b, 0), S_OK);
    ASSERT_EQ(r.stream->ReadBinary(bin), S_OK);
    EXPECT_EQ(i, std::numeric_limits<int>::min());
    EXPECT_EQ(a, "");
    EXPECT_EQ(b, "Security.Context");
    EXPECT_EQ(bin, QexBinary("\0\1\2", 3));
    EXPECT_FALSE(r.stream->HasError());
}

// Names the read call a case goes through, so that one table can mix all four.
enum class Field { Int, String, Binary, Any };

// Reads one field; true when the output was left as it was.
bool ReadField(QexWUloBinaryStream& s, Field f, HRESULT& hr) {
    // Each output starts with a sentinel, and finding it unchanged afterwards means the read left
    // it alone. This works only while the input does not itself decode to the sentinel, which
    // holds for the failing cases that use the result.
    switch (f) {
    case Field::Int: {
        int v = 1234;
        hr = s.ReadInt(v);
        return v == 1234;
    }
    case Field::String: {
        QexUnicodeString v("kept");
        hr = s.ReadString(v);
        return v == "kept";
    }
    case Field::Binary: {
        QexBinary v("kept", 4);
        hr = s.ReadBinary(v);
        return v == QexBinary("kept", 4);
    }
    case Field::Any: {
        QexUloAny v = Str("kept");
        hr = s.ReadAny(v);
        return v == Str("kept");
    }
    }
    // Reached only by a value outside the enum, since each case above returns.
    return false;
}

TEST(QexWUloBinaryStream, MalformedInputIsRefusedAndTheErrorLasts) {
    struct Case {
        const char* name;
        Field field;
        std::string bytes;
    };
    // Builds kMaxDepth + 1 list headers, each announcing one item, around an unset value. That is
    // one level more than Nest(kMaxDepth), which the round trip accepts, so only the depth can be
    // the reason for the refusal.
    std::string deep;
    for (int i = 0; i <= QexWUloBinaryStream::kMaxDepth; ++i)
        deep += FromHex("00000008 0000000B 00000001 00000001");
    deep += FromHex("0000000B 0000000B 00000000");
    // Most cases break a single rule. C0 AF is a two-byte form of "/", which UTF-8 allows only as
    // one byte; ED A0 80 encodes the surrogate U+D800; E2 opens a three-byte sequence that never
    // ends. Lengths and counts are signed, so FFFFFFFF and 80000000 are negative. Kind 0C is an
    // enumeration with element kind 14 but an interface pointer with 0B, and only the former can
    // be read.
    const Case cases[] = {
        {"short int", Field::Int, FromHex("000000")},
        {"short string", Field::String, FromHex("00000005 6162")},
        {"negative length", Field::String, FromHex("FFFFFFFF")},
        {"length past the end", Field::String, FromHex("7FFFFFFF 61626364")},
        {"overlong UTF-8", Field::String, FromHex("00000002 C0AF")},
        {"surrogate", Field::String, FromHex("00000003 EDA080")},
        {"cut UTF-8", Field::String, FromHex("00000001 E2")},
        {"binary past the end", Field::Binary, FromHex("7FFFFFFF 00")},
        {"short header", Field::Any, FromHex("00000000 0000000B")},
        {"unknown kind", Field::Any, FromHex("00000005 0000000B 00000000")},
        {"unknown element kind", Field::Any, FromHex("0000000B 00000063 00000000")},
        {"list flag 2", Field::Any, FromHex("00000000 0000000B 00000002")},
        {"kind 8 without list flag", Field::Any, FromHex("00000008 0000000B 00000000")},
        {"unset list", Field::Any, FromHex("0000000B 0000000B 00000001 00000000")},
        {"typed list of binaries", Field::Any, FromHex("00000002 0000000B 00000001 00000000")},
        {"boolean byte 2", Field::Any, FromHex("00000003 0000000B 00000000 02")},
        {"interface pointer", Field::Any, FromHex("0000000C 0000000B 00000000")},
        {"short integer", Field::Any, FromHex("00000000 0000000B 00000000 000000")},
        {"list count past the end", Field::Any, FromHex("00000008 0000000B 00000001 7FFFFFFF")},
        {"negative list count", Field::Any, FromHex("00000008 0000000B 00000001 80000000")},
        {"typed list of another kind", Field::Any,
         FromHex("00000000 0000000B 00000001 00000001 00000004 0000000B 00000000 00000000")},
        {"typed list holding a list", Field::Any,
         FromHex("00000000 0000000B 00000001 00000001 00000000 0000000B 00000001 00000000")},
        {"map count past the end", Field::Any, FromHex("00000009 0000000B 00000000 7FFFFFFF 00000000")},
        {"repeated map key", Field::Any,
         FromHex("00000009 0000000B 00000000 00000002 00000001 6B 0000000B0000000B00000000 00000001 6B "
                 "0000000B0000000B00000000")},
        {"enumeration key not UTF-8", Field::Any, FromHex("0000000C 00000014 00000000 00000001 FF 00000001")},
        {"nested too deep", Field::Any, deep},
    };
    for (const Case& c : cases) {
        // The error cannot be shaken off, so each case needs its own reader.
        Reader r(c.bytes);
        HRESULT hr = S_OK;
        EXPECT_TRUE(ReadField(*r.stream, c.field, hr)) << c.name;
        EXPECT_EQ(hr, E_FAIL) << c.name;
        EXPECT_TRUE(r.stream->HasError()) << c.name;
        // Sticky: even a well-formed field is refused now, and so is writing.
        ASSERT_EQ(r.stream->Seek(QexIUloBinaryStream::SeekBegin, 0), S_OK);
        // The seek back to the start succeeds, yet reading stays refused. For "length past the
        // end" the first four bytes are a perfectly good integer, 7FFFFFFF, so the refusal there
        // can only come from the remembered error.
        int i = 0;
        EXPECT_EQ(r.stream->ReadInt(i), E_FAIL) << c.name;
        EXPECT_EQ(r.stream->WriteInt(1), E_FAIL) << c.name;
    }
}

// Each record announces 0x7FFFFFF0 bytes or items, close to 2 GB, with only a few bytes behind it.
// The reader has to compare the number with what is left before it reserves memory; checking
// afterwards would still return E_FAIL but fail the allocation limit.
TEST(QexWUloBinaryStream, LengthsAreCheckedBeforeAnythingIsAllocated) {
    const std::pair<Field, std::string> cases[] = {
        {Field::String, FromHex("7FFFFFF0 61626364")},
        {Field::Binary, FromHex("7FFFFFF0 61626364")},
        {Field::Any, FromHex("00000004 0000000B 00000000 7FFFFFF0 61626364")},
        {Field::Any, FromHex("00000008 0000000B 00000001 7FFFFFF0 0000000B 0000000B 00000000")},
        {Field::Any, FromHex("00000009 0000000B 00000000 7FFFFFF0 00000000 0000000B 0000000B 00000000")},
    };
    for (const auto& [field, bytes] : cases) {
        Reader r(bytes);
        // Reset after the Reader has made its copy of the input, so that only allocations of the
        // read itself and its small output are measured.
        gLargestAllocation = 0;
        HRESULT hr = S_OK;
        ReadField(*r.stream, field, hr);
        EXPECT_EQ(hr, E_FAIL);
        EXPECT_LT(gLargestAllocation, 4096u);
    }
}

TEST(QexWUloBinaryStream, EveryTruncationOfARecordIsRefused) {
    QexUloAny strings;
    strings.AppendString("x");
    const QexUloAny value = Map({{"a", Int(1)}, {"b", strings}, {"c", Enum("E", 1)}, {"d", Bin("xyz")}});
    QexWUloBinaryStream w;
    ASSERT_EQ(w.WriteAny(value), S_OK);
    ASSERT_EQ(w.WriteString("text"), S_OK);
    ASSERT_EQ(w.WriteBinary(QexBinary("bin", 3)), S_OK);
    const std::string all = Written(w);
    // Works back from the end: "text" takes 4 + 4 = 8 bytes and "bin" takes 4 + 3 = 7. The any
    // value therefore ends 15 bytes before the end and the string 7 bytes before it.
    const std::size_t anyEnd = all.size() - 8 - 7, stringEnd = all.size() - 7;
    for (std::size_t cut = 0; cut < all.size(); ++cut) {
        Reader r(all.substr(0, cut));
        HRESULT hr = S_OK;
        // cut is the number of bytes kept, so this picks the first field that is incomplete. At
        // cut == anyEnd the any value is whole and the string has no bytes at all.
        const Field field = cut < anyEnd ? Field::Any : cut < stringEnd ? Field::String : Field::Binary;
        // Fields before the cut are complete and must still read well; they are skipped to bring
        // the reader to the damaged one.
        if (field != Field::Any) {
            QexUloAny skip;
            ASSERT_EQ(r.stream->ReadAny(skip), S_OK);
        }
        if (field == Field::Binary) {
            QexUnicodeString skip;
            ASSERT_EQ(r.stream->ReadString(skip), S_OK);
        }
        EXPECT_TRUE(ReadField(*r.stream, field, hr)) << cut;
        EXPECT_EQ(hr, E_FAIL) << cut;
        EXPECT_TRUE(r.stream->HasError()) << cut;
    }
}

// A value that cannot be written must leave no partial bytes behind. In listWithHolder the integer
// comes before the map with the interface pointer, so a writer that stopped at the pointer without
// undoing anything would already have put out the list header and the integer.
TEST(QexWUloBinaryStream, RefusedWritesWriteNothing) {
    auto* object = new Counted;
    QexUloAny holder;
    holder.SetInterface(object);
    QexUloAny listWithHolder = QexUloAny::BuildDefaultValue(QexUloKind_List);
    listWithHolder.Append(Int(1));
    listWithHolder.Append(Map({{"h", holder}}));
    QexUloAny nullHolder;
    // Even a null pointer makes the value an interface holder, which is refused in the same way as
    // a real one.
    nullHolder.SetInterface(nullptr);
    QexUloAny holders;
    holders.Append(nullHolder);

    struct Case {
        const char* name;
        QexUloAny value;
        HRESULT hr;
    };
    {
        // The table copies the holders, so it lives in its own block: its references must be gone
        // before the count is checked below.
        const Case cases[] = {
            {"holder", holder, E_NOTIMPL},
            {"null holder", nullHolder, E_NOTIMPL},
            {"holder inside", listWithHolder, E_NOTIMPL},
            {"list of holders", holders, E_NOTIMPL},
            {"too deep", Nest(QexWUloBinaryStream::kMaxDepth + 1), E_FAIL},
        };
        for (const Case& c : cases) {
            QexWUloBinaryStream w;
            // Puts four known bytes in front, so the size check shows both that nothing was added
            // and that earlier data was kept.
            ASSERT_EQ(w.WriteInt(7), S_OK);
            EXPECT_EQ(w.WriteAny(c.value), c.hr) << c.name;
            EXPECT_EQ(Written(w).size(), 4u) << c.name;
            EXPECT_FALSE(w.HasError()) << c.name; // a refused value leaves the stream usable
            EXPECT_EQ(w.WriteInt(8), S_OK) << c.name;
        }
    }
    // holder and the map inside listWithHolder each keep the object alive. Once both are unset,
    // only the reference from new remains, and Release gives that one back.
    holder.Unset();
    listWithHolder.Unset();
    EXPECT_EQ(object->GetRefCount(), 1u);
    object->Release();
}

// A null stream counts as an error from the start, so field reads and writes return E_FAIL. Seek
// and GetSize report E_POINTER instead, which lets a caller tell the two apart.
TEST(QexWUloBinaryStream, WithoutAStreamEverythingFails) {
    QexWUloBinaryStream w(nullptr);
    EXPECT_TRUE(w.HasError());
    int i = 0;
    std::int64_t n = 0;
    EXPECT_EQ(w.ReadInt(i), E_FAIL);
    EXPECT_EQ(w.WriteInt(1), E_FAIL);
    EXPECT_EQ(w.WriteAny(Int(1)), E_FAIL);
    EXPECT_EQ(w.Seek(QexIUloBinaryStream::SeekBegin, 0), E_POINTER);
    EXPECT_EQ(w.GetSize(n), E_POINTER);
}

TEST(QexWUloBinaryStream, HoldsAReferenceOnItsStream) {
    auto* m = new QexUloMemoryBinaryStream;
    {
        QexWUloBinaryStream w(m);
        // One reference from new and one taken by the writer. The writer's goes at the end of the
        // block, so the caller still has to release its own.
        EXPECT_EQ(m->GetRefCount(), 2u);
        ASSERT_EQ(w.WriteInt(3), S_OK);
        std::int64_t size = 0, position = 0;
        ASSERT_EQ(w.GetSize(size), S_OK);
        ASSERT_EQ(w.GetCurrentPosition(position), S_OK);
        EXPECT_EQ(size, 4);
        EXPECT_EQ(position, 4);
    }
    EXPECT_EQ(m->GetRefCount(), 1u);
    m->Release();
}

} // namespace
