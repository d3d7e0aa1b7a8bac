// Commands read from the services of a class, and the commands of a type.
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <havrel/QexPLMCommand.h>
#include <qex/QexTraceCapture.h>

// The test harness's view of a command's identifier.
struct QexPLMCommandPeer {
    // Must stay at global scope: inside the unnamed namespace below it would be a different type,
    // which a friend declaration for the global name would not cover.
    static HRESULT Uuid(const QexPLMCommand& c, QexDbBinary& out) { return c.GetUuid(out); }
};

namespace {

class QexPLMCommandTest : public TypeFixture {};

// Owns a list returned by ListCommands together with one reference to each command in it. The
// destructor releases the commands before deleting the list, because the list is needed to reach
// them.
struct Listed {
    QexListPtrQexPLMCommand* list = nullptr;
    ~Listed() {
        if (!list)
            return;
        // Positions in the list run from 1 to Size() inclusive.
        for (int i = 1; i <= list->Size(); ++i)
            (*list)[i]->Release();
        delete list;
    }
    // Returns a borrowed pointer without adding a reference, so the caller must not release it. A
    // missing list or an unknown name gives null.
    QexPLMCommand* Named(const char* name) const {
        for (int i = 1; list && i <= list->Size(); ++i)
            if ((*list)[i]->GetId(0) == QexUloKeyString(name))
                return (*list)[i];
        return nullptr;
    }
};

TEST_F(QexPLMCommandTest, CommandsOfAClassFromItsServices) {
    // The fault has to be in place before the first listing, since the commands are read once and
    // then reused. The service still yields a command, only without a known write access.
    ASSERT_TRUE(QexDicTesting::InjectFault("SampleReadService", "GetWriteAccess", E_OUTOFMEMORY));
    Listed listed;
    ASSERT_EQ(Type("SampleProduct")->ListCommands(&listed.list), S_OK);
    ASSERT_NE(listed.list, nullptr);
    EXPECT_EQ(listed.list->Size(), 2);
    QexPLMCommand* write = listed.Named("SampleService");
    QexPLMCommand* read = listed.Named("SampleReadService");
    ASSERT_TRUE(write && read);
    EXPECT_STREQ(write->IsA(), "QexPLMCommand");
    unsigned char flag = 7;
    EXPECT_EQ(write->GetWriteAccess(flag), S_OK);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(read->GetWriteAccess(flag), E_FAIL); // its write access could not be read
    // The flag keeps the 1 from the previous call, so a failed read leaves the output alone.
    EXPECT_EQ(flag, 1);
    QexUnicodeString* alias = nullptr;
    ASSERT_EQ(write->GetAlias(&alias), S_OK);
    EXPECT_EQ(alias->str(), "Sample service");
    delete alias;
    QexDbBinary uuid;
    EXPECT_EQ(QexPLMCommandPeer::Uuid(*write, uuid), S_OK);
    EXPECT_EQ(uuid.GetSize(), 16u);
    // Read once: the same objects again.
    Listed again;
    ASSERT_EQ(Type("SampleProduct")->ListCommands(&again.list), S_OK);
    EXPECT_EQ(again.Named("SampleService"), write);
    // The list is already set, so the call is refused, and the destructor still has the first list
    // to free.
    EXPECT_EQ(Type("SampleProduct")->ListCommands(&again.list), E_INVALIDARG);
}

TEST_F(QexPLMCommandTest, ExplicitCommandsAndFailedServices) {
    const QexString name("Explicit");
    QexPLMCommand* explicitCommand = new QexPLMCommand(&name, nullptr, nullptr);
    unsigned char flag = 7;
    EXPECT_EQ(explicitCommand->GetWriteAccess(flag), E_FAIL);
    EXPECT_EQ(flag, 7);
    QexDbBinary uuid;
    EXPECT_EQ(QexPLMCommandPeer::Uuid(*explicitCommand, uuid), E_FAIL);

    // Commands added first: the class's services are never read.
    QexPLMType* type = Type("SampleProduct");
    EXPECT_EQ(type->AddCommand(explicitCommand), S_OK);
    // A null command is accepted but adds nothing, as the size of 1 below confirms; a null list of
    // commands is refused.
    EXPECT_EQ(type->AddCommand(nullptr), S_OK);
    EXPECT_EQ(type->AddCommands(nullptr), E_INVALIDARG);
    Listed listed;
    ASSERT_EQ(type->ListCommands(&listed.list), S_OK);
    ASSERT_EQ(listed.list->Size(), 1);
    EXPECT_EQ((*listed.list)[1], explicitCommand);
    // Gives up the reference from creation; the one that came with the list is released when
    // listed goes out of scope.
    explicitCommand->Release();

    // A failing service list leaves no commands, and says so.
    ASSERT_TRUE(QexDicTesting::InjectFault("SamplePort", "ListServices", E_FAIL));
    QexTraceCapture traces;
    Listed none;
    // The injected error does not reach the caller: the result is S_OK and the list pointer stays
    // null, which the destructor of Listed accepts.
    EXPECT_EQ(Type("SamplePort")->ListCommands(&none.list), S_OK);
    EXPECT_EQ(none.list, nullptr);
}

} // namespace
