/*
 * Translates metatypes into dictionary classifications and dictionary types into name prefixes,
 * and tells relations from entities and connections or ports. Convert and ConvertToStr report an
 * unexpected value by an assertion and still return a fallback, whereas IsBoOrRel answers E_FAIL
 * without one.
 */
#include <havrel/QexPLMMappingRemovalOnComplexType.h>

#include <qex/HQMIDicClass.h>
#include <qex/QexCheck.h>

namespace {

struct Prefixes {
    const QexUnicodeString bo{"BO_"};
    const QexUnicodeString rel{"REL_"};
    const QexUnicodeString ext{"EXT_"};
    const QexUnicodeString err{"ERR_"};
};

// The prefixes live in a static object so that ConvertToStr can return references that outlast the
// call.
const Prefixes& ThePrefixes() {
    static const Prefixes prefixes;
    return prefixes;
}

} // namespace

QexPLMTypeId_Classification QexPLMMappingRemovalOnComplexType::Convert(QexPLMType::PLMMetaType metaType) {
    switch (metaType) {
    case QexPLMType::EntityType:
    case QexPLMType::ConnectionOrPortType:
        return QexPLMTypeId_ClassifClass;
    case QexPLMType::RelationType:
        return QexPLMTypeId_ClassifRelationClass;
    case QexPLMType::ExtensionType:
        return QexPLMTypeId_ClassifExtension;
    // These two are expected inputs and give no classification without an assertion. The result
    // equals the fallback at the end, so it does not tell a caller which case occurred.
    case QexPLMType::TableEntryType:
    case QexPLMType::UnknownMetaType:
        return QexPLMTypeId_ClassifNone;
    }
    QexAssertionFailed("***ERROR*** Unable to convert current value of QexPLMType::PLMMetaType into "
                       "QexPLMTypeId_Classification",
                       __FILE__, __LINE__);
    return QexPLMTypeId_ClassifNone;
}

const QexUnicodeString& QexPLMMappingRemovalOnComplexType::ConvertToStr(HQMDicTYPE type) {
    const Prefixes& p = ThePrefixes();
    switch (type) {
    case 4:
        return p.bo;
    case 50:
        return p.rel;
    // Types 6 and 10 share one prefix, so a type cannot be recovered from its prefix.
    case 6:
    case 10:
        return p.ext;
    default:
        QexAssertionFailed(
            "***ERROR*** Unable to convert current value of QexPLMType::PLMMetaType into BO_ or "
            "REL_ or EXT_ or FT_",
            __FILE__, __LINE__);
        // Gives the caller a valid reference if execution continues after the assertion.
        return p.err;
    }
}

const QexUnicodeString& QexPLMMappingRemovalOnComplexType::ConvertToStr(HQMIDicClass& dictionaryClass) {
    return ConvertToStr(dictionaryClass.GetType());
}

HRESULT QexPLMMappingRemovalOnComplexType::IsBoOrRel(QexPLMType::PLMMetaType metaType,
                                                     unsigned char& isRelation) {
    // Cleared before the test, so it is 0 on failure too: an entity gives S_OK with 0, an
    // extension E_FAIL with 0. Check the result before reading the flag.
    isRelation = 0;
    switch (metaType) {
    case QexPLMType::EntityType:
    case QexPLMType::ConnectionOrPortType:
        return S_OK;
    case QexPLMType::RelationType:
        isRelation = 1;
        return S_OK;
    default:
        return E_FAIL;
    }
}
