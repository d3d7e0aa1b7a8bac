#pragma once
// The hook through which type handles reach the type objects of the metadata model. The component
// that owns the types (the adapter) installs it; without one, a handle resolves to nothing (E_FAIL).
#include <qex/QexHResult.h>

class QexIAdpType;
class QexPLMType; // the metadata model's type object
class QexPLMTypeId;
class QexPLMRepositoryName;

// The type of an identifier on a repository (the null name: any), with one reference for the caller.
using QexPLMTypeResolveFn = HRESULT (*)(const QexPLMTypeId& typeId, const QexPLMRepositoryName& repository,
                                        QexPLMType** out);
// Drops the type object cached for an identifier.
using QexPLMTypeResetCacheFn = void (*)(const QexPLMTypeId& typeId);
// The identifier of a type object (E_FAIL when it has none).
using QexPLMTypeIdOfFn = HRESULT (*)(const QexPLMType* type, QexPLMTypeId& out);
// The adapter-layer interface of the type of an identifier on a repository, with one reference for
// the caller.
using QexPLMTypeAdpTypeOfFn = HRESULT (*)(const QexPLMTypeId& typeId, const QexPLMRepositoryName& repository,
                                          QexIAdpType** out);

struct QexPLMTypeResolver {
    QexPLMTypeResolveFn Resolve = nullptr; // null: no resolver
    QexPLMTypeResetCacheFn ResetCache = nullptr;
    QexPLMTypeIdOfFn TypeIdOf = nullptr;
    QexPLMTypeAdpTypeOfFn AdpTypeOf = nullptr;
};

// Installs a resolver (QexPLMTypeResolver{} to remove it) and gives back the one it replaces. Safe from
// any thread; a resolution under way keeps the resolver it started with.
QexPLMTypeResolver QexPLMInstallTypeResolver(const QexPLMTypeResolver& resolver);
// The installed resolver (every member null when none).
QexPLMTypeResolver QexPLMGetTypeResolver();
