/*
 * Exercises QexUloAny as a single value, a typed list, a list of any-values and a map. Two
 * parameterized suites run over tables: one builds a value and checks its kinds, list flag and
 * size, the other reads a value through a wrapped getter and checks the answer code together with
 * the text read. The plain tests then change values through append, resize, element and map calls,
 * and check copying, allocation, reference counts and ordering. The allocation counter and the
 * count of live objects outlast a single test, so a test compares against a reading it took, or
 * resets the count first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "AnyValueBuilders.h"
#include <qex/QexBaseUnknown.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyValueBlock.h>

// Allocations made by this thread (counted by the replacement of operator new in this folder).
extern thread_local long gAllocationCount;

namespace {

using namespace anyvalues;

// All bytes get the same fill, so a test can compare one byte, or a string of sixteen equal bytes,
// and still know which uuid it read.
QexUloAny Uuid(std::uint8_t fill) {
    QexUuid::Bytes b;
    b.fill(fill);
    QexUloAny a;
    a.SetUuid(QexUuid(b));
    return a;
}
// Starts from an unset value, so the first item decides the type of the list: a text makes a
// String list, a binary makes a List that declares binaries. An item of another type then fails
// the expectation in here. An empty vector gives back an unset value, not an empty list.
QexUloAny ListOf(std::vector<QexUloAny> items) {
    QexUloAny list;
    for (const QexUloAny& i : items)
        EXPECT_EQ(list.Append(i), S_OK);
    return list;
}
// Starts from an empty list of any-values, so items of different kinds can be mixed and a list can
// be nested as one element. The element kind is only a declaration and does not restrict the
// items.
QexUloAny AnyList(std::vector<QexUloAny> items, QexUloKind elementKind = QexUloKind_Unset) {
    QexUloAny list = QexUloAny::BuildDefaultValue(QexUloKind_List, elementKind);
    for (const QexUloAny& i : items)
        EXPECT_EQ(list.Append(i), S_OK);
    return list;
}

// At 37 characters this is well past the sixteen that the allocation test below treats as the
// inline capacity, so rows that use it cover text stored out of line.
const std::string kLong = "a text longer than the inline storage";

// The count of live objects shows whether the last Release really destroyed the object. It is
// static and other tests create objects too, so a test that checks it must set it to 0 first.
struct Counted : QexBaseUnknown {
    static inline int live = 0;
    Counted() { ++live; }
    ~Counted() override { --live; }
};

// ---------------------------------------------------------------------------------------------

struct ShapeCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    // A function rather than a value, so that the value is built inside its own test and a failed
    // append in ListOf or AnyList is reported there.
    std::function<QexUloAny()> build;
    // Plain numbers instead of enumerators, so that renumbering a kind fails the table.
    int kind, elementKind;
    bool list;
    int size;
};

class QexUloAnyShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(QexUloAnyShape, KindElementKindListFlagAndSize) {
    const ShapeCase& c = GetParam();
    const QexUloAny v = c.build();
    EXPECT_EQ(v.GetKind(), c.kind);
    EXPECT_EQ(v.GetElementKind(), c.elementKind);
    EXPECT_EQ(v.IsList(), c.list);
    EXPECT_EQ(v.GetSize(), c.size);
}

// A list's size counts its elements. A single value has size 1, even an empty string or a map, but
// a binary reports its bytes (5 for "abcde", 0 when empty), and an unset value, a single empty
// target and an invalid value report 0. Dates and enumerations are told apart from other values of
// the same kind by their element kind alone.
INSTANTIATE_TEST_SUITE_P(
    Values, QexUloAnyShape,
    testing::Values(
        ShapeCase{"Unset", [] { return QexUloAny(); }, 11, 11, false, 0},
        ShapeCase{"Integer", [] { return Int(-7); }, 0, 11, false, 1},
        ShapeCase{"Double", [] { return Dbl(2.5); }, 1, 11, false, 1},
        ShapeCase{"Boolean", [] { return Bool(true); }, 3, 11, false, 1},
        ShapeCase{"EmptyString", [] { return Str(""); }, 4, 11, false, 1},
        ShapeCase{"LongString", [] { return Str(kLong); }, 4, 11, false, 1},
        ShapeCase{"BinarySizeIsByteCount", [] { return Bin("abcde"); }, 2, 11, false, 5},
        ShapeCase{"Uuid", [] { return Uuid(7); }, 16, 11, false, 1},
        ShapeCase{"Date", [] { return Time(-1); }, 14, 17, false, 1},
        ShapeCase{"Enumeration", [] { return Enum("Open", 2); }, 12, 20, false, 1},
        ShapeCase{"Holder",
                  [] {
                      // A null pointer still makes a holder: the size is 1 although no object is
                      // held.
                      QexUloAny a;
                      a.SetInterface(nullptr);
                      return a;
                  },
                  12, 11, false, 1},
        ShapeCase{"OneElementListStaysAList", [] { return ListOf({Str("x")}); }, 4, 11, true, 1},
        ShapeCase{"ListOfDates",
                  [] {
                      // The list keeps both kind numbers of a single date; only the list flag and
                      // the size change.
                      return ListOf({Time(1), Time(2)});
                  },
                  14, 17, true, 2},
        ShapeCase{"ListOfBinariesDeclaresItsElements",
                  [] {
                      // In a list the binary kind moves from the kind to the element kind, so 2
                      // and 11 become 8 and 2. The empty second binary counts as an element, which
                      // gives size 2 and not the 3 bytes stored.
                      return ListOf({Bin("abc"), Bin("")});
                  },
                  8, 2, true, 2},
        ShapeCase{"DefaultBinaryList",
                  [] { return QexUloAny::BuildDefaultValue(QexUloKind_Binary, QexUloKind_Unset, true); }, 8,
                  2, true, 0},
        ShapeCase{"ListOfEnumerations", [] { return AnyList({Enum("A", 1)}, QexUloKind_Enum); }, 8, 20, true,
                  1},
        ShapeCase{"EmptyTargetSingle", [] { return QexUloAny::BuildEmptyTarget(QexUloKind_String, false); },
                  11, 4, false, 0},
        ShapeCase{"EmptyTargetMulti", [] { return QexUloAny::BuildEmptyTarget(QexUloKind_Date, true); }, 8,
                  17, true, 0},
        ShapeCase{"DefaultOfList",
                  [] { return QexUloAny::BuildDefaultValue(QexUloKind_List, QexUloKind_Enum); }, 8, 20, true,
                  0},
        ShapeCase{"DefaultColumnElementIsBinary",
                  [] { return QexUloAny::BuildDefaultValue(QexUloKind_List, QexUloKind_Column, true); }, 8, 2,
                  true, 0},
        ShapeCase{"DefaultBinaryIsEmpty", [] { return QexUloAny::BuildDefaultValue(QexUloKind_Binary); }, 2,
                  11, false, 0},
        ShapeCase{"DefaultTimeWithDate",
                  [] { return QexUloAny::BuildDefaultValue(QexUloKind_Time, QexUloKind_Date); }, 14, 17,
                  false, 1},
        ShapeCase{"DefaultOfDateKindIsADate", [] { return QexUloAny::BuildDefaultValue(QexUloKind_Date); },
                  14, 17, false, 1},
        ShapeCase{"DefaultOfEnumKindIsAnEnumValue",
                  [] { return QexUloAny::BuildDefaultValue(QexUloKind_Enum); }, 12, 20, false, 1},
        ShapeCase{"DefaultHolderList",
                  [] { return QexUloAny::BuildDefaultValue(QexUloKind_Reference, QexUloKind_Unset, true); },
                  12, 11, true, 0},
        ShapeCase{"DefaultMap", [] { return QexUloAny::BuildDefaultValue(QexUloKind_Map); }, 9, 11, false, 1},
        ShapeCase{"UnknownKindIsInvalid",
                  [] { return QexUloAny::BuildDefaultValue(static_cast<QexUloKind>(5)); }, 15, 11, false, 0}),
    [](const testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

// Three sources of the answer are covered: an integer has no element kind and answers its kind, an
// enumeration answers its element kind, and an empty target, whose own kind is unset, answers the
// Double it was declared with.
TEST(QexUloAny, EffectiveElementKindFallsBackToTheKind) {
    EXPECT_EQ(Int(1).GetEffectiveElementKind(), QexUloKind_Integer);
    EXPECT_EQ(Enum("A", 1).GetEffectiveElementKind(), QexUloKind_Enum);
    EXPECT_EQ(QexUloAny::BuildEmptyTarget(QexUloKind_Double, false).GetEffectiveElementKind(),
              QexUloKind_Double);
}

// ---------------------------------------------------------------------------------------------

struct GetCase {
    const char* name;
    std::function<QexUloAny()> build;
    std::function<HRESULT(const QexUloAny&, std::string&)> get; // writes what it read
    HRESULT hr;
    std::string read; // "" when nothing is read
};

// Wraps a getter of any result type into one signature, so that a single table can mix numbers,
// texts, binaries and uuids. The member pointer and the position are bound when the row is made;
// the value arrives when the test runs.
template <class T>
std::function<HRESULT(const QexUloAny&, std::string&)> Getter(HRESULT (QexUloAny::*fn)(T&, int) const,
                                                              int index) {
    return [fn, index](const QexUloAny& v, std::string& read) {
        T out{};
        const HRESULT hr = (v.*fn)(out, index);
        // Compared with S_OK itself, because S_QEX_EMPTY_VALUE must count as nothing read. With
        // any other answer the text stays empty, whatever the getter left in its output.
        if (hr == S_OK) {
            if constexpr (std::is_same_v<T, QexUnicodeString>)
                read = out.str();
            else if constexpr (std::is_same_v<T, QexBinary>)
                read = std::string(reinterpret_cast<const char*>(out.GetData()), out.GetSize());
            else if constexpr (std::is_same_v<T, QexUloKeyString>)
                read = out.GetText().str();
            else if constexpr (std::is_same_v<T, QexUuid>)
                read = std::to_string(out.GetBytes()[0]);
            else
                read = std::to_string(out);
        }
        return hr;
    };
}
const auto kInt = [](int i) { return Getter<int>(&QexUloAny::GetInteger, i); };
// The 64-bit reader: 1 << 40 comes back whole here, while kInt answers E_FAIL for the same value.
const auto kLongGet = [](int i) { return Getter<std::int64_t>(&QexUloAny::GetLong, i); };
const auto kStr = [](int i) { return Getter<QexUnicodeString>(&QexUloAny::GetString, i); };
const auto kBin = [](int i) { return Getter<QexBinary>(&QexUloAny::GetBinary, i); };
// Also used on binaries: sixteen bytes can be read as a uuid, three bytes answer E_FAIL.
const auto kUuid = [](int i) { return Getter<QexUuid>(&QexUloAny::GetUuid, i); };
const auto kTime = [](int i) { return Getter<std::int64_t>(&QexUloAny::GetTime, i); };
// GetEnum has an index form and a key form, and the cast names the one this row reads.
const auto kEnumIndex = [](int i) {
    return Getter<int>(static_cast<HRESULT (QexUloAny::*)(int&, int) const>(&QexUloAny::GetEnum), i);
};
const auto kEnumKey = [](int i) {
    return Getter<QexUloKeyString>(
        static_cast<HRESULT (QexUloAny::*)(QexUloKeyString&, int) const>(&QexUloAny::GetEnum), i);
};
const auto kDouble = [](int i) { return Getter<double>(&QexUloAny::GetDouble, i); };
// The bool is promoted to int on its way to text, so true is expected as "1".
const auto kBoolGet = [](int i) { return Getter<bool>(&QexUloAny::GetBoolean, i); };

class QexUloAnyGet : public testing::TestWithParam<GetCase> {};

TEST_P(QexUloAnyGet, AnswersAndValue) {
    const GetCase& c = GetParam();
    std::string read;
    EXPECT_EQ(c.get(c.build(), read), c.hr);
    EXPECT_EQ(read, c.read);
}

// The answer code tells why nothing was read. E_INVALIDARG is a position outside the value, and a
// single value has position 1 only. E_FAIL is a value that cannot be read as the type asked for,
// such as an integer too large for 32 bits. S_QEX_EMPTY_VALUE is an empty place that fits the
// request: an empty String target read as an integer is therefore E_FAIL, while an unset value
// declares no type and answers empty even to the double getter.
INSTANTIATE_TEST_SUITE_P(
    Getters, QexUloAnyGet,
    testing::Values(
        GetCase{"ScalarAtOne", [] { return Int(42); }, kInt(1), S_OK, "42"},
        GetCase{"ScalarAtTwo", [] { return Int(42); }, kInt(2), E_INVALIDARG, ""},
        GetCase{"IndexZero", [] { return ListOf({Int(1)}); }, kInt(0), E_INVALIDARG, ""},
        GetCase{"ListIsOneBased",
                [] {
                    return ListOf({Int(1), Int(2), Int(3)});
                },
                kInt(3), S_OK, "3"},
        GetCase{"AboveTheSize",
                [] {
                    return ListOf({Int(1), Int(2)});
                },
                kInt(3), E_INVALIDARG, ""},
        GetCase{"OtherKind", [] { return Str("1"); }, kInt(1), E_FAIL, ""},
        GetCase{"Int32OutOfRange", [] { return Int(std::int64_t(1) << 40); }, kInt(1), E_FAIL, ""},
        GetCase{"LongReadsAll", [] { return Int(std::int64_t(1) << 40); }, kLongGet(1), S_OK,
                "1099511627776"},
        GetCase{"EmptyTypedValue", [] { return QexUloAny::BuildEmptyTarget(QexUloKind_Integer, false); },
                kInt(1), S_QEX_EMPTY_VALUE, ""},
        GetCase{"EmptyTypedList", [] { return QexUloAny::BuildEmptyTarget(QexUloKind_String, true); },
                kStr(1), S_QEX_EMPTY_VALUE, ""},
        GetCase{"EmptyValueOfAnotherType",
                [] { return QexUloAny::BuildEmptyTarget(QexUloKind_String, false); }, kInt(1), E_FAIL, ""},
        GetCase{"UnsetHasNoDeclaredType", [] { return QexUloAny(); }, kDouble(1), S_QEX_EMPTY_VALUE, ""},
        GetCase{"UnsetElementOfAList",
                [] {
                    // The unset item takes a place in the list, so position 2 is valid and the
                    // answer is about its content, not its position.
                    return AnyList({Int(1), QexUloAny()});
                },
                kInt(2), S_QEX_EMPTY_VALUE, ""},
        GetCase{"ElementOfAnyList",
                [] {
                    // Each element of a list of any-values is read by its own kind, so the integer
                    // in front does not stop the text from being read.
                    return AnyList({Int(1), Str("b")});
                },
                kStr(2), S_OK, "b"},
        GetCase{"NestedListIsNotAScalar", [] { return AnyList({ListOf({Int(1)})}); }, kInt(1), E_FAIL, ""},
        GetCase{"LongString", [] { return Str(kLong); }, kStr(1), S_OK, kLong},
        GetCase{"BinaryReadsUuid", [] { return Uuid(9); }, kBin(1), S_OK, std::string(16, '\x09')},
        GetCase{"UuidFromUuid", [] { return Uuid(9); }, kUuid(1), S_OK, "9"},
        GetCase{"UuidFromSixteenBytes", [] { return Bin(std::string(16, '\x05')); }, kUuid(1), S_OK, "5"},
        GetCase{"UuidFromOtherBinary", [] { return Bin("abc"); }, kUuid(1), E_FAIL, ""},
        GetCase{"EmptyBinaryIsAValue", [] { return Bin(""); }, kBin(1), S_OK, ""},
        GetCase{"TimeOfDate", [] { return Time(-1); }, kTime(1), S_OK, "-1"},
        GetCase{"EmptyDateList", [] { return QexUloAny::BuildEmptyTarget(QexUloKind_Date, true); }, kTime(1),
                S_QEX_EMPTY_VALUE, ""},
        GetCase{"EnumIndex", [] { return Enum("Open", 3); }, kEnumIndex(1), S_OK, "3"},
        GetCase{"EnumKey",
                [] {
                    return AnyList({Enum("A", 1), Enum("B", 2)});
                },
                kEnumKey(2), S_OK, "B"},
        GetCase{"EnumOfAnInteger", [] { return Int(3); }, kEnumIndex(1), E_FAIL, ""},
        GetCase{"Boolean",
                [] {
                    // The two values differ, so reading the wrong position would show as "0".
                    return ListOf({Bool(false), Bool(true)});
                },
                kBoolGet(2), S_OK, "1"}),
    [](const testing::TestParamInfo<GetCase>& i) { return std::string(i.param.name); });

struct TextCase {
    QexUloAny value;
    HRESULT hr;
    const char* text;
};

TEST(QexUloAny, TextOfAnEntry) {
    // The double 0.1 is written with seventeen significant digits, enough to read back the same
    // double, while 2.5 needs no more than it shows. Binaries give two uppercase hex digits per
    // byte, and an enumeration gives its key, not its index.
    const TextCase cases[] = {
        {Int(-12), S_OK, "-12"},
        {Dbl(0.1), S_OK, "0.10000000000000001"},
        {Dbl(2.5), S_OK, "2.5"},
        {Bool(true), S_OK, "TRUE"},
        {Bool(false), S_OK, "FALSE"},
        {Str("é"), S_OK, "é"},
        {Time(86400), S_OK, "86400"},
        {Bin("\x01\xAB"), S_OK, "01AB"},
        {Enum("Open", 2), S_OK, "Open"},
        {QexUloAny::BuildEmptyTarget(QexUloKind_String, false), S_QEX_EMPTY_VALUE, "unchanged"},
        {QexUloAny::BuildDefaultValue(QexUloKind_Map), E_FAIL, "unchanged"},
    };
    for (const TextCase& c : cases) {
        // The preset text lets the last two rows prove that the output is left alone when the
        // answer is not S_OK.
        QexUnicodeString out("unchanged");
        EXPECT_EQ(c.value.GetText(out), c.hr) << c.text;
        EXPECT_EQ(out, c.text);
    }
}

// ---------------------------------------------------------------------------------------------

TEST(QexUloAny, AppendBuildsTypedListsAndRefusesMismatches) {
    QexUloAny strings;
    ASSERT_EQ(strings.AppendString("a"), S_OK);
    EXPECT_EQ(strings.GetKind(), QexUloKind_String);
    EXPECT_TRUE(strings.IsList());
    EXPECT_EQ(strings.AppendInteger(1), E_FAIL); // a typed list holds its own kind only
    // The refused append must leave the list as it was.
    EXPECT_EQ(strings.GetSize(), 1);

    // A list of binaries is a kind-8 list declaring binary elements, read like any typed list.
    QexUloAny binaries = QexUloAny::BuildEmptyTarget(QexUloKind_Binary, false);
    // The target only declares its type and is not a list yet; this append turns it into one.
    ASSERT_EQ(binaries.AppendBinary(QexBinary("ab", 2)), S_OK);
    EXPECT_EQ(binaries.GetKind(), QexUloKind_List);
    EXPECT_EQ(binaries.GetElementKind(), QexUloKind_Binary);
    QexBinary bytes;
    ASSERT_EQ(binaries.GetBinary(bytes, 1), S_OK);
    EXPECT_EQ(bytes, QexBinary("ab", 2));

    // A typed list takes values of its own type, not only of its own kind.
    QexUloAny holders;
    holders.SetInterface(nullptr);
    // The braces copy the holder into the vector first, so it can be both the source and the
    // target of the assignment.
    holders = ListOf({holders});
    // Holders and enumerations have the same kind number, 12 in the shape table, so comparing
    // kinds alone would let them mix. The refusal is checked in both directions, and for
    // SetElement as well as Append.
    EXPECT_EQ(holders.Append(Enum("A", 1)), E_FAIL);
    QexUloAny enums = ListOf({Enum("A", 1)});
    QexUloAny holder;
    holder.SetInterface(nullptr);
    EXPECT_EQ(enums.Append(holder), E_FAIL);
    EXPECT_EQ(enums.SetElement(1, holder), E_FAIL);

    QexUloAny scalar = Int(1);
    EXPECT_EQ(scalar.AppendInteger(2), E_FAIL); // a single value is not a list
    EXPECT_FALSE(scalar.IsList());

    // A declared type binds before anything is stored: the integer is refused while the target is
    // still empty, and the time is accepted and becomes a date.
    QexUloAny declared = QexUloAny::BuildEmptyTarget(QexUloKind_Date, false);
    EXPECT_EQ(declared.AppendInteger(5), E_FAIL);
    ASSERT_EQ(declared.AppendTime(5), S_OK);
    EXPECT_EQ(declared.GetKind(), QexUloKind_Time);
    EXPECT_EQ(declared.GetElementKind(), QexUloKind_Date);

    // A list of any-values takes any value and keeps its declared element kind.
    QexUloAny any = QexUloAny::BuildEmptyTarget(QexUloKind_Double, true);
    ASSERT_EQ(any.AppendDouble(1.5), S_OK);
    ASSERT_EQ(any.Append(Str("x")), S_OK);
    EXPECT_EQ(any.GetKind(), QexUloKind_List);
    EXPECT_EQ(any.GetElementKind(), QexUloKind_Double);
    EXPECT_EQ(any.GetSize(), 2);

    // Appending a value to its own list appends a copy of what it was.
    QexUloAny self = ListOf({Int(1), Int(2)});
    QexUloAny nested = AnyList({self});
    // Before the call nested holds one element, the list of 1 and 2. It gains one element, a copy
    // of itself with size 1. If the copy were taken after the list had grown, second would not
    // have size 1.
    ASSERT_EQ(nested.Append(nested), S_OK);
    EXPECT_EQ(nested.GetSize(), 2);
    QexUloAny second;
    ASSERT_EQ(nested.GetElement(2, second), S_OK);
    EXPECT_EQ(second.GetSize(), 1);
}

TEST(QexUloAny, ResizeAndSetElementFillAList) {
    QexUloAny v;
    ASSERT_EQ(v.Resize(3, QexUloKind_Time, QexUloKind_Date), S_OK);
    EXPECT_EQ(v.GetKind(), QexUloKind_Time);
    EXPECT_TRUE(v.IsList());
    // Preset to a value that is not the default, so the 0 expected below must have been written by
    // GetTime.
    std::int64_t t = -5;
    ASSERT_EQ(v.GetTime(t, 3), S_OK); // new elements are default dates
    EXPECT_EQ(t, 0);
    ASSERT_EQ(v.SetElement(2, Time(77)), S_OK);
    // The position is valid but the type is not, which gives E_FAIL; the next line has the right
    // type past the end of three elements, which gives E_INVALIDARG.
    EXPECT_EQ(v.SetElement(1, Int(1)), E_FAIL);
    EXPECT_EQ(v.SetElement(4, Time(1)), E_INVALIDARG);
    ASSERT_EQ(v.GetTime(t, 2), S_OK);
    EXPECT_EQ(t, 77);

    // A list of the same kind keeps its elements; new places of a list of any-values are empty values.
    ASSERT_EQ(v.Resize(1, QexUloKind_Time, QexUloKind_Date), S_OK);
    EXPECT_EQ(v.GetSize(), 1);
    QexUloAny any;
    ASSERT_EQ(any.Resize(2, QexUloKind_List, QexUloKind_String), S_OK);
    QexUnicodeString s;
    EXPECT_EQ(any.GetString(s, 2), S_QEX_EMPTY_VALUE);
    // Binaries make a kind-8 list whose new places are empty binaries (values, not empty targets).
    QexUloAny binaries;
    ASSERT_EQ(binaries.Resize(2, QexUloKind_Binary, QexUloKind_Unset), S_OK);
    EXPECT_EQ(binaries.GetKind(), QexUloKind_List);
    EXPECT_EQ(binaries.GetElementKind(), QexUloKind_Binary);
    // Starts with one byte, so the empty result has to come from the getter.
    QexBinary bytes("x", 1);
    EXPECT_EQ(binaries.GetBinary(bytes, 2), S_OK);
    EXPECT_EQ(bytes, QexBinary());
    ASSERT_EQ(binaries.SetElement(1, Bin("abc")), S_OK);
    EXPECT_EQ(any.Resize(-1, QexUloKind_Integer, QexUloKind_Unset), E_INVALIDARG);
    EXPECT_EQ(any.Resize(1, QexUloKind_Unset, QexUloKind_Unset), E_INVALIDARG);
    EXPECT_EQ(Int(1).GetSize(), 1);
    QexUloAny scalar = Int(1);
    // A single value is not a list, so it cannot be set by position, even at position 1 where
    // GetElement can read it.
    EXPECT_EQ(scalar.SetElement(1, Int(2)), E_FAIL);
}

TEST(QexUloAny, ElementAccess) {
    QexUloAny out = Str("untouched");
    // An unset value has size 0, so position 1 is already outside it. The typed getters differ
    // here: they answer S_QEX_EMPTY_VALUE for the same value.
    EXPECT_EQ(QexUloAny().GetElement(1, out), E_INVALIDARG);
    EXPECT_EQ(Int(4).GetElement(2, out), E_INVALIDARG);
    ASSERT_EQ(Int(4).GetElement(1, out), S_OK);
    EXPECT_EQ(out, Int(4));
    const QexUloAny list = ListOf({Str("a"), Str(kLong)});
    ASSERT_EQ(list.GetElement(2, out), S_OK);
    EXPECT_EQ(out, Str(kLong));
    // An element comes out as a single value, not as a list of one.
    EXPECT_FALSE(out.IsList());
}

TEST(QexUloAny, CopiesAreIndependent) {
    const QexUloAny original = ListOf({Str(kLong), Str("b")});
    QexUloAny copy = original;
    // The append changes the length and SetElement changes an existing place, so storage shared
    // with the original would show in its size or in its first text.
    ASSERT_EQ(copy.AppendString("c"), S_OK);
    ASSERT_EQ(copy.SetElement(1, Str("changed")), S_OK);
    EXPECT_EQ(original.GetSize(), 2);
    QexUnicodeString s;
    ASSERT_EQ(original.GetString(s, 1), S_OK);
    EXPECT_EQ(s, kLong);

    QexUloAny map;
    ASSERT_EQ(map.SetMapItem(QexUloKeyString("k"), Int(1)), S_OK);
    QexUloAny mapCopy = map;
    ASSERT_EQ(mapCopy.SetMapItem(QexUloKeyString("k"), Int(2)), S_OK);
    QexUloAny item;
    ASSERT_EQ(map.GetMapItem(QexUloKeyString("k"), item), S_OK);
    EXPECT_EQ(item, Int(1));

    QexUloAny moved = std::move(copy);
    // A moved-from value is required to be unset, which is more than being merely valid.
    EXPECT_TRUE(copy.IsUnset());
    EXPECT_EQ(moved.GetSize(), 3);
    moved = moved; // self-assignment keeps the value
    EXPECT_EQ(moved.GetSize(), 3);
}

TEST(QexUloAny, ScalarsAndShortTextsAllocateNothing) {
    // The key and the sixteen-character text are made before the counter is read, so that only the
    // work inside the block is measured.
    const QexUloKeyString key("Open");
    QexUloAny keep = Str("sixteen bytes..."); // exactly the inline capacity
    const long before = gAllocationCount;
    {
        // One value passes through several kinds, so replacing the previous content is measured
        // along with setting the new one.
        QexUloAny a;
        a.SetInteger(1);
        a.SetDouble(2.0);
        a.SetBoolean(true);
        a.SetTime(3);
        a.SetEnum(key, 4);
        a.SetUuid(QexUuid::Null());
        a.SetString("short");
        QexUloAny b = a;
        QexUloAny c = keep;
        // Assignment over an existing text, where the two lines above construct new values from
        // old ones.
        b = c;
        QexUloAny e = QexUloAny::BuildEmptyTarget(QexUloKind_Integer, true);
        QexUloAny d = QexUloAny::BuildDefaultValue(QexUloKind_Enum);
        std::int64_t i = 0;
        EXPECT_EQ(d.GetLong(i), E_FAIL);
        EXPECT_EQ(e.GetLong(i), S_QEX_EMPTY_VALUE);
    }
    // Releases do not lower the counter, so even a short-lived allocation that was freed inside
    // the block would fail here.
    EXPECT_EQ(gAllocationCount, before);
}

TEST(QexUloAny, HolderKeepsOneReferencePerValue) {
    Counted::live = 0;
    // The object starts with one reference, which belongs to this test and is given back at the
    // end.
    auto* object = new Counted;
    {
        QexUloAny a;
        a.SetInterface(object);
        EXPECT_EQ(object->GetRefCount(), 2u);
        QexUloAny b = a;
        EXPECT_EQ(object->GetRefCount(), 3u);
        QexUloAny list = ListOf({a, b});
        IUnknown* out = nullptr;
        // The caller receives a reference of its own and must release it; otherwise the count
        // after the block would be 2.
        ASSERT_EQ(list.GetInterface(&out, 2), S_OK);
        EXPECT_EQ(out, static_cast<IUnknown*>(object));
        out->Release();
        b.SetInteger(1); // overwriting releases
        a = QexUloAny();
        // The value is unset by now, yet the missing output pointer is what gets reported.
        EXPECT_EQ(a.GetInterface(nullptr), E_POINTER);
        EXPECT_EQ(Enum("A", 1).GetInterface(&out), E_FAIL);
    }
    // Every value of the block is gone, including the list and its elements, so only the reference
    // of the test is left.
    EXPECT_EQ(object->GetRefCount(), 1u);
    object->Release();
    EXPECT_EQ(Counted::live, 0);
}

TEST(QexUloAny, MapItemsKeepInsertionOrder) {
    const QexUloKeyString val("val"), str("str"), unit("unit");
    QexUloAny map;
    ASSERT_EQ(map.SetMapItem(val, Dbl(2.5)), S_OK);
    ASSERT_EQ(map.SetMapItem(str, Str("2.50")), S_OK);
    ASSERT_EQ(map.SetMapItem(unit, Str("mm")), S_OK);
    ASSERT_EQ(map.SetMapItem(val, Dbl(3.5)), S_OK); // replaced in place
    EXPECT_EQ(map.GetKind(), QexUloKind_Map);
    // A map is one value whatever it contains, so its entries are counted by GetMapItemCount and
    // not by GetSize.
    EXPECT_EQ(map.GetSize(), 1);
    EXPECT_EQ(map.GetMapItemCount(), 3);

    QexUloKeyString key;
    QexUloAny item;
    // Replacing the value kept the key at position 1; a removal followed by an append would have
    // moved it to position 3.
    ASSERT_EQ(map.GetMapItemAt(1, key, item), S_OK);
    EXPECT_EQ(key, val);
    EXPECT_EQ(item, Dbl(3.5));
    EXPECT_EQ(map.GetMapItemAt(4, key, item), E_INVALIDARG);
    QexUloKind kind = QexUloKind_Invalid;
    ASSERT_EQ(map.GetMapItemKind(str, kind), S_OK);
    EXPECT_EQ(kind, QexUloKind_String);
    // A key that is not in the map answers E_FAIL, whereas a position past the last entry answers
    // E_INVALIDARG.
    EXPECT_EQ(map.GetMapItem(QexUloKeyString("dim"), item), E_FAIL);

    QexUloKeyValueBlock block;
    ASSERT_EQ(map.GetMapAsBlock(block), S_OK);
    ASSERT_EQ(block.GetCount(), 3);
    // Preset to a nonzero value, so the 0 expected below must have been written by GetEntry.
    unsigned int flags = 9;
    ASSERT_EQ(block.GetEntry(3, key, item, flags), S_OK);
    EXPECT_EQ(key, unit);
    EXPECT_EQ(flags, 0u);

    QexUloAny notAMap = Str("x");
    EXPECT_EQ(notAMap.SetMapItem(val, Int(1)), E_FAIL);
    // Counting entries of something that is not a map answers 0, while the calls that write or
    // export entries fail.
    EXPECT_EQ(notAMap.GetMapItemCount(), 0);
    EXPECT_EQ(notAMap.GetMapAsBlock(block), E_FAIL);
    EXPECT_EQ(QexUloAny::BuildDefaultValue(QexUloKind_Map).GetMapItemCount(), 0);

    // A list of maps holds one map per position.
    QexUloAny maps = ListOf({map, QexUloAny::BuildDefaultValue(QexUloKind_Map)});
    EXPECT_EQ(maps.GetKind(), QexUloKind_Map);
    EXPECT_EQ(maps.GetSize(), 2);
    // The list has no entries of its own, although its first map has three; an element must be
    // taken out before its entries can be counted.
    EXPECT_EQ(maps.GetMapItemCount(), 0);
    ASSERT_EQ(maps.GetElement(1, item), S_OK);
    EXPECT_EQ(item.GetMapItemCount(), 3);
}

TEST(QexUloAny, CompareIsZeroForEqualValuesOnly) {
    auto* object = new Counted;
    QexUloAny h1, h2;
    h1.SetInterface(object);
    h2.SetInterface(object);
    auto* other = new Counted;
    QexUloAny h3;
    h3.SetInterface(other);
    QexUloAny mapA, mapB;
    mapA.SetMapItem(QexUloKeyString("a"), Int(1));
    mapB.SetMapItem(QexUloKeyString("a"), Int(2));
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // The NaN pair would be unequal under the == of double. Compare must call it equal and also
    // place NaN after 1.0 below, so that every double has one fixed place in the order.
    const std::pair<QexUloAny, QexUloAny> equal[] = {
        {Int(3), Int(3)},
        {Str(kLong), Str(kLong)},
        {Dbl(nan), Dbl(nan)},
        {Enum("A", 1), Enum("A", 1)},
        {h1, h2},
        {ListOf({Str("a"), Str("b")}), ListOf({Str("a"), Str("b")})},
        {mapA, mapA},
        {QexUloAny(), QexUloAny()},
    };
    for (const auto& [a, b] : equal) {
        EXPECT_EQ(a.Compare(b), 0);
        EXPECT_TRUE(a == b);
    }
    // Each pair is ordered first < second.
    const std::pair<QexUloAny, QexUloAny> ordered[] = {
        {Int(1), Int(2)},
        {Int(5), Dbl(1.0)}, // by kind first
        {Str("a"), Str("b")},
        {Str("a"), Str(kLong)}, // a prefix first
        {Dbl(1.0), Dbl(nan)},
        {Enum("A", 2), Enum("B", 1)},
        {Enum("A", 1), Enum("A", 2)},
        {Int(1), ListOf({Int(1)})}, // a single value before a list
        {ListOf({Int(1)}), ListOf({Int(1), Int(0)})},
        {ListOf({Int(1), Int(2)}), ListOf({Int(1), Int(3)})},
        {mapA, mapB},
        {QexUloAny::BuildEmptyTarget(QexUloKind_Integer, false),
         QexUloAny::BuildEmptyTarget(QexUloKind_String, false)},
        {Time(1), Time(2)},
        {Bool(false), Bool(true)},
        {Bin("a"), Bin("b")},
    };
    // Both directions are checked, so the sign must flip when the operands are swapped. An
    // enumeration goes by key before index: "A" with 2 comes before "B" with 1.
    for (const auto& [a, b] : ordered) {
        EXPECT_LT(a.Compare(b), 0);
        EXPECT_GT(b.Compare(a), 0);
    }
    // Two different objects must not be equal, but which of them comes first is left open.
    EXPECT_NE(h1.Compare(h3), 0);
    h1.Unset();
    h2.Unset();
    h3.Unset();
    // The array of equal pairs still holds two references to this object, so it lives until the
    // array is destroyed at the end of the test. The other object is in no array and goes with its
    // Release.
    object->Release();
    other->Release();
}

} // namespace
