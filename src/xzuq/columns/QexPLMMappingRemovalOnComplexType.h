#pragma once
// How a PLM type's meta type is written into answer columns: its type-identifier classification, the
// type-name prefix of a dictionary type, and whether it is a business object or a relation.
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMDicDefinitions.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexUnicodeString.h>

class HQMIDicClass;

class HAVREL_API QexPLMMappingRemovalOnComplexType {
public:
    // Business types and connections or ports 1, relations 2, extensions 3, table entries and others 0;
    // any other value is a failed check and gives 0.
    static QexPLMTypeId_Classification Convert(QexPLMType::PLMMetaType metaType);
    // 4 "BO_", 50 "REL_", 6 and 10 "EXT_"; any other value is a failed check and gives "ERR_".
    static const QexUnicodeString& ConvertToStr(HQMDicTYPE type);
    static const QexUnicodeString& ConvertToStr(HQMIDicClass& dictionaryClass);
    // Business types and connections or ports false, relations true (S_OK); other values false, E_FAIL.
    static HRESULT IsBoOrRel(QexPLMType::PLMMetaType metaType, unsigned char& isRelation);
};
