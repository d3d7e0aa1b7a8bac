#pragma once
// Levels of dictionary classes (top, second level, specialization, customer) and of extensions, and
// which types belong to the new typing only.
#include <havrel/HavrelApi.h>
#include <qex/PLMDictionaryDefinitions.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class HQMIDicGenericClass;
class QexPLMType;

class HAVREL_API QexPLMTypeLevel {
public:
    // E_FAIL for a null class; S_FALSE (level 0) for an extension; S_OK with the level of the
    // class's package otherwise (0 without package).
    static HRESULT GetTypeLevel(HQMIDicGenericClass* dicClass,
                                PLMDictionaryDefinitions::PLMTypeLevel& oLevel);
    // E_FAIL for a null class; S_FALSE (level 1) for a class that is not an extension.
    static HRESULT GetExtensionLevel(HQMIDicGenericClass* dicClass,
                                     PLMDictionaryDefinitions::PLMExtensionLevel& oLevel);
    // S_OK for a type of the new typing only, S_FALSE otherwise; E_FAIL for null.
    static HRESULT IsPureV2Type(QexPLMType* type);
    static HRESULT IsPureV2Type(HQMIDicGenericClass* dicClass);

private:
    friend struct QexPLMTypeLevelPeer; // tests

    static HRESULT _IsExtension(HQMIDicGenericClass* dicClass);
    // out true when the class is the class of that name or derives from it.
    static HRESULT _IsKindOf(HQMIDicGenericClass* dicClass, const QexUnicodeString& name, bool& out);
};
