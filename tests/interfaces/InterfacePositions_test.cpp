// Positions of operations in the tables of virtual operations, as providers and callers compiled
// against them rely on: the sixteen base operations first, a base interface's own operations before
// the derived interface's, and the places that are called by position.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <havrel/QexIPLMAttrRead.h>
#include <havrel/QexIPLMBasicAttributes.h>
#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMCompExpandService.h>
#include <havrel/QexIPLMCompImportRecordWrite.h>
#include <havrel/QexIPLMCompJSProcedureCallService.h>
#include <havrel/QexIPLMCompStatement.h>
#include <havrel/QexIPLMError.h>
#include <havrel/QexIPLMExpandResultHandlerExtended.h>
#include <havrel/QexIPLMFilterRelation.h>
#include <havrel/QexIPLMImportRecordWriteSet.h>
#include <havrel/QexIPLMImportTransaction.h>
#include <havrel/QexIPLMNLVInputHelperFactoryRead.h>
#include <havrel/QexIPLMNLVInputHelperFactoryWrite.h>
#include <havrel/QexIPLMNLVInputHelperRead.h>
#include <havrel/QexIPLMNLVInputHelperWrite.h>
#include <havrel/QexIPLMProviderMgr.h>
#include <havrel/QexIPLMQueryFilter.h>
#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexIPLMRecordRead.h>
#include <havrel/QexIPLMRecordReadAdapterImplExposed.h>
#include <havrel/QexIPLMVersioningNLVServiceFactory.h>

