/*
 * Builds file URLs from a filled data record and stores transaction parameters by name, checking
 * the error codes and what a failed call leaves behind. The URL tests start from one complete
 * record and blank a single field at a time, so each failure has one cause. The refusal and the
 * call count are state shared through QexVVSTesting, so they are reset before and after use.
 */
#include <gtest/gtest.h>

#include <qex/QexVVSTesting.h>
#include <qex/QexVVSTransaction.h>
#include <qex/QexVVSUrlExposedServices.h>

namespace {

QexVVSFCSUrlData Data() {
    QexVVSFCSUrlData data;
    data.StreamDescriptor = "Format=7";
    data.PhysicalId = "P1";
    data.LogicalId = "L1";
    data.MajorId = "M1";
    data.Type = "PRODUCT/Part";
    data.Repository = "PLM1";
    data.FileName = "a&b.pdf";
    return data;
}

TEST(QexVVSUrlExposedServices, URLCarriesEveryPartEncoded) {
    QexVVSUrl url;
    ASSERT_EQ(QexVVSUrlExposedServices::CreateFCSUrlFromData(Data(), url), S_OK);
    EXPECT_EQ(url.ToUnicodeString(),
              "fcs://PLM1/P1?logicalid=L1&majorid=M1&type=PRODUCT%2FPart&filename=a%26b.pdf&sd=Format%3D7");
    EXPECT_EQ(url, QexVVSUrl(url.ToUnicodeString()));
    EXPECT_NE(url, QexVVSUrl());
}

TEST(QexVVSUrlExposedServices, MissingPartsAndRefusalsMakeNoURL) {
    QexVVSTesting::ResetFCSUrls();
    // The unary plus turns each lambda into a plain function pointer, giving the braced list one
    // element type.
    for (auto clear :
         {+[](QexVVSFCSUrlData& d) { d.Repository = ""; }, +[](QexVVSFCSUrlData& d) { d.PhysicalId = ""; },
          +[](QexVVSFCSUrlData& d) { d.FileName = ""; },
          +[](QexVVSFCSUrlData& d) { d.StreamDescriptor = ""; }}) {
        QexVVSFCSUrlData data = Data();
        clear(data);
        QexVVSUrl url(QexUnicodeString("kept"));
        EXPECT_EQ(QexVVSUrlExposedServices::CreateFCSUrlFromData(data, url), E_INVALIDARG);
        EXPECT_EQ(url.ToUnicodeString(), "kept");
    }
    QexVVSTesting::RefuseFCSUrls(E_NOTIMPL);
    QexVVSUrl url;
    EXPECT_EQ(QexVVSUrlExposedServices::CreateFCSUrlFromData(Data(), url), E_NOTIMPL);
    // Four calls with a blank field plus the refused one make five, so calls rejected for their
    // arguments count too.
    EXPECT_EQ(QexVVSTesting::FCSUrlCalls(), 5);
    QexVVSTesting::ResetFCSUrls();
    EXPECT_EQ(QexVVSTesting::FCSUrlCalls(), 0);
}

TEST(QexVVSTransaction, ParametersByName) {
    QexVVSTransaction transaction;
    EXPECT_EQ(transaction.SetParameter("store_number", "1"), S_OK);
    EXPECT_EQ(transaction.SetParameter("store_number", "2"), S_OK);
    EXPECT_EQ(transaction.SetParameter("", "x"), E_INVALIDARG);
    QexUnicodeString value("kept");
    EXPECT_EQ(transaction.GetParameter("store_1_name", value), E_FAIL);
    EXPECT_EQ(value, "kept");
    ASSERT_EQ(transaction.GetParameter("store_number", value), S_OK);
    EXPECT_EQ(value, "2");
    // The second value replaced the first, and the refused empty name added nothing.
    EXPECT_EQ(transaction.GetParameterCount(), 1);
}

} // namespace
