// Interface identifiers of the dictionary's elements and manager.
#include <qex/HQMIDicAttribute.h>
#include <qex/HQMIDicAttributeMask.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicDiscipline.h>
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicEnumeration.h>
#include <qex/HQMIDicEnumerator.h>
#include <qex/HQMIDicEnvironment.h>
#include <qex/HQMIDicExtension.h>
#include <qex/HQMIDicFunction.h>
#include <qex/HQMIDicFunctionOwner.h>
#include <qex/HQMIDicGenericClass.h>
#include <qex/HQMIDicImplementation.h>
#include <qex/HQMIDicMask.h>
#include <qex/HQMIDicMethodImplementation.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPackage.h>
#include <qex/HQMIDicParameter.h>
#include <qex/HQMIDicPathType.h>
#include <qex/HQMIDicProcedure.h>
#include <qex/HQMIDicRange.h>
#include <qex/HQMIDicRangeClause.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/HQMIDicRelationship.h>
#include <qex/HQMIDicService.h>
#include <qex/HQMIDicSimple.h>
#include <qex/HQMIDicSimpleType.h>
#include <qex/HQMIDicSubClause.h>
#include <qex/HQMIDicSubRelationship.h>
#include <qex/HQMIDicUniqueKey.h>
#include <qex/HQMIDicUsingAttributeMask.h>

// The headers declare these constants extern, and that is what gives them external linkage: a
// const at namespace scope is otherwise private to its source file, and other files could not link
// to it. So a new interface needs its header included above as well as its definition here. The
// initializers are plain integer constants, so the values are in place before any constructor of a
// static object runs.
const GUID IID_HQMIDicAttribute = {
    0xE6FB4799, 0xDD29, 0xA942, {0x44, 0x49, 0x21, 0x3F, 0xD7, 0xA0, 0x70, 0x40}};
const GUID IID_HQMIDicAttributeMask = {
    0x830D419C, 0xE8B1, 0x11BA, {0x02, 0xEB, 0x5F, 0x2A, 0x0E, 0xC4, 0xC9, 0x27}};
const GUID IID_HQMIDicClass = {0x1C971FCC, 0x3C73, 0x72E4, {0x8B, 0xCC, 0xC7, 0x1A, 0x70, 0xA6, 0x52, 0x92}};
const GUID IID_HQMIDicDiscipline = {
    0x93FD43AB, 0x0F89, 0x90E0, {0x74, 0xD1, 0x45, 0xC4, 0x3B, 0xFE, 0x7A, 0x21}};
// The base of the element interfaces has an id of its own. Lists and calls such as GetOwnedBy hand
// out HQMIDicElement pointers, and the id of a more specific interface is what names the view a
// caller wants of such an element.
const GUID IID_HQMIDicElement = {
    0x6CDC3F65, 0xE529, 0x0329, {0xA6, 0xC3, 0x1F, 0xE7, 0x18, 0x93, 0x1D, 0x7C}};
const GUID IID_HQMIDicEnumeration = {
    0x20B4720F, 0x80FC, 0xB11B, {0xEB, 0x53, 0x38, 0xCF, 0x7F, 0x8B, 0x5D, 0xB5}};
// Differs from the enumeration's id: ListEnumerators fills a list of plain HQMIDicElement
// pointers, whose entries answer to this one.
const GUID IID_HQMIDicEnumerator = {
    0x0A641A3D, 0xCB96, 0xC900, {0x3C, 0x5A, 0x17, 0x09, 0x90, 0x4C, 0x4B, 0xE3}};
const GUID IID_HQMIDicEnvironment = {
    0xC69ADDAB, 0xA277, 0x1F02, {0xB2, 0x74, 0x75, 0x48, 0x58, 0xC6, 0x55, 0xC5}};
// An id says nothing about inheritance. An extension is also a class, a generic class and an
// element in C++, yet the four ids are unrelated values, so a comparison with one of them never
// covers the others.
const GUID IID_HQMIDicExtension = {
    0xE1FACBE5, 0x7171, 0x2BBB, {0x30, 0x78, 0xBE, 0x53, 0x70, 0xC4, 0x8C, 0x4F}};
const GUID IID_HQMIDicFunction = {
    0xE28199A3, 0xBA5E, 0xFE55, {0xE1, 0xC8, 0x69, 0x6C, 0x97, 0x30, 0x20, 0x46}};
const GUID IID_HQMIDicFunctionOwner = {
    0x3C2EFBAB, 0x30E2, 0x3660, {0x13, 0x17, 0x48, 0x11, 0x1A, 0x39, 0x5F, 0x47}};
const GUID IID_HQMIDicGenericClass = {
    0x1F895B74, 0x6A65, 0x4832, {0xB5, 0x3D, 0x6B, 0xF9, 0x38, 0x56, 0xFB, 0x47}};