namespace {

// The table slot of a virtual operation (Itanium C++ ABI: a pointer to a virtual member holds one plus
// the slot's byte offset), or -1 for an operation that is not virtual.
template <class Member> int Slot(Member m) {
    // The ABI represents a pointer to a member function as two words, the function word and the
    // adjustment of this. The assertion stops the build where the representation has another size,
    // since the copy below would then read too little or too much.
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    // The language offers no conversion from a member pointer to an integer, so the representation
    // is copied out byte by byte. Only the first word is used afterwards; the adjustment in the
    // second does not affect the slot.
    std::memcpy(words, &m, sizeof words);
    // A non-virtual operation has its plain code address here, which is even, while a byte offset
    // plus one is odd. The lowest bit thus tells the two apart.
    if ((words[0] & 1) == 0)
        return -1;
    // With pointers of 8 bytes, slot 17 is stored as 17 * 8 + 1 = 137, and (137 - 1) / 8 gives 17
    // again.
    return static_cast<int>((words[0] - 1) / sizeof(void*));
}

// Positions count the virtual destructor once; the table holds it twice (complete and deleting).
template <class Member> int Position(Member m, int destructorPosition) {
    // A slot beyond the destructor's position is lowered by one to make up for the second
    // destructor entry. With the destructor at 8, slots 8 and 9 are its two entries, so slot 7
    // stays position 7, slot 10 becomes position 9 and slot 17 becomes position 16. The -1 of a
    // non-virtual operation is not greater than the destructor's position and passes through
    // unchanged, so it can match none of the expected values.
    const int slot = Slot(m);
    return slot > destructorPosition ? slot - 1 : slot;
}
// For the interfaces derived from the base object, whose destructor stands at position 8 among the
// sixteen base operations. Those take positions 0 to 15, so the first operation an interface
// declares itself is at 16, which is slot 17. Moving the destructor in the base would invalidate
// the 8 given here.
template <class Member> int ItfPosition(Member m) {
    return Position(m, 8);
}
// For abstract classes that declare their virtual destructor first. It fills slots 0 and 1 and
// counts as position 0, so the first operation after it is in slot 2 and has position 1, as
// AddType does in the helper classes.
template <class Member> int PlainPosition(Member m) {
    return Position(m, 0);
}
// Plain classes without a virtual destructor.
template <class Member> int SlotPosition(Member m) {
    // Without destructor entries nothing has to be subtracted, so the slot is already the position
    // and the first operation is at 0. Giving such a class a virtual destructor would call for
    // PlainPosition instead, and where it was declared ahead of the operations it would move them
    // all.
    return Slot(m);
}

// One checked operation. Both numbers count from 0 and count a virtual destructor once.
struct Case {
    // Used only as the failure message, so it need not match the C++ name; overloads are told
    // apart here by what they take or return.
    const char* operation;
    // Worked out from the member pointer while the table is being built, by the helper that suits
    // the kind of class.
    int position;
    // The number that compiled callers and providers already contain. A mismatch means that the
    // declaration has moved, and changing this number to fit would only hide that from the test.
    int expected;
};

using Filter = QexIPLMQueryFilter;
using Relation = QexIPLMFilterRelation;

// Works on member pointers alone: no object is created and no operation is called, so abstract
// interfaces can be checked without an implementation. An operation inserted in the middle of an
// interface moves every later one by one place, and in a base interface it also moves the
// operations of the interfaces derived from it. New operations therefore leave the existing rows
// intact only when they come after the last one and nothing derives from the interface.
TEST(InterfacePositions, OperationsSitAtTheirPositions) {
    // The address of an overloaded operation has no single type, so the template argument could
    // not be deduced from it; the static_cast names the signature and thereby picks the overload.
    // Each overload has a position of its own, as with the two GetStringValue rows at 16 and 17,
    // so a cast to the wrong signature checks a different place. A row must also use the helper
    // for its kind of class: slot 17 is position 16 for an interface, but would be 17 through
    // SlotPosition.
    const Case cases[] = {
        // the base object's operations
        {"QueryInterface(name)",
         ItfPosition(static_cast<QexBaseUnknown* (QexBaseUnknown::*)(const char*) const>(
             &QexBaseUnknown::QueryInterface)),
         7},
        {"GetMetaObject", ItfPosition(&QexBaseUnknown::GetMetaObject), 9},
        {"ChangeComponentState", ItfPosition(&QexBaseUnknown::ChangeComponentState), 15},
        // a base interface's own operations come before the derived interface's
        {"ImportTransaction Begin", ItfPosition(&QexIPLMImportTransaction::Begin), 16},
        {"ImportTransaction GetRepositoryName", ItfPosition(&QexIPLMImportTransaction::GetRepositoryName),
         24},
        {"ImportTransaction SetImportMode", ItfPosition(&QexIPLMImportTransaction::SetImportMode), 25},
        {"ImportTransaction GetImportReport", ItfPosition(&QexIPLMImportTransaction::GetImportReport), 26},
        {"ImportRecordWriteSet CreateRecordWrite",
         ItfPosition(&QexIPLMImportRecordWriteSet::CreateRecordWrite), 16},
        {"ImportRecordWriteSet ListRecordWrites", ItfPosition(&QexIPLMImportRecordWriteSet::ListRecordWrites),
         17},
        {"ImportRecordWriteSet AddImport", ItfPosition(&QexIPLMImportRecordWriteSet::AddImport), 18},
        {"ImportRecordWriteSet SetImportOptions", ItfPosition(&QexIPLMImportRecordWriteSet::SetImportOptions),
         19},
        {"CompImportRecordWrite GetType", ItfPosition(&QexIPLMCompImportRecordWrite::GetType), 16},
        {"CompImportRecordWrite SetGRDStreamDescriptor",
         ItfPosition(&QexIPLMCompImportRecordWrite::SetGRDStreamDescriptor), 27},
        {"CompImportRecordWrite Dump", ItfPosition(&QexIPLMCompImportRecordWrite::Dump), 50},
        {"CompImportRecordWrite SetImportedId", ItfPosition(&QexIPLMCompImportRecordWrite::SetImportedId),
         51},
        {"CompImportRecordWrite GetImportAttrWrite",
         ItfPosition(&QexIPLMCompImportRecordWrite::GetImportAttrWrite), 58},
        // places called by position
        {"AttrRead string",
         ItfPosition(static_cast<HRESULT (QexIPLMAttrRead::*)(QexPLMAttribute*, QexUnicodeString**)>(
             &QexIPLMAttrRead::GetStringValue)),
         16},
        {"AttrRead string by name",
         ItfPosition(static_cast<HRESULT (QexIPLMAttrRead::*)(const QexString&, QexUnicodeString**)>(
             &QexIPLMAttrRead::GetStringValue)),
         17},
        {"AttrRead double",
         ItfPosition(static_cast<HRESULT (QexIPLMAttrRead::*)(QexPLMAttribute*, double&)>(
             &QexIPLMAttrRead::GetDoubleValue)),
         23},
        {"AttrRead integer",
         ItfPosition(static_cast<HRESULT (QexIPLMAttrRead::*)(QexPLMAttribute*, int&)>(
             &QexIPLMAttrRead::GetIntegerValue)),
         28},
        {"AttrRead integer by name",
         ItfPosition(static_cast<HRESULT (QexIPLMAttrRead::*)(const QexString&, int&)>(
             &QexIPLMAttrRead::GetIntegerValue)),
         29},
        {"AttrRead date",
         ItfPosition(static_cast<HRESULT (QexIPLMAttrRead::*)(QexPLMAttribute*, QexTime**)>(
             &QexIPLMAttrRead::GetTimeValue)),
         33},
        {"AttrRead list",
         ItfPosition(static_cast<HRESULT (QexIPLMAttrRead::*)(QexPLMAttribute*, QexUloAny&)>(
             &QexIPLMAttrRead::GetAnyValue)),
         43},
        {"AttrRead binary",
         ItfPosition(static_cast<HRESULT (QexIPLMAttrRead::*)(QexPLMAttribute*, QexBinary**)>(
             &QexIPLMAttrRead::GetBinaryValue)),
         49},
        {"AttrRead boolean",
         ItfPosition(static_cast<HRESULT (QexIPLMAttrRead::*)(QexPLMAttribute*, bool&)>(
             &QexIPLMAttrRead::GetBooleanValue)),
         56},
        {"AttrRead names", ItfPosition(&QexIPLMAttrRead::ListAttributeNames), 62},
        {"AttrRead last", ItfPosition(&QexIPLMAttrRead::Dump), 73},
        {"RecordRead identifier", ItfPosition(&QexIPLMRecordRead::GetPLMID), 19},
        {"RecordRead error",
         ItfPosition(static_cast<QexIPLMError* (QexIPLMRecordRead::*)()>(&QexIPLMRecordRead::GetError)), 40},
        {"Error GetSeverity",
         ItfPosition(static_cast<QexPLMSeverity (QexIPLMError::*)()>(&QexIPLMError::GetSeverity)), 16},
        {"Error SetError", ItfPosition(&QexIPLMError::SetError), 41},
        {"ConnectionInstance GetType", ItfPosition(&QexIPLMCompConnectionInstance::GetType), 17},
        {"ConnectionInstance identifier", ItfPosition(&QexIPLMCompConnectionInstance::GetIdentifier), 19},
        {"ConnectionInstance Connect", ItfPosition(&QexIPLMCompConnectionInstance::Connect), 23},
        {"ConnectionInstance between", ItfPosition(&QexIPLMCompConnectionInstance::Validate), 25},
        {"ConnectionInstance Disconnect", ItfPosition(&QexIPLMCompConnectionInstance::Disconnect), 26},
        {"Statement CreateQueryFilter", ItfPosition(&QexIPLMCompStatement::CreateQueryFilter), 19},
        {"Statement execute", ItfPosition(&QexIPLMCompStatement::Execute), 20},
        {"Statement repository", ItfPosition(&QexIPLMCompStatement::GetRepositoryName), 29},
        {"ExpandService filter",
         ItfPosition(
             static_cast<HRESULT (QexIPLMCompExpandService::*)(
                 QexIPLMQueryFilter*, QexIPLMExpandResultHandler*)>(&QexIPLMCompExpandService::Expand)),
         17},
        {"ExpandService statement",
         ItfPosition(
             static_cast<HRESULT (QexIPLMCompExpandService::*)(
                 QexIPLMCompStatement*, QexIPLMExpandResultHandler*)>(&QexIPLMCompExpandService::Expand)),
         18},
        {"ProviderMgr GetProviderDesc", ItfPosition(&QexIPLMProviderMgr::GetProviderDesc), 20},
        {"JSProcedureCallService CallJSProcedure",
         ItfPosition(&QexIPLMCompJSProcedureCallService::CallJSProcedure), 19},
        {"Filter select on type and attribute",
         ItfPosition(
             static_cast<HRESULT (Filter::*)(QexPLMType*, const QexString&)>(&Filter::AddSelectCondition)),
         17},
        {"Filter select on type",
         ItfPosition(static_cast<HRESULT (Filter::*)(QexPLMType*)>(&Filter::AddSelectCondition)), 18},
        {"Filter conditions", ItfPosition(&Filter::ListConditions), 26},
        {"Filter object to treat", ItfPosition(&Filter::AddObjectToTreat), 48},
        {"Filter fortieth", ItfPosition(&Filter::IsBoundToProvider), 55},
        {"Filter XML element",
         ItfPosition(static_cast<HRESULT (Filter::*)(QexIDOMElement**, const QexPLMRepositoryName*)>(
             &Filter::GetXMLExpression)),
         62},
        {"Filter XML text",
         ItfPosition(static_cast<HRESULT (Filter::*)(QexUnicodeString&, const QexPLMRepositoryName*)>(
             &Filter::GetXMLExpression)),
         63},
        {"Filter CloneQuery", ItfPosition(&Filter::CloneQuery), 74},
        {"Filter explicit ids", ItfPosition(&Filter::GetExplicitIds), 90},
        {"Filter mode test", ItfPosition(&Filter::IsSemanticRelationMode), 113},
        {"Filter ninety-ninth", ItfPosition(&Filter::SetSemanticRelationMode), 114},
        {"Filter last", ItfPosition(&Filter::Dump), 116},
        {"Relation AddFilterStrongRelationQuality", ItfPosition(&Relation::AddFilterStrongRelationQuality),
         22},
        {"Relation list of qualities",
         ItfPosition(static_cast<HRESULT (Relation::*)(QexUloList<QexIPLMFilterRelationQuality>&)>(
             &Relation::ListFilterRelationQuality)),
         24},
        {"Relation GetSpecialTagForFastener", ItfPosition(&Relation::GetSpecialTagForFastener), 27},
        {"Relation IsNavFromBoToComplexTypeUsingVOwner",
         ItfPosition(&Relation::IsNavFromBoToComplexTypeUsingVOwner), 30},
        {"ExpandResultHandlerExtended SRCrossed", ItfPosition(&QexIPLMExpandResultHandlerExtended::SRCrossed),
         24},
        {"ExpandResultHandlerExtended GlobalReport",
         ItfPosition(&QexIPLMExpandResultHandlerExtended::GlobalReport), 25},
        // plain abstract classes, counted from 0
        {"NLVInputHelperRead AddType", PlainPosition(&QexIPLMNLVInputHelperRead::AddType), 1},
        {"NLVInputHelperRead GetAsyncIdSetR", PlainPosition(&QexIPLMNLVInputHelperRead::GetAsyncIdSetR), 9},
        {"NLVInputHelperRead AddOptions", PlainPosition(&QexIPLMNLVInputHelperRead::AddOptions), 11},
        {"NLVInputHelperWrite AddMetatype", PlainPosition(&QexIPLMNLVInputHelperWrite::AddMetatype), 1},
        {"NLVInputHelperWrite AddOutputThenBuild",
         PlainPosition(&QexIPLMNLVInputHelperWrite::AddOutputThenBuild), 6},
        {"NLVInputHelperWrite AddAncestors", PlainPosition(&QexIPLMNLVInputHelperWrite::AddAncestors), 9},
        {"NLVInputHelperWrite AddSelectRestricted",
         PlainPosition(&QexIPLMNLVInputHelperWrite::AddSelectRestricted), 12},
        {"NLVInputHelperWrite Build", PlainPosition(&QexIPLMNLVInputHelperWrite::Build), 14},
        {"NLVInputHelperFactoryRead CopyHelper", SlotPosition(&QexIPLMNLVInputHelperFactoryRead::CopyHelper),
         0},
        {"NLVInputHelperFactoryRead CreateHelper",
         SlotPosition(&QexIPLMNLVInputHelperFactoryRead::CreateHelper), 1},
        {"NLVInputHelperFactoryWrite CreateHelper",
         SlotPosition(&QexIPLMNLVInputHelperFactoryWrite::CreateHelper), 0},
        {"VersioningNLVServiceFactory GetService",
         SlotPosition(&QexIPLMVersioningNLVServiceFactory::GetService), 0},
        {"BasicAttributes GetAdditionalBasicAttributeInfo",
         SlotPosition(&QexIPLMBasicAttributes::GetAdditionalBasicAttributeInfo), 3},
        {"RecordReadAdapterImplExposed short Create",
         PlainPosition(static_cast<QexIPLMRecordRead* (
                           QexIPLMRecordReadAdapterImplExposed::*)(const QexPLMID&, const QexBinary&,
                                                                   const QexUloKeyValueBlock&)>(
             &QexIPLMRecordReadAdapterImplExposed::Create)),
         2},
        {"RWxZUQ GetTypeKey", PlainPosition(&QexIPLMRWxZUQ::GetTypeKey), 5},
    };
    // The expectation does not stop the loop, so one run lists every row that has moved. Within
    // one interface, the lowest failing position shows roughly where the declaration changed: the
    // insertion or removal lies between it and the row before it that still holds. Operations
    // without a row are noticed only through the listed ones after them.
    for (const Case& c : cases)
        EXPECT_EQ(c.position, c.expected) << c.operation;
}

} // namespace
