/*
 * Streams attribute values to text through QexIPLMAttrReadHelpers, with an in-memory record as the
 * source. Stream finds the attribute by name on the type, asks the record for the value and writes
 * the result into the caller's string. A test therefore fills the record first and then compares
 * the text. The cases cover single values, multi-valued attributes, a given list of names and the
 * names listed by the record itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <qex/QexCheckCapture.h>
#include <qex/QexTime.h>

#include <havrel/QexIPLMAttrReadHelpers.h>
#include <havrel/QexIPLMAttrReadNotImpl.h>

#include "AttributeDictionaryFixture.h"

namespace {

// A record whose values are held by attribute name; a name without a value answers E_FAIL and no object.
class FakeRecord : public QexIPLMAttrReadNotImpl {
public:
    std::map<std::string, QexUloAny> values;
    // Separate from the values: it alone decides which names ListAttributeNames reports, and in
    // which order.
    std::vector<std::string> names;

    // On success the caller gets a new object and owns it. A value that cannot be read as a string
    // counts as missing, and the output pointer is then left as it was.
    HRESULT GetStringValue(QexPLMAttribute* a, QexUnicodeString** out) override {
        QexUnicodeString text;
        if (!Find(a) || FAILED(Find(a)->GetString(text)))
            return E_FAIL;
        *out = new QexUnicodeString(text);
        return S_OK;
    }
    HRESULT GetIntegerValue(QexPLMAttribute* a, int& out) override {
        // Plain values need no allocation; the code of the conversion is passed on as it is.
        return Find(a) ? Find(a)->GetInteger(out) : E_FAIL;
    }
    HRESULT GetDoubleValue(QexPLMAttribute* a, double& out) override {
        return Find(a) ? Find(a)->GetDouble(out) : E_FAIL;
    }
    HRESULT GetBooleanValue(QexPLMAttribute* a, bool& out) override {
        return Find(a) ? Find(a)->GetBoolean(out) : E_FAIL;
    }
    HRESULT GetTimeValue(QexPLMAttribute* a, QexTime** out) override {
        std::int64_t seconds = 0;
        if (!Find(a) || FAILED(Find(a)->GetTime(seconds)))
            return E_FAIL;
        *out = new QexTime(seconds);
        return S_OK;
    }
    HRESULT GetBinaryValue(QexPLMAttribute* a, QexBinary** out) override {
        QexBinary bytes;
        if (!Find(a) || FAILED(Find(a)->GetBinary(bytes)))
            return E_FAIL;
        *out = new QexBinary(bytes);
        return S_OK;
    }
    HRESULT GetAnyValue(QexPLMAttribute* a, QexUloAny& out) override {
        if (!Find(a))
            return E_FAIL;
        // Copies the whole value, so a list arrives with all its entries in one call.
        out = *Find(a);
        return S_OK;
    }
    HRESULT ListAttributeNames(int, QexListValQexString& out) override {
        for (const std::string& n : names)
            out.Append(QexString(n));
        return S_OK;
    }

private:
    // The key is the text of the attribute's id, so tests must store values under exactly that
    // name. The returned pointer leads into the map and ends with its entry.
    const QexUloAny* Find(QexPLMAttribute* a) const {
        const auto found = values.find(a->GetId().ConvertToChar());
        return found == values.end() ? nullptr : &found->second;
    }
};

class AttributeStreaming : public AttributeDictionaryFixture {
protected:
    // The text begins as "start", which lets a test see whether Stream replaces, keeps or extends
    // what was there. S_OK is expected on each call, even when the record has no value.
    std::string Text(QexPLMType* type, const char* name,
                     QexIPLMAttrReadHelpers::eMode mode = QexIPLMAttrReadHelpers::AllValues,
                     const char* start = "") {
        QexUnicodeString text(start);
        EXPECT_EQ(QexIPLMAttrReadHelpers::Stream(type, &_record, QexUloKeyString(name), text, mode), S_OK)
            << name;
        return text.str();
    }
    FakeRecord _record;
};

TEST_F(AttributeStreaming, SingleValuesByType) {
    QexPLMType* part = Type("AttrPart");
    _record.values["A_string"].SetString("hello");
    _record.values["A_int"].SetInteger(-7);
    _record.values["A_bool"].SetBoolean(true);
    _record.values["A_double"].SetDouble(2.5);
    // Larger than a signed 32-bit integer can hold (2147483647), so the seconds must stay 64 bits
    // wide on the whole way.
    _record.values["A_date"].SetTime(4102444800);
    // Each byte becomes two upper-case hexadecimal digits, so 0x01 keeps its leading zero:
    // x'AB01'.
    const unsigned char bytes[] = {0xAB, 0x01};
    _record.values["A_binary"].SetBinary(QexBinary(bytes, 2));
    _record.values["A_enum"].SetString("Green");
    // A single value replaces the earlier text "old".
    EXPECT_EQ(Text(part, "A_string", QexIPLMAttrReadHelpers::AllValues, "old"), "hello");
    EXPECT_EQ(Text(part, "A_int"), "-7");
    EXPECT_EQ(Text(part, "A_bool"), "TRUE");
    EXPECT_EQ(Text(part, "A_double"), "2.5");
    EXPECT_EQ(Text(part, "A_date"), "4102444800");
    EXPECT_EQ(Text(part, "A_binary"), "x'AB01'");
    EXPECT_EQ(Text(part, "A_enum"), "Green");
    // Failed getters: the text of a missing value.
    EXPECT_EQ(Text(part, "A_text", QexIPLMAttrReadHelpers::AllValues, "kept"), "kept");
    EXPECT_EQ(Text(Type("AttrPart"), "A_double", QexIPLMAttrReadHelpers::AllValues), "2.5");
    _record.values.erase("A_bool");
    // A missing boolean reads as "FALSE", so the text alone does not tell it from a stored false.
    EXPECT_EQ(Text(part, "A_bool"), "FALSE");
}

TEST_F(AttributeStreaming, MultiValuesAreAppendedWithSeparators) {
    QexPLMType* child = Type("AttrChild");
    for (int v : {3, 5, 8})
        _record.values["C_ints"].AppendInteger(v);
    EXPECT_EQ(Text(child, "C_ints"), "3, 5, 8");
    EXPECT_EQ(Text(child, "C_ints", QexIPLMAttrReadHelpers::FirstValueOnly), "3");
    // Unlike a single value, a multi-valued one is added to the text already there: "n=" followed
    // by "3, 5, 8".
    EXPECT_EQ(Text(child, "C_ints", QexIPLMAttrReadHelpers::AllValues, "n="), "n=3, 5, 8");
}

TEST_F(AttributeStreaming, ListsStopAtTheFirstUnknownName) {
    QexPLMType* child = Type("AttrChild");
    _record.values["A_string"].SetString("a");
    _record.values["C_own"].SetString("b");
    // The unknown name stands in the middle: "a" is already written and stays, and C_own is not
    // reached although it has a value.
    const QexListValQexString names{QexString("A_string"), QexString("Nope"), QexString("C_own")};
    QexListValQexUnicodeString texts;
    QexCheckCapture checks;
    EXPECT_EQ(
        QexIPLMAttrReadHelpers::Stream(child, &_record, names, texts, QexIPLMAttrReadHelpers::AllValues),
        E_UNEXPECTED);
    ASSERT_EQ(texts.Size(), 1);
    EXPECT_EQ(texts[1], "a");
    QexUnicodeString text;
    EXPECT_EQ(QexIPLMAttrReadHelpers::Stream(nullptr, &_record, QexUloKeyString("A_string"), text,
                                             QexIPLMAttrReadHelpers::AllValues),
              E_INVALIDARG);
}

TEST_F(AttributeStreaming, EveryListedAttributeOfTheRecord) {
    QexPLMType* child = Type("AttrChild");
    // The reverse of the map's sorted order, so the order of the results must come from this list.
    _record.names = {"C_own", "A_string"};
    _record.values["A_string"].SetString("a");
    _record.values["C_own"].SetString("b");
    // Not const here, unlike in the test before: this overload fills the names itself, parallel to
    // the texts.
    QexListValQexString names;
    QexListValQexUnicodeString texts;
    ASSERT_EQ(
        QexIPLMAttrReadHelpers::Stream(child, &_record, names, texts, QexIPLMAttrReadHelpers::AllValues),
        S_OK);
    ASSERT_EQ(names.Size(), 2);
    EXPECT_EQ(names[1].str(), "C_own");
    EXPECT_EQ(texts[1], "b");
    EXPECT_EQ(texts[2], "a");
}

} // namespace
