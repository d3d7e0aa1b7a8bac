/*
 * Exercises three small stream records: a descriptor extended with a URL, a descriptor paired with
 * an object identifier and a vault URL, and a replication record that prints itself. Each test
 * builds its records from literal values, reads them back through getters that fill an argument
 * and return an HRESULT, then checks how they compare.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMGRDStreamDesc.h>
#include <havrel/QexPLMReplicationStreamInfo.h>
#include <havrel/QexPLMSDId.h>
#include <qex/QexMetaClass.h>
#include <qex/QexPLMID_Simple_Builder.h>
#include <qex/QexUloErrorLogCapture.h>

namespace {

// The text is parsed once and the same value fills three arguments of the builder, while
// repository and type stay fixed. Two identifiers made here therefore differ only through the text
// passed in.
QexPLMID Id(const char* physical) {
    QexPLMID_Any any;
    any.FromString(physical);
    QexPLMID_Simple simple;
    QexPLMID_Simple_Builder::GeneratePLMID(QexPLMRepositoryName("PLM1"), 1,
                                           QexPLMTypeId("Part", "Modeler", "PRODUCT"), any, any, any, simple);
    return QexPLMID(simple);
}

TEST(QexPLMGRDStreamDesc, CarriesTheUrlAndItsMetaClass) {
    const QexPLMStreamDescriptor source(7, "Main", "Doc", 5, "File", "vault1");
    const QexPLMGRDStreamDesc fromPointer(&source, "grd://PXn/a");
    QexUnicodeString url;
    ASSERT_EQ(fromPointer.GetUrl(url), S_OK);
    EXPECT_EQ(url, "grd://PXn/a");
    EXPECT_EQ(fromPointer.isEquivalent(source), S_OK);
    const QexPLMGRDStreamDesc fromNull(nullptr, "grd://PXn/b");
    QexUnicodeString format;
    EXPECT_EQ(fromNull.GetFormat(format), E_FAIL); // no properties but the URL
    const QexPLMGRDStreamDesc byValues(7, "Main", "Doc", 5, "File", "grd://PXn/c");
    byValues.GetUrl(url);
    EXPECT_EQ(url, "grd://PXn/c");
    QexPLMGRDStreamDesc assigned;
    assigned = byValues;
    assigned.GetUrl(url);
    EXPECT_EQ(url, "grd://PXn/c");

    EXPECT_STREQ(QexPLMGRDStreamDesc::ClassName(), "QexPLMGRDStreamDesc");
    EXPECT_STREQ(fromPointer.IsA(), "QexPLMGRDStreamDesc");
    EXPECT_TRUE(fromPointer.IsAKindOf("QexBaseUnknown"));
    const QexMetaClass* meta = QexPLMGRDStreamDesc::MetaObject();
    ASSERT_NE(meta, nullptr);
    EXPECT_STREQ(meta->LateType(), "0");
    EXPECT_STREQ(meta->Framework(), "Havrel");
    // Compared as pointers, so the base must be the very meta object that QexBaseUnknown returns,
    // not one with equal contents.
    EXPECT_EQ(meta->GetBase(), QexBaseUnknown::MetaObject());
}

TEST(QexPLMSDId, HoldsItsFieldsAndComparesThem) {
    QexUloErrorLogCapture log; // the descriptors' operator== logs
    const QexPLMStreamDescriptor main(7, "Main", "Doc", 5);
    QexPLMSDId a(main, Id("0123456789ABCDEF0123456789ABCDEF"));
    QexVVSUrl* url = nullptr;
    ASSERT_EQ(a.GetVVSUrl(url), S_OK);
    // A record built without a URL still hands out a URL object, an empty one, so the pointer can
    // be dereferenced.
    EXPECT_TRUE(url->IsEmpty());
    EXPECT_EQ(a.SetVVSUrl(nullptr), E_INVALIDARG);
    QexVVSUrl vault(QexUnicodeString("vvs://a"));
    EXPECT_EQ(a.SetVVSUrl(&vault), S_OK);

    QexPLMSDId copy(a);
    EXPECT_FALSE(a != a);
    EXPECT_FALSE(a != copy);
    QexVVSUrl other(QexUnicodeString("vvs://b"));
    copy.SetVVSUrl(&other);
    EXPECT_TRUE(a != copy);
    copy = a;
    EXPECT_FALSE(a != copy);
    const QexPLMSDId otherObject(main, Id("00000000000000000000000000000002"));
    EXPECT_TRUE(a != otherObject);
    const QexPLMSDId otherRole(QexPLMStreamDescriptor(7, "Thumb", "Doc", 5),
                               Id("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_TRUE(a != otherRole);

    QexPLMStreamDescriptor* held = nullptr;
    QexPLMID* id = nullptr;
    ASSERT_EQ(a.GetStreamDescriptor(held), S_OK);
    ASSERT_EQ(a.GetPLMId(id), S_OK);
    EXPECT_EQ(held->isEquivalent(main), S_OK);
    EXPECT_EQ(*id, Id("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_STREQ(a.IsA(), "QexPLMSDId");
    EXPECT_STREQ(QexPLMSDId::MetaObject()->LateType(), "QexNULL");
}

TEST(QexPLMReplicationStreamInfo, EqualByUrlAndPrintsItsFields) {
    const QexVVSUrl url(QexUnicodeString("vvs://a"));
    const QexPLMReplicationStreamInfo a("file-1", url, "Doc", 3);
    const QexPLMReplicationStreamInfo b("file-2", url, "Img", 4);
    const QexPLMReplicationStreamInfo c("file-1", QexVVSUrl(QexUnicodeString("vvs://b")), "Doc", 3);
    // Same URL but different file, type and stamp: equal. The third record repeats the first one's
    // file, type and stamp under another URL and is unequal, so the URL alone decides.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != c);
    EXPECT_EQ(a.ToUnicodeString(),
              "QexPLMReplicationStreamInfo(url='vvs://a',fileId='file-1',typeLate='Doc',markStamp=3)");
    // Caller texts holding "%" are printed as they are.
    const QexPLMReplicationStreamInfo percent("%s%n", url, "%d", -1);
    EXPECT_EQ(percent.ToUnicodeString(),
              "QexPLMReplicationStreamInfo(url='vvs://a',fileId='%s%n',typeLate='%d',markStamp=-1)");
    QexString fileId;
    int mark = 0;
    // Read from the second record, which equals the first, to show that equality leaves its own
    // file and stamp in place.
    EXPECT_EQ(b.GetFileId(fileId), S_OK);
    EXPECT_EQ(b.GetMarkStamp(mark), S_OK);
    EXPECT_EQ(fileId.str(), "file-2");
    EXPECT_EQ(mark, 4);
}

} // namespace
