#pragma once
// What is known of a type from its handle: its name and package from the identifier, and, through the
// dictionary hooks that the metadata dictionary installs, its kind and whether it is an IRPC type.
#include <string_view>

#include <qex/QexPLMTypeH.h>

class QexUnicodeString;

class QexPLMTypeDescriptor {
public:
    explicit QexPLMTypeDescriptor(const QexPLMTypeH& type) : _type(type) {}
    explicit QexPLMTypeDescriptor(const QexPLMTypeId& typeId,
                                  const QexPLMRepositoryName& repository = QexPLMRepositoryName::Null)
        : _type(typeId, repository) {}
    // A type given by name alone, on any repository.
    explicit QexPLMTypeDescriptor(std::string_view typeName) : _type(typeName) {}

    // The name of the type's identifier. E_FAIL, out empty, for the null type.
    HRESULT GetTypeName(QexUnicodeString& out) const;
    // The package part of a triplet identifier; empty for a short form. E_FAIL, out empty, for the null
    // type.
    HRESULT GetPackageName(QexUnicodeString& out) const;

    // S_OK when the type is the other type or inherits from it, S_FALSE when not; S_FALSE for a null
    // type on either side. A type is a kind of its own name without asking the dictionary; any other
    // answer comes from the dictionary hooks, E_FAIL without them.
    HRESULT IsKindOf(const QexPLMTypeH& other) const;
    HRESULT IsKindOf(std::string_view dictionaryTypeName) const;
    // S_OK for an IRPC type, S_FALSE otherwise, from the dictionary hooks; E_FAIL without them or for
    // the null type.
    HRESULT IsIRPCType() const;

private:
    QexPLMTypeH _type;
};

// The dictionary's answers about a type known by identifier and repository.
// S_OK when the type is named dictionaryTypeName or has an ancestor of that name, S_FALSE when not.
using QexPLMTypeIsKindOfFn = HRESULT (*)(const QexPLMTypeId& typeId, const QexPLMRepositoryName& repository,
                                         std::string_view dictionaryTypeName);
// S_OK for an IRPC type, S_FALSE when not.
using QexPLMTypeIsIRPCTypeFn = HRESULT (*)(const QexPLMTypeId& typeId,
                                           const QexPLMRepositoryName& repository);

// A null member means that question cannot be answered.
struct QexPLMTypeDictionaryHooks {
    QexPLMTypeIsKindOfFn IsKindOf = nullptr;
    QexPLMTypeIsIRPCTypeFn IsIRPCType = nullptr;
};

// Installs the hooks (QexPLMTypeDictionaryHooks{} to remove them) and gives back the ones replaced.
// Safe from any thread.
QexPLMTypeDictionaryHooks QexPLMInstallTypeDictionaryHooks(const QexPLMTypeDictionaryHooks& hooks);