const GUID IID_HQMIDicImplementation = {
    0x2F83C41A, 0xB367, 0x480A, {0x21, 0x38, 0x2B, 0xFD, 0xC4, 0x2C, 0x96, 0x96}};
const GUID IID_HQMIDicMask = {0x1800A4DD, 0x6026, 0x6C96, {0xBF, 0x79, 0x11, 0xB3, 0xC3, 0x2E, 0x45, 0xCC}};
const GUID IID_HQMIDicMethodImplementation = {
    0x2F36ED32, 0xD727, 0xC10D, {0x70, 0xBC, 0x6E, 0xEC, 0x1B, 0xA7, 0x9B, 0x6A}};
// The manager derives straight from QexBaseUnknown, so unlike the interfaces of the elements this
// one has no HQMIDicElement behind it.
const GUID IID_HQMIDicMgr = {0x38DFAB97, 0x2AB3, 0x9A6D, {0x53, 0xD1, 0x7B, 0x51, 0xC2, 0x9F, 0x91, 0xED}};
const GUID IID_HQMIDicPackage = {
    0x224750A4, 0xE22A, 0xB990, {0xC5, 0x8E, 0x13, 0xA9, 0x2B, 0x2D, 0xF9, 0x29}};
const GUID IID_HQMIDicParameter = {
    0xAF09C55D, 0xF486, 0x38E8, {0x4B, 0x42, 0xF4, 0xB8, 0x46, 0xE1, 0x1D, 0x77}};
const GUID IID_HQMIDicPathType = {
    0x99E108CF, 0xD465, 0x3AA7, {0xCC, 0x94, 0xC2, 0x0B, 0x15, 0x06, 0xDF, 0xFA}};
const GUID IID_HQMIDicProcedure = {
    0xE7669151, 0x0B8B, 0x4184, {0x81, 0x60, 0x69, 0xB0, 0x63, 0x62, 0xCA, 0xF6}};
const GUID IID_HQMIDicRange = {0xCFBEB26B, 0x7AC3, 0x21E4, {0x20, 0x99, 0xC2, 0x56, 0xF0, 0xF5, 0xAE, 0x24}};
const GUID IID_HQMIDicRangeClause = {
    0x425FB6D3, 0x73F3, 0xFF8B, {0x68, 0xEA, 0x57, 0x6C, 0x76, 0x57, 0xAC, 0xFB}};
const GUID IID_HQMIDicRelationClass = {
    0xF8F3C25A, 0x0642, 0x98CD, {0xF6, 0x8F, 0x8A, 0xE5, 0x10, 0x92, 0xAB, 0x81}};
const GUID IID_HQMIDicRelationship = {
    0x21980563, 0x119F, 0x8149, {0x27, 0xF6, 0xA3, 0x83, 0xD3, 0x8B, 0x68, 0x05}};
const GUID IID_HQMIDicService = {
    0x40069BAA, 0xEC1E, 0x1FF7, {0xE4, 0x56, 0x45, 0xB3, 0x6B, 0x8A, 0xE2, 0xC4}};
const GUID IID_HQMIDicSimple = {0x9C56723D, 0x4198, 0x3E72, {0x8F, 0x62, 0xF8, 0xA9, 0x48, 0x30, 0x43, 0xA4}};
const GUID IID_HQMIDicSimpleType = {
    0x8227B573, 0x4EFC, 0x9287, {0xE4, 0x40, 0x9A, 0x7C, 0x34, 0xBA, 0x2C, 0x49}};
const GUID IID_HQMIDicSubClause = {
    0xE7B7E6B9, 0x07E3, 0x45B0, {0x43, 0xFF, 0x9E, 0xA2, 0x2F, 0x70, 0x5C, 0x75}};
const GUID IID_HQMIDicSubRelationship = {
    0xB17189FE, 0xE6D3, 0x5A5C, {0x45, 0xDA, 0x9E, 0x49, 0x8E, 0xD6, 0x3A, 0xAC}};
const GUID IID_HQMIDicUniqueKey = {
    0xF3A3EDEC, 0x9B1A, 0x1963, {0xF3, 0xE9, 0x31, 0x30, 0xEC, 0x65, 0x85, 0xD3}};
// HQMIDicMask, HQMIDicAttributeMask and HQMIDicUsingAttributeMask are three separate interfaces
// with three ids; take care not to swap them, since the compiler sees the same GUID type for each.
const GUID IID_HQMIDicUsingAttributeMask = {
    0x3811E25F, 0x7287, 0x03BC, {0x9F, 0x81, 0xF1, 0x78, 0xA9, 0xCD, 0xE2, 0x50}};

