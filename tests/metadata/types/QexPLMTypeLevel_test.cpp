// Levels of classes and extensions, types of the new typing only, and the positions of the type's
// own operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "TypeFixture.h"

#include <havrel/QexPLMTypeLevel.h>
#include <qex/HQMIDicMgr.h>

// Checks the level queries on dictionary classes, the test for types that exist in the new typing
// only, and the virtual table layout of QexPLMType. The peer forwards to the two internal helpers
// of QexPLMTypeLevel, and the fixture looks up classes by name for the static calls under test. In
// these calls the HRESULT tells whether the question applies, while a level or a flag comes back
// through the output argument. The layout test stands apart: it needs no dictionary and only reads
// the bits of member pointers.
struct QexPLMTypeLevelPeer {
    static HRESULT IsKindOf(HQMIDicGenericClass* c, const char* name, bool& out) {
        return QexPLMTypeLevel::_IsKindOf(c, name, out);
    }
    static HRESULT IsExtension(HQMIDicGenericClass* c) { return QexPLMTypeLevel::_IsExtension(c); }
};

namespace {

using D = PLMDictionaryDefinitions;

class QexPLMTypeLevelTest : public TypeFixture {
protected:
    // Results are not checked here. The holder is returned by value, and as a temporary in the
    // callers it lives until the end of the full expression, so it outlasts the call that uses it.
    HQMIDicGenericClass_var Class(const char* name) {
        HQMIDicMgr_var manager;
        GetHQMIDicMgr(manager.Out());
        HQMIDicGenericClass_var out;
        manager->GetGenericClass(name, out.Out());
        return out;
    }
};

TEST_F(QexPLMTypeLevelTest, LevelsOfClasses) {
    struct Case {
        const char* name;
        HRESULT result;
        D::PLMTypeLevel level;
    };
    const Case cases[] = {{"SampleProduct", S_OK, D::PLMTypeLevel_Top},
                          {"NewTypingProduct", S_OK, D::PLMTypeLevel_Specialization},
                          {"SampleExtension", S_FALSE, D::PLMTypeLevel_Unknown}};
    for (const Case& c : cases) {
        // Starts at a level that none of the rows expects, so an output left untouched would fail.
        // SampleExtension, for example, must overwrite it with Unknown even though the result is
        // S_FALSE.
        D::PLMTypeLevel level = D::PLMTypeLevel_Custo;
        EXPECT_EQ(QexPLMTypeLevel::GetTypeLevel(Class(c.name), level), c.result) << c.name;
        EXPECT_EQ(level, c.level) << c.name;
    }
    D::PLMTypeLevel level;
    EXPECT_EQ(QexPLMTypeLevel::GetTypeLevel(nullptr, level), E_FAIL);
    D::PLMExtensionLevel extension = D::PLMExtensionLevel_Three;
    // On a class that is no extension the level is still written: Three becomes One along with
    // S_FALSE.
    EXPECT_EQ(QexPLMTypeLevel::GetExtensionLevel(Class("SampleProduct"), extension), S_FALSE);
    EXPECT_EQ(extension, D::PLMExtensionLevel_One);
    EXPECT_EQ(QexPLMTypeLevel::GetExtensionLevel(Class("SampleExtension"), extension), S_OK);
    EXPECT_EQ(extension, D::PLMExtensionLevel_Four);
    EXPECT_EQ(QexPLMTypeLevelPeer::IsExtension(Class("SampleExtension")), S_OK);
    EXPECT_EQ(QexPLMTypeLevelPeer::IsExtension(Class("SampleProduct")), S_FALSE);
    EXPECT_EQ(QexPLMTypeLevelPeer::IsExtension(nullptr), E_FAIL);
}

TEST_F(QexPLMTypeLevelTest, PureNewTypingTypes) {
    EXPECT_EQ(QexPLMTypeLevel::IsPureV2Type(Class("NewTypingProduct")), S_OK);
    EXPECT_EQ(QexPLMTypeLevel::IsPureV2Type(Class("SampleProduct")), S_FALSE);
    EXPECT_EQ(QexPLMTypeLevel::IsPureV2Type(Class("SampleRelation")), S_FALSE); // neither entity nor instance
    // The cast picks the overload: IsPureV2Type takes a dictionary class or a type, and a bare
    // nullptr would fit both.
    EXPECT_EQ(QexPLMTypeLevel::IsPureV2Type(static_cast<HQMIDicGenericClass*>(nullptr)), E_FAIL);
    EXPECT_EQ(QexPLMTypeLevel::IsPureV2Type(Type("NewTypingProduct")), S_OK);
    EXPECT_EQ(QexPLMTypeLevel::IsPureV2Type(Type("SampleProduct")), S_FALSE);
    EXPECT_EQ(QexPLMTypeLevel::IsPureV2Type(Type("BusinessType")), S_FALSE); // an ER type
    EXPECT_EQ(QexPLMTypeLevel::IsPureV2Type(static_cast<QexPLMType*>(nullptr)), E_FAIL);
    bool kind = false;
    // S_OK only says that the question was answered; the answer is in the flag. It is true after
    // this call and must be set back to false by the next one.
    EXPECT_EQ(QexPLMTypeLevelPeer::IsKindOf(Class("SampleInstance"), "PLMInstance", kind), S_OK);
    EXPECT_TRUE(kind);
    EXPECT_EQ(QexPLMTypeLevelPeer::IsKindOf(Class("SampleProduct"), "PLMInstance", kind), S_OK);
    EXPECT_FALSE(kind);
    EXPECT_EQ(QexPLMTypeLevelPeer::IsKindOf(nullptr, "PLMInstance", kind), E_INVALIDARG);
}

// The table slot of a virtual operation (Itanium C++ ABI), the destructor counted once.
template <class Member> int Position(Member m) {
    std::uintptr_t words[2];
    static_assert(sizeof(Member) == sizeof words);
    std::memcpy(words, &m, sizeof words);
    // In the Itanium ABI's general form, a pointer to a virtual member stores 1 plus the byte
    // offset in the table, while a plain function address is even. An even first word thus means a
    // member that is not virtual, reported as -1.
    if ((words[0] & 1) == 0)
        return -1;
    const int slot = static_cast<int>((words[0] - 1) / sizeof(void*));
    // The destructor takes two raw slots, 8 and 9, and both become 8. Later slots move down by
    // one: with 8-byte pointers a first word of 81 gives (81 - 1) / 8 = 10, which becomes 9, the
    // position of GetMetaObject.
    return slot > 8 ? slot - 1 : slot;
}

// Code compiled against the class calls these operations by slot number. A virtual operation
// inserted or moved among them shifts the later ones, and such code would then call the wrong
// function until rebuilt.
TEST(QexPLMTypePositions, OwnOperationsFollowTheBaseObjects) {
    EXPECT_EQ(Position(&QexPLMType::AddRef), 1);
    EXPECT_EQ(Position(&QexPLMType::Release), 2);
    EXPECT_EQ(Position(&QexPLMType::GetMetaObject), 9);
    EXPECT_EQ(Position(&QexPLMType::IsNull), 13);
    EXPECT_EQ(Position(&QexPLMType::GetAlias), 16);
    EXPECT_EQ(Position(&QexPLMBaseObject::GetProviderDesc), 17);
    EXPECT_EQ(Position(&QexPLMBaseObject::GetNLSTag), 18);
    EXPECT_EQ(Position(static_cast<HRESULT (QexPLMType::*)(QexString**)>(&QexPLMType::GetDomainId)), 19);
    EXPECT_EQ(Position(&QexPLMType::IsExtension), 20);
    // The two overloads of ListExtendedType hold neighbouring slots, the pointer list at 21 and
    // the QexUloList at 22, so their order of declaration matters. The casts select which one is
    // measured.
    EXPECT_EQ(
        Position(static_cast<HRESULT (QexPLMType::*)(QexListPtrQexPLMType&)>(&QexPLMType::ListExtendedType)),
        21);
    EXPECT_EQ(Position(static_cast<HRESULT (QexPLMType::*)(QexUloList<QexPLMType>&)>(
                  &QexPLMType::ListExtendedType)),
              22);
    EXPECT_EQ(Position(&QexPLMType::IsIRPCExtension), 23);
}

} // namespace
