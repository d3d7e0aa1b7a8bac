/*
 * Checks a JSON array that is filled by appending, read by positions counted from 1, and turned
 * into text and back. A getter whose type does not fit the element reports E_FAIL. Arrays and
 * objects go in and come out as copies, so an array can be appended to itself or read into itself.
 * The written text serves as the record of the whole content.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>

namespace {

std::string Text(const QexUloJsonArray& a) {
    QexUnicodeString s;
    a.WriteString(s);
    return s.str();
}

TEST(QexUloJsonArray, AppendsInOrderAndReadsFromOne) {
    QexUloJsonArray a;
    a.AppendString("s");
    a.AppendInt(-1);
    a.AppendUInt(4000000000u);
    a.AppendDouble(0.5);
    a.AppendBoolean(true);
    QexUloJsonObject o;
    o.PutInt("k", 1);
    a.AppendObject(o);
    a.AppendArray(a); // a copy of the array as it was
    EXPECT_EQ(Text(a), R"(["s",-1,4000000000,0.5,true,{"k":1},["s",-1,4000000000,0.5,true,{"k":1}]])");
    ASSERT_EQ(a.Size(), 7);

    QexUnicodeString s;
    std::int32_t i = 0;
    std::uint32_t u = 0;
    double d = 0;
    bool b = false;
    EXPECT_EQ(a.GetString(1, s), S_OK);
    EXPECT_EQ(s, "s");
    EXPECT_EQ(a.GetInt(2, i), S_OK);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(a.GetUInt(2, u), E_FAIL); // negative
    EXPECT_EQ(a.GetUInt(3, u), S_OK);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(a.GetInt(3, i), E_FAIL); // does not fit 32 signed bits
    EXPECT_EQ(a.GetDouble(4, d), S_OK);
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(a.GetBoolean(5, b), S_OK);
    EXPECT_TRUE(b);
    QexUloJsonObject element;
    EXPECT_EQ(a.GetObject(6, element), S_OK);
    EXPECT_TRUE(element.HasMember("k"));
    EXPECT_EQ(a.GetObject(1, element), E_FAIL);
    QexUloJsonArray nested;
    EXPECT_EQ(a.GetArray(7, nested), S_OK);
    EXPECT_EQ(nested.Size(), 6);
    // The source is a part of the array being overwritten, so its content has to survive the loss
    // of the old content. The size drops from 7 to 6.
    EXPECT_EQ(a.GetArray(7, a), S_OK); // into itself
    EXPECT_EQ(a.Size(), 6);

    // The array now has six elements, so 7 is the first position past the end and 0 lies just
    // before the start.
    for (int outside : {0, 7, -1})
        EXPECT_EQ(a.GetString(outside, s), E_FAIL);
}

TEST(QexUloJsonArray, BinaryIsCarriedAsHexadecimalText) {
    const QexByte bytes[] = {0x00, 0xAB, 0x7F};
    QexUloJsonArray a;
    EXPECT_EQ(a.AppendBinary(QexBinary(bytes, 3), 16, 0), S_OK);
    // A refused base or flag value appends nothing: the text below has a single element from the
    // three AppendBinary calls.
    EXPECT_EQ(a.AppendBinary(QexBinary(bytes, 3), 10, 0), E_INVALIDARG);
    EXPECT_EQ(a.AppendBinary(QexBinary(bytes, 3), 16, 1), E_INVALIDARG);
    a.AppendString("0aff");
    a.AppendString("abc");
    a.AppendString("zz");
    a.AppendInt(1);
    EXPECT_EQ(Text(a), R"(["00AB7F","0aff","abc","zz",1])");

    QexBinary out;
    ASSERT_EQ(a.GetBinary(1, out, 16, 0), S_OK);
    EXPECT_EQ(out, QexBinary(bytes, 3));
    ASSERT_EQ(a.GetBinary(2, out, 16, 0), S_OK); // either case is read
    EXPECT_EQ(out.GetSize(), 2u);
    EXPECT_EQ(out.GetData()[1], 0xFF);
    // Position 3 has an odd number of digits, 4 has characters that are not hexadecimal, 5 is a
    // number and 6 is past the end. The output keeps the two bytes read from position 2.
    for (int bad : {3, 4, 5, 6})
        EXPECT_EQ(a.GetBinary(bad, out, 16, 0), E_FAIL) << bad;
    EXPECT_EQ(out.GetSize(), 2u);
    EXPECT_EQ(a.GetBinary(1, out, 16, 2), E_INVALIDARG);
}

TEST(QexUloJsonArray, LoadingRefusesAnythingButOneArray) {
    QexUloJsonArray a;
    ASSERT_EQ(a.LoadFromString(R"([1, {"x": [true]}])"), S_OK);
    // The first and third texts are valid JSON but not arrays; the others are cut short or empty.
    // The array loaded above must survive each of them.
    for (const char* text : {"{}", "[1,", "1", ""}) {
        EXPECT_EQ(a.LoadFromString(text), E_FAIL) << text;
        EXPECT_EQ(Text(a), R"([1,{"x":[true]}])");
    }
}

} // namespace