// Ties the C++ type to its id, so that code which knows only the type, such as a template, can ask
// for it. The reference is to the constant above, not to a temporary, so it may be kept. Each
// accessor must return the constant of its own class: a wrong one would still compile.
const GUID& HQMIDicAttribute::InterfaceId() {
    return IID_HQMIDicAttribute;
}
const GUID& HQMIDicAttributeMask::InterfaceId() {
    return IID_HQMIDicAttributeMask;
}
const GUID& HQMIDicClass::InterfaceId() {
    return IID_HQMIDicClass;
}
const GUID& HQMIDicDiscipline::InterfaceId() {
    return IID_HQMIDicDiscipline;
}
const GUID& HQMIDicElement::InterfaceId() {
    return IID_HQMIDicElement;
}
const GUID& HQMIDicEnumeration::InterfaceId() {
    return IID_HQMIDicEnumeration;
}
const GUID& HQMIDicEnumerator::InterfaceId() {
    return IID_HQMIDicEnumerator;
}
const GUID& HQMIDicEnvironment::InterfaceId() {
    return IID_HQMIDicEnvironment;
}
// Static members are found through inheritance too. Without its own InterfaceId,
// HQMIDicExtension::InterfaceId() would quietly give the id of HQMIDicClass, so every interface in
// the chain declares and defines one.
const GUID& HQMIDicExtension::InterfaceId() {
    return IID_HQMIDicExtension;
}
const GUID& HQMIDicFunction::InterfaceId() {
    return IID_HQMIDicFunction;
}
const GUID& HQMIDicFunctionOwner::InterfaceId() {
    return IID_HQMIDicFunctionOwner;
}
const GUID& HQMIDicGenericClass::InterfaceId() {
    return IID_HQMIDicGenericClass;
}
const GUID& HQMIDicImplementation::InterfaceId() {
    return IID_HQMIDicImplementation;
}
const GUID& HQMIDicMask::InterfaceId() {
    return IID_HQMIDicMask;
}
const GUID& HQMIDicMethodImplementation::InterfaceId() {
    return IID_HQMIDicMethodImplementation;
}
// Follows the same pattern outside the element hierarchy.
const GUID& HQMIDicMgr::InterfaceId() {
    return IID_HQMIDicMgr;
}
const GUID& HQMIDicPackage::InterfaceId() {
    return IID_HQMIDicPackage;
}
const GUID& HQMIDicParameter::InterfaceId() {
    return IID_HQMIDicParameter;
}
const GUID& HQMIDicPathType::InterfaceId() {
    return IID_HQMIDicPathType;
}
const GUID& HQMIDicProcedure::InterfaceId() {
    return IID_HQMIDicProcedure;
}
const GUID& HQMIDicRange::InterfaceId() {
    return IID_HQMIDicRange;
}
const GUID& HQMIDicRangeClause::InterfaceId() {
    return IID_HQMIDicRangeClause;
}
const GUID& HQMIDicRelationClass::InterfaceId() {
    return IID_HQMIDicRelationClass;
}
const GUID& HQMIDicRelationship::InterfaceId() {
    return IID_HQMIDicRelationship;
}
const GUID& HQMIDicService::InterfaceId() {
    return IID_HQMIDicService;
}
const GUID& HQMIDicSimple::InterfaceId() {
    return IID_HQMIDicSimple;
}
const GUID& HQMIDicSimpleType::InterfaceId() {
    return IID_HQMIDicSimpleType;
}
const GUID& HQMIDicSubClause::InterfaceId() {
    return IID_HQMIDicSubClause;
}
const GUID& HQMIDicSubRelationship::InterfaceId() {
    return IID_HQMIDicSubRelationship;
}
const GUID& HQMIDicUniqueKey::InterfaceId() {
    return IID_HQMIDicUniqueKey;
}
const GUID& HQMIDicUsingAttributeMask::InterfaceId() {
    return IID_HQMIDicUsingAttributeMask;
}

// Convenience overload for the smart pointer. Out() gives the pointer's address, which selects the
// virtual overload taking HQMIDicRelationClass**, so this does not call itself; the result code
// passes through unchanged, S_FALSE included. The body stands here because the generic class
// header only forward-declares HQMIDicRelationClass_var, and calling Out() needs the full type.
HRESULT HQMIDicGenericClass::GetParentRelationClass(HQMIDicRelationClass_var& out) {
    return GetParentRelationClass(out.Out());
}

// Gives back one reference per entry, not per distinct element: for the entries A, null, A it
// calls Release on A twice and skips the null. Use it only on lists whose references the caller
// still owns; an entry already released by hand would be released again. An empty list is left as
// it is.
void HQMIDicReleaseList(HQMIDicList& list) {
    for (HQMIDicElement* e : list)
        if (e)
            e->Release();
    // Comes after the loop, which still needs the entries. Without it the list would keep pointers
    // to elements that may be gone, and a second call would release them again.
    list.RemoveAll();
}
