// Which object answers for which element type, and which interfaces each type answers.
#include <cstring>

#include <qex/HQMIDicMgr.h>
#include <qex/QexDicAttributeImpl.h>
#include <qex/QexDicClassImpl.h>
#include <qex/QexDicPackageImpl.h>
#include <qex/QexDicRelationImpl.h>

namespace {
// Pairs the id with the name so that one table serves both QexDicAnswers and QexDicAnswersName.
struct Answered {
    const GUID* iid;
    const char* name;
};

// The interfaces of a type beyond IUnknown, the base object and HQMIDicElement.
std::initializer_list<Answered> Extra(HQMDicTYPE type) {
    // The lists are static because copying an initializer_list does not copy its array: the
    // returned list points into storage that must outlive this call. Keep the most derived
    // interface last, since QexDicImplementationName reports the last entry.
    static const std::initializer_list<Answered> kClass = {{&IID_HQMIDicGenericClass, "HQMIDicGenericClass"},
                                                           {&IID_HQMIDicClass, "HQMIDicClass"}};
    static const std::initializer_list<Answered> kExtension = {
        {&IID_HQMIDicGenericClass, "HQMIDicGenericClass"},
        {&IID_HQMIDicClass, "HQMIDicClass"},
        {&IID_HQMIDicExtension, "HQMIDicExtension"}};
    static const std::initializer_list<Answered> kRelationClass = {
        {&IID_HQMIDicGenericClass, "HQMIDicGenericClass"},
        {&IID_HQMIDicRelationClass, "HQMIDicRelationClass"}};
    static const std::initializer_list<Answered> kSimple = {{&IID_HQMIDicAttribute, "HQMIDicAttribute"},
                                                            {&IID_HQMIDicSimple, "HQMIDicSimple"}};
    static const std::initializer_list<Answered> kVolatile = {{&IID_HQMIDicAttribute, "HQMIDicAttribute"}};
// Builds a whole case from a type code and an interface name. QEX_DIC_ONE(HQMDicENUM,
// HQMIDicEnumeration) returns the single pair of &IID_HQMIDicEnumeration and "HQMIDicEnumeration".
// The braces give each expansion its own static variable named one.
#define QEX_DIC_ONE(Code, I)                                                                                 \
    case Code: {                                                                                             \
        static const std::initializer_list<Answered> one = {{&IID_##I, #I}};                                 \
        return one;                                                                                          \
    }
    switch (type) {
    case HQMDicCLASS:
        return kClass;
    case HQMDicINTERFACE:
    case HQMDicEXTENSION:
        return kExtension;
    case HQMDicRELATIONCLASS:
        return kRelationClass;
    case HQMDicSIMPLE:
        return kSimple;
    case HQMDicVOLATILE:
        return kVolatile;
        QEX_DIC_ONE(HQMDicENUM, HQMIDicEnumeration)
        QEX_DIC_ONE(HQMDicRELATIONSHIP, HQMIDicRelationship)
        QEX_DIC_ONE(HQMDicRELATIONSHIP2, HQMIDicRelationship)
        QEX_DIC_ONE(HQMDicSUBRELATIONSHIP, HQMIDicSubRelationship)
        QEX_DIC_ONE(HQMDicDISCIPLINE, HQMIDicDiscipline)
        QEX_DIC_ONE(HQMDicPATHTYPE, HQMIDicPathType)
        QEX_DIC_ONE(HQMDicPACKAGE, HQMIDicPackage)
        QEX_DIC_ONE(HQMDicMASK, HQMIDicMask)
        QEX_DIC_ONE(HQMDicUSINGATTRIBUTEMASK, HQMIDicUsingAttributeMask)
        QEX_DIC_ONE(HQMDicATTRIBUTEMASK, HQMIDicAttributeMask)
        QEX_DIC_ONE(HQMDicENUMERATOR, HQMIDicEnumerator)
        QEX_DIC_ONE(HQMDicRANGE, HQMIDicRange)
        QEX_DIC_ONE(HQMDicRANGECLAUSE, HQMIDicRangeClause)
        QEX_DIC_ONE(HQMDicSUBCLAUSE, HQMIDicSubClause)
        QEX_DIC_ONE(HQMDicUNIQUEKEY, HQMIDicUniqueKey)
        QEX_DIC_ONE(HQMDicSERVICE, HQMIDicService)
        QEX_DIC_ONE(HQMDicENVIRONMENT, HQMIDicEnvironment)
        QEX_DIC_ONE(HQMDicPROCEDURE, HQMIDicProcedure)
        QEX_DIC_ONE(HQMDicFUNCTIONOWNER, HQMIDicFunctionOwner)
        QEX_DIC_ONE(HQMDicFUNCTION, HQMIDicFunction)
        QEX_DIC_ONE(HQMDicIMPLEMENTATION, HQMIDicImplementation)
        QEX_DIC_ONE(HQMDicMETHODIMPLEMENTATION, HQMIDicMethodImplementation)
        QEX_DIC_ONE(HQMDicPARAMETER, HQMIDicParameter)
        QEX_DIC_ONE(HQMDicSIMPLETYPE, HQMIDicSimpleType)
    default:
        // Such a type answers the common interfaces alone, and its implementation name becomes
        // "HQMIDicElement".
        return {};
    }
#undef QEX_DIC_ONE
}
} // namespace

bool QexDicAnswers(HQMDicTYPE type, const GUID& iid) {
    if (iid == IID_IUnknown || iid == IID_QexBaseUnknown || iid == IID_HQMIDicElement)
        return true;
    // Ids are compared by value through the pointer, so a caller's own copy of a GUID matches too.
    for (const Answered& a : Extra(type))
        if (*a.iid == iid)
            return true;
    return false;
}

// The name must not be null, because strcmp reads it at once; IsAKindOf checks that before
// calling. The comparison is case-sensitive.
bool QexDicAnswersName(HQMDicTYPE type, const char* interfaceName) {
    if (!std::strcmp(interfaceName, "QexBaseUnknown") || !std::strcmp(interfaceName, "HQMIDicElement"))
        return true;
    for (const Answered& a : Extra(type))
        if (!std::strcmp(a.name, interfaceName))
            return true;
    return false;
}

const char* QexDicImplementationName(HQMDicTYPE type) {
    // The last entry names the type: HQMDicEXTENSION gives "HQMIDicExtension" although its list
    // starts with "HQMIDicGenericClass", and HQMDicCLASS gives "HQMIDicClass".
    const auto extra = Extra(type);
    return extra.size() ? (extra.end() - 1)->name : "HQMIDicElement";
}

// Must stay in step with Extra: QueryInterface trusts that table and hands out a pointer without a
// cast check, so the class built here has to implement what Extra lists for the type. A new
// element type therefore needs an entry in both places.
QexBaseUnknown* QexDicMakeElement(QexDicStore& store, QexDicNode& node, bool fresh) {
    switch (node.type) {
    // Three types share one implementation class, and the node's type still tells them apart: a
    // query for IID_HQMIDicExtension on an HQMDicCLASS node is refused by QexDicAnswers.
    case HQMDicCLASS:
    case HQMDicINTERFACE:
    case HQMDicEXTENSION:
        return new QexDicClassImpl(store, node, fresh);
    case HQMDicRELATIONCLASS:
        return new QexDicRelationClassImpl(store, node, fresh);
    // Shared in the same way: an HQMDicVOLATILE node does not answer IID_HQMIDicSimple, an
    // HQMDicSIMPLE node does.
    case HQMDicSIMPLE:
    case HQMDicVOLATILE:
        return new QexDicAttributeImpl(store, node, fresh);
    case HQMDicSIMPLETYPE:
        return new QexDicSimpleTypeImpl(store, node, fresh);
    case HQMDicMASK:
        return new QexDicMaskImpl(store, node, fresh);
    case HQMDicATTRIBUTEMASK:
        return new QexDicAttributeMaskImpl(store, node, fresh);
    case HQMDicUSINGATTRIBUTEMASK:
        return new QexDicUsingAttributeMaskImpl(store, node, fresh);
    case HQMDicENUM:
        return new QexDicEnumerationImpl(store, node, fresh);
    case HQMDicENUMERATOR:
        return new QexDicEnumeratorImpl(store, node, fresh);
    case HQMDicRANGE:
        return new QexDicRangeImpl(store, node, fresh);
    case HQMDicRANGECLAUSE:
        return new QexDicRangeClauseImpl(store, node, fresh);
    case HQMDicRELATIONSHIP:
    case HQMDicRELATIONSHIP2:
        return new QexDicRelationshipImpl(store, node, fresh);
    case HQMDicSUBRELATIONSHIP:
        return new QexDicSubRelationshipImpl(store, node, fresh);
    case HQMDicPATHTYPE:
        return new QexDicPathTypeImpl(store, node, fresh);
    case HQMDicSUBCLAUSE:
        return new QexDicSubClauseImpl(store, node, fresh);
    case HQMDicUNIQUEKEY:
        return new QexDicUniqueKeyImpl(store, node, fresh);
    case HQMDicSERVICE:
        return new QexDicServiceImpl(store, node, fresh);
    case HQMDicPACKAGE:
        return new QexDicPackageImpl(store, node, fresh);
    case HQMDicENVIRONMENT:
        return new QexDicEnvironmentImpl(store, node, fresh);
    case HQMDicDISCIPLINE:
        return new QexDicDisciplineImpl(store, node, fresh);
    case HQMDicFUNCTIONOWNER:
        return new QexDicFunctionOwnerImpl(store, node, fresh);
    case HQMDicFUNCTION:
        return new QexDicFunctionImpl(store, node, fresh);
    case HQMDicPROCEDURE:
        return new QexDicProcedureImpl(store, node, fresh);
    case HQMDicIMPLEMENTATION:
        return new QexDicImplementationImpl(store, node, fresh);
    case HQMDicMETHODIMPLEMENTATION:
        return new QexDicMethodImplementationImpl(store, node, fresh);
    case HQMDicPARAMETER:
        return new QexDicParameterImpl(store, node, fresh);
    default:
        // Negating a string literal gives false, so reaching this line fails the check with the
        // text as its message. No element is returned for such a node.
        QEX_FATAL_CHECK(!"dictionary node of an unknown type");
    }
}
