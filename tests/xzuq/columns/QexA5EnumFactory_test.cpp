/*
 * Builds enumeration values from integers in answer text, using parallel lists of values and keys.
 * A known integer gives its key and index, an unknown one gives nothing but a trace, and text that
 * is no integer is an error.
 */
#include <havrel/QexA5EnumFactory.h>

#include <gtest/gtest.h>

#include <qex/QexA5FieldDescription.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

namespace {

// There are three values but only two keys on purpose, so that 3 is a listed value without a key.
QexUloSR<QexA5EnumFactory> Factory() {
    QexRawCollint values;
    values.Append(1);
    values.Append(2);
    values.Append(3);
    QexListValQexString keys;
    keys.Append(QexString("A"));
    keys.Append(QexString("B"));
    QexUloSR<QexA5EnumFactory> factory;
    factory.Attach(new QexA5EnumFactory("ENUMFactory_Part_state", values, keys));
    return factory;
}

TEST(QexA5EnumFactory, BuildsTheEnumerationValueOfAnInteger) {
    const auto factory = Factory();
    EXPECT_EQ(factory->GetIdentifier(), "ENUMFactory_Part_state");
    const QexA5::FieldDescription field;
    QexUloAny out;
    // The length of 1 limits reading to the "2"; the rest of the text must not be looked at.
    ASSERT_EQ(factory->Build("2 trailing", 1, field, out), S_OK);
    ASSERT_EQ(out.GetSize(), 1);
    QexUloKeyString key;
    int index = 0;
    EXPECT_EQ(out.GetEnum(key, 1), S_OK);
    EXPECT_EQ(out.GetEnum(index, 1), S_OK);
    EXPECT_EQ(key.GetText(), "B");
    EXPECT_EQ(index, 2);
    const QexA5EnumFactory copy(*factory);
    EXPECT_EQ(copy.GetIdentifier(), factory->GetIdentifier());
}

TEST(QexA5EnumFactory, UnknownIntegersGiveNothingAndATrace) {
    const auto factory = Factory();
    const QexA5::FieldDescription field;
    QexTraceCapture traces;
    QexUloAny out;
    EXPECT_EQ(factory->Build("7", 1, field, out), S_OK);
    // 3 is treated like the unlisted 7, as it has no key: the call succeeds, the output stays
    // unset and one trace is written for each.
    EXPECT_EQ(factory->Build("3", 1, field, out), S_OK);
    EXPECT_TRUE(out.IsUnset());
    EXPECT_EQ(traces.XmlTraces().size(), 2u);
    EXPECT_EQ(factory->Build("x", 1, field, out), E_FAIL);
}

} // namespace
