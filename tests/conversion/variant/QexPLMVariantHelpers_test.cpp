/*
 * Checks the conversions between QexUloAny values, tagVARIANT structures and text, together with
 * the type codes that describe a variant. Lists are encoded in one of two ways, chosen by a
 * setting that is read once per process, so a case that depends on it starts with REQUIRE_ENCODING
 * and is skipped if the other way is already fixed. ExpectRoundTrips sends the values of
 * RoundTripValues through a variant and through a copy of it. The other cases pin single rules,
 * often with variants filled by hand, and Var clears what a case leaves behind.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMAdpAPIMigration.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMVariantHelpers.h>
#include <havrel/QexPLMVariantHelpersPrivate.h>
#include <havrel/QexPLMVariantTypeHelpers.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexIVDBinaryHelpers.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexVariantBuilders.h>

namespace {

using VH = QexPLMVariantHelpers;

// The encoding is read once per process: each case fixes it before the first read, or skips.
bool Encoding(bool on) {
    const bool set =
        on ? QexEnvOverride::Set("PLM_VARIANTIMPL", "1") : QexEnvOverride::Unset("PLM_VARIANTIMPL");
    // When the variable could be changed in time, the migration is not queried at all, since the
    // query would itself be a read. Otherwise the case may still run if the earlier reading
    // happens to match.
    return set || (QexPLMAdpAPIMigration::QexVariantMigration() != 0) == on;
}
// A macro because GTEST_SKIP returns from the function it stands in. Inside a helper function it
// would leave only the helper, and the test body would carry on.
#define REQUIRE_ENCODING(on)                                                                                 \
    if (!Encoding(on))                                                                                       \
    GTEST_SKIP() << "the variant migration was read otherwise earlier in this process"

// A VARIANT cleared on scope exit.
struct Var {
    tagVARIANT v;
    // SetValue reports an error on a variant that was not initialised, so this has to happen
    // before a test fills v.
    Var() { VH::Init(v); }
    ~Var() { VH::Clear(v); }
};

// Passed to AsString as the writer for binaries, which shows in the expected texts: the byte AB
// becomes "AB".
QexUnicodeString Hex(const QexBinary& b) {
    return QexIVDBinaryHelpers::GetHexaName(b);
}

std::vector<QexUloAny> RoundTripValues(bool withBinaries) {
    std::vector<QexUloAny> values;
    QexUloAny a;
    a.SetString("é\"<");
    values.push_back(a);
    // The smallest int is written as a difference because 2147483648 alone does not fit an int, so
    // negating it would not give an int constant.
    a.SetInteger(-2147483647 - 1);
    values.push_back(a);
    a.SetDouble(0.1);
    values.push_back(a);
    a.SetTime((1LL << 33) + 1); // after 2038
    values.push_back(a);
    a.SetBoolean(true);
    values.push_back(a);
    QexPLMUloHelpers::SetString(a, QexListValQexUnicodeString{"a", "", "c"});
    values.push_back(a);
    QexPLMUloHelpers::SetInteger(a, QexRawCollint{1, -2});
    values.push_back(a);
    QexPLMUloHelpers::SetDouble(a, QexRawColldouble{1.5, -1e300});
    values.push_back(a);
    // 2^40 seconds is far beyond 32 bits, yet a double still holds it exactly, so the time can be
    // compared for equality after the trip.
    QexPLMUloHelpers::SetTime(a, QexListValQexTime{QexTime(0), QexTime(1LL << 40)});
    values.push_back(a);
    QexPLMUloHelpers::SetBoolean(a, QexListValQexBoolean{1, 0, 1});
    values.push_back(a);
    // A list of one element has to come back as a list and not turn into a single string.
    QexPLMUloHelpers::SetString(a, QexListValQexUnicodeString{"one"});
    values.push_back(a);
    // Left out when the migration is on, because SetValue then refuses binaries with E_NOTIMPL.
    if (withBinaries) {
        // The length is given explicitly because the first byte is zero and would end a C string
        // at once.
        a.SetBinary(QexBinary("\0\1\2", 3));
        values.push_back(a);
        QexPLMUloHelpers::SetBinary(a,
                                    QexListValQexBinary{QexBinary("x", 1), QexBinary(), QexBinary("yz", 2)});
        values.push_back(a);
    }
    return values;
}

// The fatal assertions leave only this function, not the test that called it. Each value gets a
// new Var, since a variant can be written only once.
void ExpectRoundTrips(bool migration) {
    for (const QexUloAny& value : RoundTripValues(!migration)) {
        Var v;
        ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert(value, v.v), S_OK);
        if (value.IsList()) {
            EXPECT_EQ(v.v.vt, migration ? VT_SAFEARRAY : VT_ARRAY);
        }
        QexUloAny back;
        ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert(v.v, back), S_OK);
        EXPECT_EQ(back, value);
        // A copy reads back the same.
        Var copy;
        ASSERT_EQ(VH::Copy(v.v, copy.v), S_OK);
        QexUloAny fromCopy;
        ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert(copy.v, fromCopy), S_OK);
        EXPECT_EQ(fromCopy, value);
    }
}

TEST(VariantRoundTrip, EveryTypeSingleAndListWithTheMigrationOff) {
    REQUIRE_ENCODING(false);
    ExpectRoundTrips(false);
}

TEST(VariantRoundTrip, EveryTypeSingleAndListWithTheMigrationOn) {
    REQUIRE_ENCODING(true);
    ExpectRoundTrips(true);
    QexCheckCapture checks;
    Var v;
    EXPECT_EQ(VH::SetValue(QexBinary("a", 1), v.v), E_NOTIMPL);
    EXPECT_EQ(v.v.vt, VT_EMPTY);
    ASSERT_EQ(checks.Failed().size(), 1u);
    EXPECT_EQ(checks.Failed()[0].condition, "***ERROR*** not supported.");
}

// A second SetValue is refused whatever the type, and the first value stays: lVal is still 5 after
// the attempts with 6 and with a list. To reuse a variant, clear it first.
TEST(QexPLMVariantHelpers, WrittenOnce) {
    QexCheckCapture checks;
    Var v;
    ASSERT_EQ(VH::SetValue(5, v.v), S_OK);
    EXPECT_EQ(v.v.vt, VT_I4);
    EXPECT_EQ(VH::SetValue(6, v.v), E_FAIL);
    EXPECT_EQ(VH::SetValue(QexListValQexUnicodeString{"a"}, v.v), E_FAIL);
    EXPECT_EQ(v.v.lVal, 5);
    ASSERT_EQ(checks.Failed().size(), 2u);
    EXPECT_EQ(checks.Failed()[0].condition,
              "second call to SetValue (or QexPLMVariantHelpers::Init not called before)");
}

TEST(QexPLMVariantHelpers, TimesAreSecondsInADouble) {
    QexCheckCapture checks;
    Var v;
    ASSERT_EQ(VH::SetValue(QexTime(86400), v.v), S_OK);
    EXPECT_EQ(v.v.vt, VT_DATE);
    // The double counts seconds, although the code is VT_DATE. An OLE date counts days, so 86400
    // must not be handed to OLE date functions as it stands.
    EXPECT_EQ(v.v.date, 86400.0);
    QexTime back;
    EXPECT_EQ(VH::GetTimeValue(v.v, back, 1), S_OK);
    EXPECT_EQ(back, QexTime(86400));
    Var negative;
    // Negative times cannot be stored in a variant: they are reported as not valuated.
    EXPECT_EQ(VH::SetValue(QexTime(-1), negative.v), E_FAIL);
    EXPECT_EQ(checks.Failed().back().condition, "QexTime not valuated");
}

TEST(QexPLMVariantHelpers, EmptyListsAndEmptyBinaries) {
    REQUIRE_ENCODING(false);
    Var v;
    ASSERT_EQ(VH::SetValue(QexListValQexUnicodeString{}, v.v), S_OK);
    EXPECT_EQ(v.v.vt, VT_ARRAY);
    // An empty list has no array behind it, so code that reads parray must expect null. With no
    // element to look at, GetType cannot name a type either.
    EXPECT_EQ(v.v.parray, nullptr);
    unsigned int size = 9;
    EXPECT_EQ(VH::GetSize(v.v, size), S_OK);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(VH::GetType(v.v), VH::NotRecognised);
    Var b;
    ASSERT_EQ(VH::SetValue(QexBinary(), b.v), S_OK);
    EXPECT_EQ(b.v.vt, VT_BINARY);
    EXPECT_EQ(b.v.pBinary, nullptr);
    QexBinary out;
    EXPECT_EQ(VH::GetBinaryValue(b.v, out, 1), S_OK);
    EXPECT_TRUE(out.IsEmpty());
    QexCheckCapture checks;
    QexBinary full("x", 1);
    // The output must be empty on entry. The same call succeeds with out above and is refused for
    // full, which already holds a byte.
    EXPECT_EQ(VH::GetBinaryValue(b.v, full, 1), E_INVALIDARG);
}

TEST(QexPLMVariantHelpers, ReadersAndTheirMessages) {
    QexCheckCapture checks;
    Var text;
    BuildVariant("12", text.v);
    int i = 0;
    EXPECT_EQ(VH::GetIntValue(text.v, i, 1), S_OK);
    EXPECT_EQ(i, 12);
    Var word;
    BuildVariant("twelve", word.v);
    EXPECT_EQ(VH::GetIntValue(word.v, i, 1), E_FAIL);
    Var big;
    BuildVariant("4294967296", big.v);
    EXPECT_EQ(VH::GetIntValue(big.v, i, 1), E_FAIL);
    // 4294967296 is 2^32 and does not fit an int. The failed reads leave i at the 12 from the
    // first call.
    EXPECT_EQ(i, 12);
    ASSERT_EQ(checks.Failed().size(), 2u);
    EXPECT_EQ(checks.Failed()[0].condition, "GetIntValue pb");
    Var small;
    small.v.vt = VT_I2;
    small.v.iVal = -7;
    EXPECT_EQ(VH::GetIntValue(small.v, i, 1), S_OK);
    EXPECT_EQ(i, -7);
    // The last argument is a position counted from 1. A single value has only position 1, so 2 is
    // an invalid argument.
    EXPECT_EQ(VH::GetIntValue(small.v, i, 2), E_INVALIDARG);

    Var strings;
    VH::SetValue(QexListValQexUnicodeString{"a", "b"}, strings.v);
    QexListValQexUnicodeString list = {"kept"};
    EXPECT_EQ(VH::GetStringValue(strings.v, list), E_FAIL);
    // E_FAIL does not mean that the list was left alone: both strings were added after the one it
    // already held.
    EXPECT_EQ(list, (QexListValQexUnicodeString{"kept", "a", "b"}));
    double d = 0;
    EXPECT_EQ(VH::GetDoubleValue(strings.v, d, 1), E_FAIL);
    EXPECT_EQ(checks.Failed().back().condition, "GetDoubleValue pb");
}

TEST(QexPLMVariantHelpers, BooleansInArraysAreTrueOnlyForVariantTrue) {
    tagVARIANT elements[2];
    VariantInit(&elements[0]);
    VariantInit(&elements[1]);
    elements[0].vt = elements[1].vt = VT_BOOL;
    elements[0].boolVal = VARIANT_TRUE;
    // VARIANT_TRUE is -1, so a 1 counts as false when read from an array. The same element read on
    // its own below counts as true.
    elements[1].boolVal = 1;
    Var array;
    array.v.vt = VT_ARRAY;
    array.v.parray = BuildFromVariantArray(elements, 2);
    QexListValQexBoolean values;
    EXPECT_EQ(VH::GetBooleanValue(array.v, values), S_OK);
    EXPECT_EQ(values, (QexListValQexBoolean{1, 0}));
    unsigned char b = 0;
    EXPECT_EQ(VH::GetBooleanValue(elements[1], b, 1), S_OK);
    EXPECT_EQ(b, 1);
}

TEST(QexPLMVariantHelpers, Texts) {
    Var none, user, strings, integer;
    QexUnicodeString out("unchanged");
    // An empty variant gives S_FALSE and leaves the text as it was, so SUCCEEDED alone does not
    // tell whether out was written. VT_NULL at the end is a failure instead.
    EXPECT_EQ(VH::AsString(none.v, out, nullptr), S_FALSE);
    EXPECT_EQ(out.str(), "unchanged");
    user.v.vt = VT_USERDEFINED;
    // The text comes from the type code alone and no record is needed for it.
    user.v.pvRecord = nullptr;
    EXPECT_EQ(VH::AsString(user.v, out, nullptr), S_OK);
    EXPECT_EQ(out.str(), "UserDefined");
    VH::SetValue(QexListValQexUnicodeString{"a", "b"}, strings.v);
    // A single output text cannot hold a list, so AsString and _AsString each put a fixed word
    // there. The overload that takes a list of texts gives the elements.
    EXPECT_EQ(VH::AsString(strings.v, out, nullptr), S_OK);
    EXPECT_EQ(out.str(), "MultiValuated");
    EXPECT_EQ(VH::_AsString(strings.v, out, Hex), S_OK);
    EXPECT_EQ(out.str(), "ArrayNotSupported");
    QexListValQexUnicodeString texts;
    EXPECT_EQ(VH::AsString(strings.v, texts, Hex), S_OK);
    EXPECT_EQ(texts, (QexListValQexUnicodeString{"a", "b"}));
    VH::SetValue(-3, integer.v);
    EXPECT_EQ(VH::AsString(integer.v, out, nullptr), S_OK);
    EXPECT_EQ(out.str(), "-3");
    Var nul;
    nul.v.vt = VT_NULL;
    EXPECT_EQ(VH::AsString(nul.v, out, nullptr), E_FAIL);
}

TEST(QexPLMVariantHelpers, BinaryTextsGoThroughTheWriter) {
    REQUIRE_ENCODING(false);
    Var binaries;
    ASSERT_EQ(VH::SetValue(QexListValQexBinary{QexBinary("\xAB", 1), QexBinary()}, binaries.v), S_OK);
    // GetType and GetAttrType name the element type and do not show that this is a list, while
    // GetVariantType below does, with ArrayOfBinary.
    EXPECT_EQ(VH::GetType(binaries.v), VH::Binary);
    EXPECT_EQ(VH::GetAttrType(binaries.v), AttrTypes_Binary);
    QexListValQexUnicodeString texts;
    EXPECT_EQ(VH::AsString(binaries.v, texts, Hex), S_OK);
    EXPECT_EQ(texts, (QexListValQexUnicodeString{"AB", ""}));
    QexPLMVariantTypeHelpers::VariantType type = QexPLMVariantTypeHelpers::NotRecognised;
    EXPECT_EQ(QexPLMVariantTypeHelpers::GetVariantType(binaries.v, type), S_OK);
    EXPECT_EQ(type, QexPLMVariantTypeHelpers::ArrayOfBinary);
}

TEST(QexPLMVariantTypeHelpers, Codes) {
    using T = QexPLMVariantTypeHelpers;
    // Integer and floating-point codes of different widths fall together into Int and Double. A
    // code without a type is not an error: the call returns S_OK with NotRecognised.
    const std::pair<VARTYPE, T::VariantType> scalars[] = {{VT_I2, T::Int},
                                                          {VT_I4, T::Int},
                                                          {VT_UI1, T::Int},
                                                          {VT_R4, T::Double},
                                                          {VT_R8, T::Double},
                                                          {VT_DATE, T::Time},
                                                          {VT_BOOL, T::Boolean},
                                                          {VT_VARIANT, T::NotRecognised},
                                                          {VT_EMPTY, T::NotRecognised}};
    for (const auto& [code, expected] : scalars) {
        tagVARIANT v;
        VariantInit(&v);
        v.vt = code;
        v.lVal = 0;
        T::VariantType type = T::String;
        EXPECT_EQ(T::GetVariantType(v, type), S_OK) << code;
        EXPECT_EQ(type, expected) << code;
    }
    tagVARIANT mixed[2];
    VariantInit(&mixed[0]);
    VariantInit(&mixed[1]);
    mixed[0].vt = VT_I4;
    mixed[1].vt = VT_R8;
    Var array;
    array.v.vt = VT_ARRAY;
    array.v.parray = BuildFromVariantArray(mixed, 2);
    QexCheckCapture checks;
    T::VariantType type = T::String;
    // An array must hold one element type throughout, so an integer next to a double has no array
    // type.
    EXPECT_EQ(T::GetVariantType(array.v, type), E_UNEXPECTED);

    AttrTypes attr = AttrTypes_Binary;
    T::VariantType out = T::NotRecognised;
    EXPECT_EQ(T::Convert(attr, 1, out), S_OK);
    EXPECT_EQ(out, T::ArrayOfBinary);
    attr = AttrTypes_Enum;
    EXPECT_EQ(T::Convert(attr, 0, out), S_OK);
    // S_OK does not mean that out was written: for an enumeration it still holds the result of the
    // call before. A caller should start from a known value and check it afterwards.
    EXPECT_EQ(out, T::ArrayOfBinary);
    QexPLMUloAttr kind = QexPLMUloAttr_PLMID;
    EXPECT_EQ(T::Convert(kind, 0, out), E_FAIL);
    EXPECT_EQ(out, T::ArrayOfBinary);
    unsigned char multi = 0;
    EXPECT_EQ(T::Convert(T::ArrayOfOther, kind, multi), S_OK);
    EXPECT_EQ(kind, QexPLMUloAttr_None);
    EXPECT_EQ(multi, 1);
}

TEST(QexPLMVariantHelpersPrivate, ArraysOfVariantsIntoOneList) {
    tagVARIANT values[3];
    for (int i = 0; i < 3; ++i) {
        // These are plain structures without the Var guard, so they are initialised here and
        // cleared by hand near the end.
        VH::Init(values[i]);
        VH::SetValue(4 + i, values[i]);
    }
    QexUloAny out;
    ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert(values, 3, out), S_OK);
    QexRawCollint ints;
    ASSERT_EQ(QexPLMUloHelpers::GetInteger(out, ints), S_OK);
    EXPECT_EQ(ints, (QexRawCollint{4, 5, 6}));
    // The target must be unset. out still holds 4, 5 and 6, and the call refuses it instead of
    // appending.
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(values, 3, out), E_INVALIDARG);

    QexUloAny untouched;
    // No elements and a null array both count as nothing to do: the call succeeds and the value
    // stays unset.
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(values, 0, untouched), S_OK);
    EXPECT_TRUE(untouched.IsUnset());
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(nullptr, 3, untouched), S_OK);

    QexCheckCapture checks;
    // The old value is cleared before the element is filled with a string. An integer, a string
    // and an integer then cannot form one list, and the target is left unset.
    VH::Clear(values[1]);
    BuildVariant("x", values[1]);
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(values, 3, untouched), E_UNEXPECTED);
    EXPECT_TRUE(untouched.IsUnset());
    tagVARIANT user[1];
    VariantInit(&user[0]);
    user[0].vt = VT_USERDEFINED;
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(user, 1, untouched), E_UNEXPECTED);
    for (tagVARIANT& v : values)
        VH::Clear(v);

    QexTraceCapture trace;
    tagVARIANT nothing[1];
    VariantInit(&nothing[0]);
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(nothing, 1, untouched), S_OK);
    EXPECT_TRUE(untouched.IsUnset());
    // The call succeeds on an empty variant, so the trace is the only sign that its type was not
    // known.
    EXPECT_EQ(trace.Abends(), std::vector<std::string>{"***ERROR*** unknown type"});
}

// A variant has no code for enumerations, so one half of the value is chosen: Convert writes the
// index 2 and Convert2 writes the key "Red".
TEST(QexPLMVariantHelpersPrivate, EnumerationsAsIndexOrKey) {
    QexUloAny e;
    e.SetEnum(QexUloKeyString("Red"), 2);
    Var index, key;
    ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert(e, index.v), S_OK);
    EXPECT_EQ(index.v.vt, VT_I4);
    EXPECT_EQ(index.v.lVal, 2);
    ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert2(e, key.v), S_OK);
    QexUnicodeString text;
    EXPECT_EQ(VH::GetStringValue(key.v, text, 1), S_OK);
    EXPECT_EQ(text.str(), "Red");
    Var none;
    // The two directions differ: an unset value cannot be written to a variant, but an empty
    // variant reads back as an unset value with S_OK.
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(QexUloAny(), none.v), E_FAIL);
    EXPECT_EQ(none.v.vt, VT_EMPTY);
    QexUloAny back;
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(none.v, back), S_OK);
    EXPECT_TRUE(back.IsUnset());
}

} // namespace
