#pragma once
// The one entry through which table schemas register their columns.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <havrel/TableViewsCRUD.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKeyString.h>

class HAVREL_API QexPLMAttrDescInitializer {
public:
    static QexPLMAttrDescInitializer& s();

    // Registers the column (see QexPLMAttrDescManager::Create); E_UNEXPECTED after a failed check when
    // it is refused. Callers find the descriptor later with Locate.
    HRESULT Init(const QexUloKeyString& table, const QexUloKeyString& column, AttrTypes type,
                 unsigned char multivalued, unsigned char acceptEmpty, unsigned char hasDefaultDefault,
                 unsigned char usedForConcurrentEngineering, TableViewsCRUD::eProp view);

private:
    QexPLMAttrDescInitializer() = default;
};
