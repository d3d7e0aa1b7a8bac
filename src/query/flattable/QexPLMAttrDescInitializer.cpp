/*
 * Forwards a schema's column registration to the registry and turns the descriptor it returns into
 * an HRESULT. The null descriptor is the registry's sign of refusal, so it alone decides between
 * S_OK and E_UNEXPECTED.
 */
#include <havrel/QexPLMAttrDescInitializer.h>

#include <havrel/QexPLMAttrDescManager.h>
#include <qex/QexCheck.h>

QexPLMAttrDescInitializer& QexPLMAttrDescInitializer::s() {
    static QexPLMAttrDescInitializer initializer;
    return initializer;
}

HRESULT QexPLMAttrDescInitializer::Init(const QexUloKeyString& table, const QexUloKeyString& column,
                                        AttrTypes type, unsigned char multivalued, unsigned char acceptEmpty,
                                        unsigned char hasDefaultDefault,
                                        unsigned char usedForConcurrentEngineering,
                                        TableViewsCRUD::eProp view) {
    const QexPLMAttrDesc descriptor = QexPLMAttrDescManager::s().Create(
        table, column, type, multivalued, acceptEmpty, hasDefaultDefault, usedForConcurrentEngineering, view);
    // The local descriptor dies here; the registry's maps hold their own reference on the body.
    return QEX_CHECK(!descriptor.IsNull()) ? S_OK : E_UNEXPECTED;
}
