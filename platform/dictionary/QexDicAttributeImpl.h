/*
 * Each class here implements one dictionary interface over QexDicElementBase, takes over its
 * constructors and adds no fields, so what an object reports comes from the node its base refers
 * to. The objects lead to one another through links and child lists: a mask lists using-attribute
 * masks, each of these leads to an attribute mask, and that one to the attribute. An attribute
 * also leads to its range and simple type, and a range to its clauses.
 */
#pragma once
// The element objects of attributes and of what describes their values: simple types, masks,
// attribute masks, using-attribute masks, enumerations, enumerators, ranges and range clauses.
#include <qex/HQMIDicAttributeMask.h>
#include <qex/HQMIDicEnumeration.h>
#include <qex/HQMIDicEnumerator.h>
#include <qex/HQMIDicMask.h>
#include <qex/HQMIDicRange.h>
#include <qex/HQMIDicRangeClause.h>
#include <qex/HQMIDicSimple.h>
#include <qex/HQMIDicSimpleType.h>
#include <qex/HQMIDicUsingAttributeMask.h>
#include <qex/QexDicElementBase.h>

// Simple (3) and volatile (26) attributes; only simple ones answer HQMIDicSimple.
class QexDicAttributeImpl final : public QexDicElementBase<HQMIDicSimple> {
public:
    using QexDicElementBase<HQMIDicSimple>::QexDicElementBase;

    HRESULT GetAccessMode(HQMDicACCESSMODE& out) override;
    HRESULT GetMagnitude(QexUnicodeString& out) override;
    HRESULT GetPrimitiveType(HQMDicPRIMITIVEType& out) override;
    HRESULT IsPLMImpacting() override;
    HRESULT IsMultiValuated() override;
    HRESULT IsEnumeration() override;
    HRESULT GetRange(HQMIDicRange** out) override;
    HRESULT IsResetOnCloning() override;
    HRESULT IsResetOnNewVersion() override;
    HRESULT HasDefaultDefault() override;
    HRESULT IsKeepFormat() override;
    HRESULT GetExposition(int& out) override;
    HRESULT GetVisibility(int& out) override;
    HRESULT GetClientEditability(int& out) override;
    HRESULT GetRUQExposition(int& out) override;
    HRESULT GetSetOnlyOnce(HQMDicSETONLYONCE& out) override;
    HRESULT ListAuthorizedValues(QexListValQexUnicodeString& out, int mode) override;
    HRESULT GetDefaultValue(QexUnicodeString& out, int flag) override;
    HRESULT GetSimpleType(HQMIDicElement** out) override;
    HRESULT GetFlag(bool& out) override;
};

// Reads the primitive type with the same slot key as the attribute class, but from the simple
// type's own node.
class QexDicSimpleTypeImpl final : public QexDicElementBase<HQMIDicSimpleType> {
public:
    using QexDicElementBase<HQMIDicSimpleType>::QexDicElementBase;
    HRESULT GetPrimitiveType(HQMDicPRIMITIVEType& out) override;
};

// The one class here whose methods change the store: it sets its alias, binds itself to a class
// and creates nodes. Those methods work under the store's creation lock, so a new one that writes
// must take it too.
class QexDicMaskImpl final : public QexDicElementBase<HQMIDicMask> {
public:
    using QexDicElementBase<HQMIDicMask>::QexDicElementBase;
    HRESULT SetAlias(const QexUnicodeString& alias) override;
    HRESULT AttachToClass(HQMIDicGenericClass* owner) override;
    HRESULT ListUsingAttributeMasks(HQMIDicList& out, int flag) override;
    HRESULT CreateAttributeMask(HQMIDicSimple* attribute, HQMIDicAttributeMask** out) override;
    HRESULT CreateUsingAttributeMask(HQMIDicAttributeMask* attributeMask,
                                     const HQMDicUsingAttributeMaskDef& def) override;
};

// Ties an attribute to two separate enumeration links, one for its values and one for help.
// GetAttribute returns a plain element, which leaves room for a volatile attribute that does not
// answer HQMIDicSimple.
class QexDicAttributeMaskImpl final : public QexDicElementBase<HQMIDicAttributeMask> {
public:
    using QexDicElementBase<HQMIDicAttributeMask>::QexDicElementBase;
    HRESULT GetAttribute(HQMIDicElement** out) override;
    HRESULT GetEnum(HQMIDicEnumeration** out) override;
    HRESULT GetHelpEnum(HQMIDicEnumeration** out) override;
};

// Holds settings per use, so order, access mode and mandatory flag can differ between two masks
// that share an attribute mask. The attribute itself is two steps away: GetAttributeMask, then
// GetAttribute.
class QexDicUsingAttributeMaskImpl final : public QexDicElementBase<HQMIDicUsingAttributeMask> {
public:
    using QexDicElementBase<HQMIDicUsingAttributeMask>::QexDicElementBase;
    HRESULT GetAttributeMask(HQMIDicAttributeMask** out) override;
    HRESULT GetOrder(int& out) override;
    HRESULT GetAccessMode(HQMDicACCESSMODE& out) override;
    HRESULT IsMandatory() override;
    HRESULT IsMultiValuated() override;
    HRESULT GetMaxLength(int* out) override;
    HRESULT GetExchangeTag(bool& out) override;
    HRESULT GetPrimitiveType(HQMDicPRIMITIVEType& out) override;
    HRESULT ListAuthorizedValues(QexListValQexUnicodeString& out, int mode) override;
    HRESULT GetDefaultValue(QexUnicodeString& out, int flag) override;
    HRESULT ListHelpValues(QexListValQexUnicodeString& out) override;
};

// Offers its enumerators as elements or as bare names, and turns a name into its number. All three
// methods work on the same child list.
class QexDicEnumerationImpl final : public QexDicElementBase<HQMIDicEnumeration> {
public:
    using QexDicElementBase<HQMIDicEnumeration>::QexDicElementBase;
    HRESULT ListEnumerators(HQMIDicList& out) override;
    HRESULT ListEnumeratorNames(QexListValQexUnicodeString& out) override;
    HRESULT GetValueOfKey(const QexUnicodeString& name, int& out) override;
};

class QexDicEnumeratorImpl final : public QexDicElementBase<HQMIDicEnumerator> {
public:
    using QexDicElementBase<HQMIDicEnumerator>::QexDicElementBase;
    HRESULT GetValue(int& out) override;
};

class QexDicRangeImpl final : public QexDicElementBase<HQMIDicRange> {
public:
    using QexDicElementBase<HQMIDicRange>::QexDicElementBase;
    HRESULT ListRangeClauses(HQMIDicList& out) override;
};

// Gives its value as text, so a caller who needs a number must convert it.
class QexDicRangeClauseImpl final : public QexDicElementBase<HQMIDicRangeClause> {
public:
    using QexDicElementBase<HQMIDicRangeClause>::QexDicElementBase;
    HRESULT GetValue(QexUnicodeString& out) override;
};
