/*
 * Looks up modeler attributes by class and name through static services, first as an attribute
 * object and then as bare type information. The fixture needs its provider in place before the
 * first look-up. An unknown name or a null class gives E_FAIL in both services.
 */
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMPrivateAttributeServices.h>

namespace {

using Services = QexPLMPrivateAttributeServices;

class PrivateAttributeServices : public TypeFixture {
protected:
    void SetUp() override {
        TypeFixture::SetUp();
        // Attributes load through the connected provider of the repository.
        QexPLMAdapterTesting::Connection provider;
        provider.repository = "PLM1";
        QexPLMAdapterTesting::AddProvider(provider);
    }
};

TEST_F(PrivateAttributeServices, ModelerAttributeOfAClass) {
    QexPLMType* product = Type("SampleProduct");
    ASSERT_TRUE(product);
    QexPLMAttribute* attribute = nullptr;
    ASSERT_EQ(Services::GetModelerAttribute(product, QexString("V_tags"), attribute), S_OK);
    ASSERT_TRUE(attribute);
    EXPECT_EQ(attribute->IsMultiValuated(), S_OK);
    EXPECT_EQ(attribute->GetId().GetText().str(), "V_tags");
    // The attribute comes with a reference that the caller releases. The pointer is then cleared,
    // so that the last check can show that none of the failing calls filled it.
    attribute->Release();
    attribute = nullptr;
    EXPECT_EQ(Services::GetModelerAttribute(product, QexString("V_none"), attribute), E_FAIL);
    EXPECT_EQ(Services::GetModelerAttribute(nullptr, QexString("V_tags"), attribute), E_FAIL);
    EXPECT_EQ(Services::GetModelerAttribute(Type("SampleRelation"), QexString("R_role"), attribute), E_FAIL);
    EXPECT_EQ(attribute, nullptr);
}

TEST_F(PrivateAttributeServices, ModelerAttributeTypes) {
    QexPLMType* product = Type("SampleProduct");
    ASSERT_TRUE(product);
    AttrTypes type{};
    // 9 is neither of the flag values 0 and 1, so an output that was never written would stand
    // out.
    unsigned char multi = 9;
    unsigned char enumeration = 9;
    ASSERT_EQ(Services::GetModelerAttributeType(product, QexString("V_tags"), type, multi, enumeration),
              S_OK);
    EXPECT_EQ(multi, 1);
    ASSERT_EQ(Services::GetModelerAttributeType(product, QexString("V_count"), type, multi, enumeration),
              S_OK);
    EXPECT_EQ(multi, 0);
    EXPECT_EQ(Services::GetModelerAttributeType(product, QexString("V_none"), type, multi, enumeration),
              E_FAIL);
    // A failed look-up does not leave the previous answer behind: the type and both flags are zero
    // afterwards.
    EXPECT_EQ(static_cast<int>(type), 0);
    EXPECT_EQ(multi, 0);
    EXPECT_EQ(enumeration, 0);
    EXPECT_EQ(Services::GetModelerAttributeType(nullptr, QexString("V_count"), type, multi, enumeration),
              E_FAIL);
}

} // namespace
