// The registration table of the library: its section in the shared object, the order in which the
// runtime receives the registrations, and the meta objects the registrations leave behind.
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <havrel/QexIPLMCompImportRecordWrite.h>
#include <havrel/QexIPLMCompRecordWrite.h>
#include <qex/QexFillDictionary.h>
#include <qex/QexIAdpExtType.h>
#include <qex/QexIAdpType.h>
#include <qex/QexOMModule.h>

namespace {

struct LoadedTable {
    const QexOMRegistrationFunction* entries = nullptr;
    std::size_t count = 0;
    bool readOnlyAfterRelocation = false;
};

struct LoadedObject {
    std::string path;
    std::uintptr_t base = 0;
    std::vector<ElfW(Phdr)> segments;
};

// The library as the dynamic linker loaded it.
LoadedObject FindLibrary() {
    LoadedObject found;
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* data) {
            if (!object->dlpi_name || !std::strstr(object->dlpi_name, "/libHavrel.so"))
                return 0;
            auto* f = static_cast<LoadedObject*>(data);
            f->path = object->dlpi_name;
            f->base = object->dlpi_addr;
            f->segments.assign(object->dlpi_phdr, object->dlpi_phdr + object->dlpi_phnum);
            return 1;
        },
        &found);
    return found;
}

// Finds the "kbzom" section in the library's file and maps it to its address in the process.
LoadedTable FindTable() {
    const LoadedObject library = FindLibrary();
    std::ifstream file(library.path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof(Elf64_Ehdr))
        return {};
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), bytes.data() + header.e_shoff, header.e_shnum * sizeof(Elf64_Shdr));
    const char* names = bytes.data() + sections[header.e_shstrndx].sh_offset;
    LoadedTable table;
    Elf64_Addr address = 0;
    for (const Elf64_Shdr& s : sections)
        if (std::strcmp(names + s.sh_name, "kbzom") == 0) {
            address = s.sh_addr;
            table.count = s.sh_size / sizeof(QexOMRegistrationFunction);
        }
    if (!table.count)
        return {};
    table.entries = reinterpret_cast<const QexOMRegistrationFunction*>(library.base + address);
    // The segment the dynamic linker makes read-only once it has relocated the table.
    for (const ElfW(Phdr) & p : library.segments)
        if (p.p_type == PT_GNU_RELRO && address >= p.p_vaddr &&
            address + table.count * 8 <= p.p_vaddr + p.p_memsz)
            table.readOnlyAfterRelocation = true;
    return table;
}

// The adapter layer's bindings over the library's types come from a module of their own.
bool AdapterBinding(const QexFillDictionary::Entry& e) {
    return e.isBinding &&
           (e.interfaceMeta == QexIAdpType::MetaObject() || e.interfaceMeta == QexIAdpExtType::MetaObject());
}

// The library table's registrations, in the order the runtime received them.
std::vector<QexFillDictionary::Entry> HavrelRegistrations() {
    QexOMModule::LoadAll();
    std::vector<QexFillDictionary::Entry> ours;
    for (const QexFillDictionary::Entry& e : QexFillDictionary::Registrations())
        if (std::strcmp(e.meta->Framework(), "Havrel") == 0 && !AdapterBinding(e))
            ours.push_back(e);
    return ours;
}

TEST(HavrelRegistrationTable, SectionHoldsNullEndsAroundTheRegistrationFunctions) {
    const LoadedTable table = FindTable();
    ASSERT_EQ(table.count, 211u);
    EXPECT_TRUE(table.readOnlyAfterRelocation);
    EXPECT_EQ(table.entries[0], nullptr);
    EXPECT_EQ(table.entries[210], nullptr);
    QexOMModule::LoadAll();
    // Every function returns the library's module object, which spans the table's two null ends.
    const QexOMModule* module = nullptr;
    for (std::size_t i = 1; i < 210; ++i) {
        ASSERT_NE(table.entries[i], nullptr) << "entry " << i;
        const QexOMModule* returned = table.entries[i]();
        if (!module)
            module = returned;
        EXPECT_EQ(returned, module) << "entry " << i;
    }
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Info().first, &table.entries[0]);
    EXPECT_EQ(module->Info().last, &table.entries[210]);
    EXPECT_EQ(module->CalledCount(), 209u);
}

struct Expected {
    int entry;                  // from 1, the table's leading null entry being entry 0
    const char* implementation; // a binding's implementation class, or null for an interface
    const char* name;           // the interface
};

