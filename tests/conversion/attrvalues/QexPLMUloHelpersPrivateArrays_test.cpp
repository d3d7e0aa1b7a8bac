/*
 * Checks the conversion of QexUloAny values into caller-owned C arrays, one of VARIANTs and one of
 * QexString, plus the check that two type and multi pairs agree. Each successful call hands over a
 * new array and its count, which the test must release. On an unset value or a failure, the calls
 * leave a null pointer and a count of -1. Several tests therefore start from other values, so that
 * the reset is visible.
 */
#include <gtest/gtest.h>

#include <memory>

#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <havrel/QexPLMVariantHelpers.h>
#include <havrel/QexPLMVariantHelpersPrivate.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexTraceCapture.h>

namespace {

// Frees an array of VARIANTs handed over by Convert.
struct VariantArray {
    tagVARIANT* items = nullptr;
    int count = -1;
    // A null pointer skips the loop, so the count of -1 left by a failed or empty conversion does
    // no harm. Each VARIANT is cleared before delete[], since delete[] alone would not release
    // what a VARIANT refers to.
    ~VariantArray() {
        for (int i = 0; items && i < count; ++i)
            QexPLMVariantHelpers::Clear(items[i]);
        delete[] items;
    }
};

TEST(QexPLMUloHelpersPrivateArrays, EmptyValueGivesNoArray) {
    VariantArray array;
    // The count already starts at -1, so it is set to 5 here to show that Convert writes it.
    array.count = 5;
    EXPECT_EQ(QexPLMUloHelpersPrivate::Convert(QexUloAny(), array.items, array.count), S_OK);
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.count, -1);
    // A non-null marker that is never dereferenced. It shows that Convert overwrites the pointer
    // with null even though the call returns S_OK.
    QexString* texts = reinterpret_cast<QexString*>(1);
    int count = 0;
    EXPECT_EQ(QexPLMUloHelpersPrivate::Convert(QexUloAny(), texts, count), S_OK);
    EXPECT_EQ(texts, nullptr);
    EXPECT_EQ(count, -1);
}

TEST(QexPLMUloHelpersPrivateArrays, AnyValueToVariantsAndBackThroughTheArrayConversion) {
    QexUloAny values[4];
    QexPLMUloHelpers::SetInteger(values[0], QexRawCollint{7, -8, 9});
    QexPLMUloHelpers::SetString(values[1], QexListValQexUnicodeString{"x", "y"});
    QexPLMUloHelpers::SetTime(values[2], QexListValQexTime{QexTime(1), QexTime(1LL << 35)});
    values[3].SetDouble(2.25);
    for (const QexUloAny& value : values) {
        // Declared inside the loop so that each pass frees its own array before the next
        // conversion.
        VariantArray array;
        ASSERT_EQ(QexPLMUloHelpersPrivate::Convert(value, array.items, array.count), S_OK);
        ASSERT_EQ(array.count, value.IsList() ? value.GetSize() : 1);
        QexUloAny back;
        ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert(array.items, array.count, back), S_OK);
        if (value.IsList()) {
            EXPECT_EQ(back, value);
        } else {
            // A VARIANT array always comes back as a list here, so the single 2.25 returns as a
            // list of one. Elements are counted from 1.
            QexUloAny first;
            ASSERT_EQ(back.GetElement(1, first), S_OK);
            EXPECT_EQ(first, value);
        }
    }
}

TEST(QexPLMUloHelpersPrivateArrays, EnumerationsAreTheirIntegers) {
    QexUloAny list = QexUloAny::BuildDefaultValue(QexUloKind_List);
    QexUloAny e;
    e.SetEnum(QexUloKeyString("A"), 3);
    list.Append(e);
    e.SetEnum(QexUloKeyString("B"), 4);
    list.Append(e);
    VariantArray array;
    ASSERT_EQ(QexPLMUloHelpersPrivate::Convert(list, array.items, array.count), S_OK);
    ASSERT_EQ(array.count, 2);
    EXPECT_EQ(array.items[1].vt, VT_I4);
    EXPECT_EQ(array.items[1].lVal, 4);
}

TEST(QexPLMUloHelpersPrivateArrays, FailureFreesTheArrayAndLeavesNoOutput) {
    // A time VARIANT cannot hold a negative time: the second element fails.
    QexUloAny times;
    QexPLMUloHelpers::SetTime(times, QexListValQexTime{QexTime(5), QexTime(-5)});
    QexCheckCapture checks;
    VariantArray array;
    EXPECT_EQ(QexPLMUloHelpersPrivate::Convert(times, array.items, array.count), E_FAIL);
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.count, -1);
}

TEST(QexPLMUloHelpersPrivateArrays, ByteStrings) {
    QexUloAny doubles;
    QexPLMUloHelpers::SetDouble(doubles, QexRawColldouble{1.5, 1234567.5, -0.25});
    QexString* texts = nullptr;
    int count = 0;
    ASSERT_EQ(QexPLMUloHelpersPrivate::Convert(doubles, texts, count), S_OK);
    // Takes ownership before the count is asserted, so an early return from the test still frees
    // the array.
    std::unique_ptr<QexString[]> owned(texts);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(texts[0].str(), "1.5");
    // Doubles are written with six significant digits here, so 1234567.5 becomes 1.23457e+06.
    EXPECT_EQ(texts[1].str(), "1.23457e+06");
    EXPECT_EQ(texts[2].str(), "-0.25");

    QexUloAny booleans;
    QexPLMUloHelpers::SetBoolean(booleans, QexListValQexBoolean{1, 0});
    ASSERT_EQ(QexPLMUloHelpersPrivate::Convert(booleans, texts, count), S_OK);
    // Convert has overwritten texts with a new array while owned still held the first one. The
    // reset frees the first and takes the second.
    owned.reset(texts);
    EXPECT_EQ(texts[1].str(), "FALSE");

    QexTraceCapture trace;
    QexUloAny binary;
    binary.SetBinary(QexBinary("a", 1));
    // The failed call nulls texts, but the boolean array stays in owned and is freed once at the
    // end of the test.
    EXPECT_EQ(QexPLMUloHelpersPrivate::Convert(binary, texts, count), E_NOTIMPL);
    EXPECT_EQ(texts, nullptr);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(trace.Abends(), std::vector<std::string>{"***ERROR*** not implemented"});
}

TEST(QexPLMUloHelpersPrivateArrays, IntegrityOfTwoShapes) {
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMUloHelpersPrivate::_CheckIntegrity(AttrTypes_Integer, 1, AttrTypes_Integer, 1), S_OK);
    EXPECT_EQ(QexPLMUloHelpersPrivate::_CheckIntegrity(AttrTypes_Integer, 0, AttrTypes_Integer, 1),
              E_UNEXPECTED);
    EXPECT_EQ(QexPLMUloHelpersPrivate::_CheckIntegrity(AttrTypes_String, 0, AttrTypes_Enum, 0), E_UNEXPECTED);
    // Three pairs are compared and two are refused, one for a different multi and one for a
    // different type.
    EXPECT_EQ(checks.Failed().size(), 2u);
}

} // namespace
