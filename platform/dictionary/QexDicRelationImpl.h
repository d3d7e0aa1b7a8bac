/*
 * Declares the element classes for relations, keys and services, all resting on QexDicElementBase.
 * Sub-relationships and path types reach it through the intermediate template QexDicSemanticOps,
 * which holds the behaviour common to both; the other classes derive from it directly.
 */
#pragma once
// The element objects of relationships, sub-relationships, path types, sub-clauses, unique keys and
// services.
#include <qex/HQMIDicPathType.h>
#include <qex/HQMIDicRelationship.h>
#include <qex/HQMIDicService.h>
#include <qex/HQMIDicSubClause.h>
#include <qex/HQMIDicSubRelationship.h>
#include <qex/HQMIDicUniqueKey.h>
#include <qex/QexDicElementBase.h>

// Does not go through QexDicSemanticOps, so it has a target but none of the father or attribute
// queries.
class QexDicRelationshipImpl final : public QexDicElementBase<HQMIDicRelationship> {
public:
    using QexDicElementBase<HQMIDicRelationship>::QexDicElementBase;
    HRESULT GetTarget(HQMIDicElement** out) override;
    HRESULT IsMultiValuated() override;
    HRESULT GetCardinality1(int& out) override;
    HRESULT GetCardinality2(int& out) override;
};

// What sub-relationships and path types share: semantic-relation texts, father and attributes.
template <class I> class QexDicSemanticOps : public QexDicElementBase<I> {
public:
    using QexDicElementBase<I>::QexDicElementBase;
    // Succeeds when at least one of the three texts exists, giving empty strings for the rest;
    // S_FALSE means that none does.
    HRESULT GetSRMetaData(QexUnicodeString& type, QexUnicodeString& role,
                          QexUnicodeString& semantics) override;
    HRESULT GetFather(HQMIDicElement** out) override;
    // withInheritance is used as a flag: zero lists the element's own attributes, any other value
    // climbs the father chain too.
    HRESULT ListSimpleAttributes(HQMIDicList& out, int withInheritance) override;
};

// Adds cardinality and multiplicity to the shared operations. They repeat those of
// QexDicRelationshipImpl because the two implement different interfaces.
class QexDicSubRelationshipImpl final : public QexDicSemanticOps<HQMIDicSubRelationship> {
public:
    using QexDicSemanticOps<HQMIDicSubRelationship>::QexDicSemanticOps;
    HRESULT IsMultiValuated() override;
    HRESULT GetCardinality1(int& out) override;
    HRESULT GetCardinality2(int& out) override;
};

// Adds nothing of its own; the class exists to make the shared operations concrete for path types.
class QexDicPathTypeImpl final : public QexDicSemanticOps<HQMIDicPathType> {
public:
    using QexDicSemanticOps<HQMIDicPathType>::QexDicSemanticOps;
};

class QexDicSubClauseImpl final : public QexDicElementBase<HQMIDicSubClause> {
public:
    using QexDicElementBase<HQMIDicSubClause>::QexDicElementBase;
    HRESULT ListTargets(HQMIDicList& out) override;
};

class QexDicUniqueKeyImpl final : public QexDicElementBase<HQMIDicUniqueKey> {
public:
    using QexDicElementBase<HQMIDicUniqueKey>::QexDicElementBase;
    // Fills a list of typed references to simple attributes, where the other listing methods here
    // use HQMIDicList.
    HRESULT GetUKAttributes(QexListValHQMIDicSimple_var& out) override;
};

class QexDicServiceImpl final : public QexDicElementBase<HQMIDicService> {
public:
    using QexDicElementBase<HQMIDicService>::QexDicElementBase;
    HRESULT GetUuid(QexDbBinary& out) override;
    HRESULT GetWriteAccess(int& out) override;
};
