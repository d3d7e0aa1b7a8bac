#pragma once
// The categories and roles of semantic relations by index and by name, read once per process from the
// dictionary enumerations "C_SemanticsEnum" and "C_RoleEnum".
#include <map>

#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMPrivateTypeServicesForSRBuilder {
public:
    QexPLMPrivateTypeServicesForSRBuilder(const QexPLMPrivateTypeServicesForSRBuilder&) = default;
    QexPLMPrivateTypeServicesForSRBuilder& operator=(const QexPLMPrivateTypeServicesForSRBuilder&) = default;

    static const QexPLMPrivateTypeServicesForSRBuilder& get();

    // -1 for a name not known.
    int GetIndexFromSRCategory(const QexUnicodeString& name) const;
    int GetIndexFromSRRole(const QexUnicodeString& name) const;
    // Empty for an index below 1 or not known.
    QexUnicodeString GetSRCategoryNameFromIndex(int index) const;
    QexUnicodeString GetSRRoleNameFromIndex(int index) const;

private:
    QexPLMPrivateTypeServicesForSRBuilder();

    std::map<int, QexUnicodeString> _categoryNames;
    std::map<int, QexUnicodeString> _roleNames;
    std::map<QexUnicodeString, int> _categoryIndices;
    std::map<QexUnicodeString, int> _roleIndices;
};
