#pragma once
// Type handle: a type identifier on a repository (the null name: any repository), resolved to the
// metadata model's type object through the installed type resolver (QexPLMTypeResolver.h).
#include <compare>
#include <cstdint>
#include <functional>
#include <string_view>

#include <qex/QexPLMRepositoryName.h>
#include <qex/QexPLMTypeId.h>

class QexIAdpType;
class QexPLMType;
class QexPLMID;

class QexPLMTypeH {
public:
    QexPLMTypeH() = default;
    explicit QexPLMTypeH(const QexPLMTypeId& typeId,
                         const QexPLMRepositoryName& repository = QexPLMRepositoryName::Null)
        : _typeId(typeId), _repository(repository) {}
    // The identifier's type on the identifier's repository; the null identifier gives the null handle.
    explicit QexPLMTypeH(const QexPLMID& id);
    // The handle of a type object: its identifier on any repository, so that it resolves to that type
    // (the null handle for a null type, one without identifier, or without resolver).
    explicit QexPLMTypeH(const QexPLMType* type);
    // A type given by name alone (classification any).
    explicit QexPLMTypeH(std::string_view typeName,
                         const QexPLMRepositoryName& repository = QexPLMRepositoryName::Null)
        : _typeId(QexPLMTypeId_ClassifAny, typeName), _repository(repository) {}

    bool IsNull() const { return _typeId.IsNull(); }
    // E_FAIL, out null, for the null handle.
    HRESULT GetPLMTypeId(QexPLMTypeId& out) const;
    const QexPLMRepositoryName& GetRepositoryName() const { return _repository; }

    // The type object with one reference for the caller. E_INVALIDARG for a null out; E_FAIL for the
    // null handle or when no resolver is installed; otherwise the resolver's answer.
    HRESULT GetPLMType(QexPLMType** out) const;
    // The same, giving the object (one reference) or null.
    QexPLMType* GivePLMType() const;
    // The adapter-layer interface of the resolved type, with one reference for the caller; null when
    // the handle resolves to no type or the resolver gives no such interface.
    QexIAdpType* GetIAdpType() const;

    std::uint32_t ComputeHashKey() const {
        return _typeId.ComputeHashKey() * 31 + _repository.ComputeHashKey();
    }

    friend bool operator==(const QexPLMTypeH&, const QexPLMTypeH&) = default;
    friend std::strong_ordering operator<=>(const QexPLMTypeH&, const QexPLMTypeH&) = default;

private:
    QexPLMTypeId _typeId;
    QexPLMRepositoryName _repository;
};

template <> struct std::hash<QexPLMTypeH> {
    std::size_t operator()(const QexPLMTypeH& h) const noexcept { return h.ComputeHashKey(); }
};
