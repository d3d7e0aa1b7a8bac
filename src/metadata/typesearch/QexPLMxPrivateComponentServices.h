#pragma once
// A PLM type's identifier from its name: a name-only identifier, or (when
// NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID is present) the first domain of the connected repositories
// that knows the name.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexString.h>

class HAVREL_API QexPLMxPrivateComponentServices {
public:
    QexPLMxPrivateComponentServices() = delete;

    // S_OK with the identifier; a failure with the null identifier.
    static HRESULT SearchByName(const QexString& name, QexPLMTypeId& oTypeId);

private:
    // Loads every domain once per process, before the first search; always S_OK.
    static HRESULT EnsureMetaDataServices();
};
