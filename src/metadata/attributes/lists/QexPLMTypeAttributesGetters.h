#pragma once
// Names of a type's attributes in a mask, for the client's other libraries.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloOrderedOSet.h>

class QexPLMType;

class HAVREL_API QexPLMTypeAttributesGetters {
public:
    QexPLMTypeAttributesGetters() = delete;

    // The names in the order ListAttributes gives them; the set must be empty on entry.
    static HRESULT GetAttrNameSet(QexPLMType* iType, short iMask, QexUloOrderedOSet<QexUloKeyString>& oNames);
};
