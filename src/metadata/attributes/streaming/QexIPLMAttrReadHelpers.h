#pragma once
// Display text of the attribute values of one record read through QexIPLMAttrRead: one text per
// attribute, by the attribute's value type in a PLM type. For printing and comparing records.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUnicodeString.h>

class QexIPLMAttrRead;
class QexPLMType;

class HAVREL_API QexIPLMAttrReadHelpers {
public:
    // 1 writes the first value of a multi-valued attribute only; any other value writes them all.
    enum eMode : int { FirstValueOnly = 1, AllValues = 0 };

    QexIPLMAttrReadHelpers() = delete;

    // A single value replaces the text; the values of a multi-valued attribute are appended, ", "
    // between them.
    static HRESULT Stream(QexPLMType* iType, QexIPLMAttrRead* iRead, const QexUloKeyString& iName,
                          QexUnicodeString& ioText, eMode iMode);
    // The text of each named attribute appended, in order; the first failure ends the walk.
    static HRESULT Stream(QexPLMType* iType, QexIPLMAttrRead* iRead, const QexListValQexString& iNames,
                          QexListValQexUnicodeString& ioTexts, eMode iMode);
    // Every attribute the record lists: its name into the set, name -> text into the map.
    static HRESULT Stream(QexPLMType* iType, QexIPLMAttrRead* iRead,
                          QexUloOrderedOSet<QexUloKeyString>& ioNames,
                          QexUloOMap<QexUloKeyString, QexUnicodeString>& ioTexts, eMode iMode);
    // The same, as two parallel lists in the set's order.
    static HRESULT Stream(QexPLMType* iType, QexIPLMAttrRead* iRead, QexListValQexString& ioNames,
                          QexListValQexUnicodeString& ioTexts, eMode iMode);
};