// The entries that callers and the derived-before-base order rely on.
constexpr Expected Entries[] = {
    {1, "QexAsyncPLMTasksFactoryCB", "QexIAsyncTaskCompletionCallBackBase"},
    {2, nullptr, "QexIPLMAddOwnershipRecordWriteSet"},
    {42, nullptr, "QexIPLMCompImportRecordWrite"},
    {60, nullptr, "QexIPLMCompRecordWrite"},
    {129, nullptr, "QexIPLMImportRecordWriteSet"},
    {130, nullptr, "QexIPLMImportTransaction"},
    {171, nullptr, "QexIPLMRecordWriteSet"},
    {186, nullptr, "QexIPLMTransaction"},
    {197, nullptr, "QexIPLMWspReservationRecordWriteSet"},
    {198, "QexPLMDataSetQueryError", "QexIPLMError"},
    {199, "QexPLMDataSetQueryError", "QexIPLMErrorAssociatedComponents"},
    {200, "QexPLMMaturityInfo", "QexIPLMSystemAttrRead"},
    {201, "QexPLMMaturityInfo", "QexIPLMSystemAttrWrite"},
    {202, nullptr, "QexIPLMCompNonLinearVersioningServiceRead"},
    {203, nullptr, "QexIPLMCompNonLinearVersioningServiceWrite"},
    {204, nullptr, "QexIPLMCompNonLinearVersioningServiceWriteRestricted"},
    {205, nullptr, "QexIPLMNonLinearVersioningRead"},
    {206, nullptr, "QexIPLMCompJSProcedureCallService"},
    {207, nullptr, "QexIPLMCompProcedureCallService"},
    {208, nullptr, "QexIPLMJSProcedureCall"},
    {209, nullptr, "QexIPLMProcedureCall"},
};

TEST(HavrelRegistrationTable, RuntimeReceivesTheRegistrationsInTableOrder) {
    const auto regs = HavrelRegistrations();
    ASSERT_EQ(regs.size(), 209u);
    for (const Expected& e : Entries) {
        SCOPED_TRACE(e.entry);
        const QexFillDictionary::Entry& r = regs[e.entry - 1];
        ASSERT_EQ(r.isBinding, e.implementation != nullptr);
        if (r.isBinding) {
            EXPECT_STREQ(r.meta->ClassName(), e.implementation);
            EXPECT_STREQ(r.interfaceMeta->ClassName(), e.name);
        } else {
            EXPECT_STREQ(r.meta->ClassName(), e.name);
        }
    }
    // Entries 2 to 197: one interface each, in ASCII order of the names (capitals first).
    for (int entry = 3; entry <= 197; ++entry) {
        ASSERT_FALSE(regs[entry - 1].isBinding) << entry;
        EXPECT_LT(std::strcmp(regs[entry - 2].meta->ClassName(), regs[entry - 1].meta->ClassName()), 0)
            << entry;
    }
}

TEST(HavrelRegistrationTable, DerivedRegisteredFirstLeavesOneBaseMetaObject) {
    QexOMModule::LoadAll();
    const QexMetaClass* base = QexIPLMCompRecordWrite::MetaObject();
    EXPECT_EQ(QexFillDictionary::FindInterface(IID_QexIPLMCompRecordWrite), base);
    EXPECT_EQ(QexIPLMCompImportRecordWrite::MetaObject()->GetBase(), base);
    EXPECT_EQ(QexFillDictionary::FindInterface(IID_QexIPLMCompImportRecordWrite),
              QexIPLMCompImportRecordWrite::MetaObject());
}

TEST(HavrelRegistrationTable, AdapterTypeBindingsRegisterThroughTheirOwnModule) {
    const auto all = QexFillDictionary::Registrations();
    std::vector<const char*> adapter;
    for (const QexFillDictionary::Entry& e : all)
        if (AdapterBinding(e)) {
            EXPECT_STREQ(e.meta->ClassName(), "QexPLMType");
            adapter.push_back(e.interfaceMeta->ClassName());
        }
    ASSERT_EQ(adapter.size(), 2u);
    EXPECT_STREQ(adapter[0], "QexIAdpType");
    EXPECT_STREQ(adapter[1], "QexIAdpExtType");
    for (const GUID* iid : {&IID_QexIAdpType, &IID_QexIAdpExtType}) {
        const QexDictionaryBinding* b = QexFillDictionary::FindBinding("QexPLMType", *iid);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->creator, nullptr);
    }
}

} // namespace
