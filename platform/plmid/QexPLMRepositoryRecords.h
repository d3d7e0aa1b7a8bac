#pragma once
// The records of repository operations: branch (iteration) definitions, check-in inputs, checkout results
// and content items, read from answer rows (FromKVB, keys as the answer columns) and written as
// any-values for the structured parameter of a call (ToAny: a list of maps, identifiers as 32
// hexadecimal digits).
#include <cstdint>

#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexUuid.h>

class RepositoryBranchDef {
public:
    // Field selection bits of ToAny.
    static constexpr int kRepoId = 1;
    static constexpr int kBranchId = 2;
    static constexpr int kIterationRef = 4;
    static constexpr int kCommitRef = 8;
    static constexpr int kCEStamp = 16;

    QexUuid repoId = QexUuid::Null();
    QexUuid branchId = QexUuid::Null();
    QexUnicodeString iterationRef;
    QexUnicodeString commitRef;
    QexUuid ceStamp = QexUuid::Null();

    // E_INVALIDARG when "repoId" or "branchId" is missing or not an identifier.
    HRESULT FromKVB(const QexUloKeyValueBlock& iBlock);
    static HRESULT ToAny(const QexUloArray<RepositoryBranchDef>& iDefs, int iFieldSelection, QexUloAny& oAny);
};

class RepositoryCheckinInput {
public:
    RepositoryBranchDef branch;
    QexUloArray<QexUuid> objectIds;

    static HRESULT ToAny(const QexUloArray<RepositoryCheckinInput>& iInputs, QexUloAny& oAny);
};

class RepositoryCheckoutResult {
public:
    RepositoryBranchDef branch;
    QexUloArray<QexUuid> objectIds;
    QexUloArray<QexUuid> contentIds;

    HRESULT FromKVB(const QexUloKeyValueBlock& iBlock);
};

class RepositoryItemDef {
public:
    QexUuid physicalId = QexUuid::Null();
    QexUuid contentId = QexUuid::Null();

    // E_INVALIDARG when either identifier is missing.
    HRESULT FromKVB(const QexUloKeyValueBlock& iBlock);
    // The physical identifiers to ask contents for.
    static HRESULT ToAny(const QexUloArray<QexUuid>& iIds, QexUloAny& oAny);
};
