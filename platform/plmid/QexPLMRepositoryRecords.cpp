/*
 * Reads repository records from key-value blocks and writes them as lists of maps. The Read
 * helpers accept a UUID or its hexadecimal text, and the Put helpers write hexadecimal text, so
 * both forms can be read back. Required identifiers decide the result of a FromKVB, while other
 * fields are filled when present. Each ToAny starts from an empty list of maps and stops at the
 * first append that fails. Arrays and lists are indexed from 1.
 */
#include "QexPLMRepositoryRecords.h"

#include <qex/QexUloHex.h>
#include <qex/QexUloKeyString.h>

namespace {

// A UUID value, or its text in hexadecimal.
bool ReadUuid(const QexUloKeyValueBlock& iBlock, const char* iKey, QexUuid& oId) {
    QexUloAny value;
    if (FAILED(iBlock.GetValue(QexUloKeyString(iKey), value)))
        return false;
    if (SUCCEEDED(value.GetUuid(oId)))
        return true;
    QexUnicodeString text;
    return SUCCEEDED(value.GetString(text)) && SUCCEEDED(QexUlo::HexToUuid(text.str(), oId));
}

// A missing key leaves oText as it was, so a record that is filled twice keeps the earlier text.
void ReadText(const QexUloKeyValueBlock& iBlock, const char* iKey, QexUnicodeString& oText) {
    QexUloAny value;
    if (SUCCEEDED(iBlock.GetValue(QexUloKeyString(iKey), value)))
        value.GetText(oText);
}

// Adds to oIds without clearing it. A missing key adds nothing.
void ReadUuids(const QexUloKeyValueBlock& iBlock, const char* iKey, QexUloArray<QexUuid>& oIds) {
    QexUloAny value;
    if (FAILED(iBlock.GetValue(QexUloKeyString(iKey), value)))
        return;
    for (int i = 1; i <= value.GetSize(); ++i) {
        QexUuid id = QexUuid::Null();
        QexUnicodeString text;
        // An entry that is neither a UUID nor its hexadecimal text is skipped. Three entries with
        // an unreadable second one add two ids, so positions in oIds need not match those in the
        // block.
        if (SUCCEEDED(value.GetUuid(id, i)) ||
            (SUCCEEDED(value.GetString(text, i)) && SUCCEEDED(QexUlo::HexToUuid(text.str(), id))))
            oIds.Append(id);
    }
}

void PutHex(QexUloAny& ioMap, const char* iKey, const QexUuid& iId) {
    QexUloAny text;
    text.SetString(QexUlo::UuidToHex(iId).str());
    ioMap.SetMapItem(QexUloKeyString(iKey), text);
}

void PutText(QexUloAny& ioMap, const char* iKey, const QexUnicodeString& iText) {
    QexUloAny text;
    text.SetString(iText.str());
    ioMap.SetMapItem(QexUloKeyString(iKey), text);
}

QexUloAny HexList(const QexUloArray<QexUuid>& iIds) {
    // The list is given its string kind up front, so an empty id array still produces a typed
    // list.
    QexUloAny list = QexUloAny::BuildEmptyTarget(QexUloKind_String, true);
    for (int i = 1; i <= iIds.Size(); ++i) {
        QexUloAny text;
        text.SetString(QexUlo::UuidToHex(iIds[i]).str());
        list.Append(text);
    }
    return list;
}

// Each bit of iFields adds one key. The value 7 (1 + 2 + 4) writes repoId, branchId and
// iterationRef and leaves out the other two.
QexUloAny BranchMap(const RepositoryBranchDef& iDef, int iFields) {
    QexUloAny map;
    if (iFields & RepositoryBranchDef::kRepoId)
        PutHex(map, "repoId", iDef.repoId);
    if (iFields & RepositoryBranchDef::kBranchId)
        PutHex(map, "branchId", iDef.branchId);
    if (iFields & RepositoryBranchDef::kIterationRef)
        PutText(map, "iterationRef", iDef.iterationRef);
    if (iFields & RepositoryBranchDef::kCommitRef)
        PutText(map, "CommitRef", iDef.commitRef);
    if (iFields & RepositoryBranchDef::kCEStamp)
        PutHex(map, "CEStamp", iDef.ceStamp);
    return map;
}

} // namespace

HRESULT RepositoryBranchDef::FromKVB(const QexUloKeyValueBlock& iBlock) {
    // The ids are read straight into the record, so repoId may already be replaced when branchId
    // fails.
    if (!ReadUuid(iBlock, "repoId", repoId) || !ReadUuid(iBlock, "branchId", branchId))
        return E_INVALIDARG;
    ReadText(iBlock, "iterationRef", iterationRef);
    ReadText(iBlock, "CommitRef", commitRef);
    // The stamp is optional: the result is ignored and a missing key does not fail the record.
    ReadUuid(iBlock, "CEStamp", ceStamp);
    return S_OK;
}

HRESULT RepositoryBranchDef::ToAny(const QexUloArray<RepositoryBranchDef>& iDefs, int iFieldSelection,
                                   QexUloAny& oAny) {
    // Replaces whatever oAny held. If an append fails, the maps added before it stay in the list.
    oAny = QexUloAny::BuildEmptyTarget(QexUloKind_Map, true);
    for (int i = 1; i <= iDefs.Size(); ++i)
        if (const HRESULT hr = oAny.Append(BranchMap(iDefs[i], iFieldSelection)); FAILED(hr))
            return hr;
    return S_OK;
}

HRESULT RepositoryCheckinInput::ToAny(const QexUloArray<RepositoryCheckinInput>& iInputs, QexUloAny& oAny) {
    oAny = QexUloAny::BuildEmptyTarget(QexUloKind_Map, true);
    for (int i = 1; i <= iInputs.Size(); ++i) {
        // A check-in identifies its branch by these three fields; a commit reference or stamp held
        // by the record is not written.
        QexUloAny map =
            BranchMap(iInputs[i].branch, RepositoryBranchDef::kRepoId | RepositoryBranchDef::kBranchId |
                                             RepositoryBranchDef::kIterationRef);
        map.SetMapItem(QexUloKeyString("objectIds"), HexList(iInputs[i].objectIds));
        if (const HRESULT hr = oAny.Append(map); FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT RepositoryCheckoutResult::FromKVB(const QexUloKeyValueBlock& iBlock) {
    // The branch comes first because its two ids are required; when it fails, neither id list is
    // touched.
    if (const HRESULT hr = branch.FromKVB(iBlock); FAILED(hr))
        return hr;
    ReadUuids(iBlock, "ObjectsId", objectIds);
    ReadUuids(iBlock, "ContentsId", contentIds);
    return S_OK;
}

HRESULT RepositoryItemDef::FromKVB(const QexUloKeyValueBlock& iBlock) {
    // The && stops at the first failure, so contentId is not read when physicalId is unusable.
    return ReadUuid(iBlock, "physicalId", physicalId) && ReadUuid(iBlock, "contentId", contentId)
               ? S_OK
               : E_INVALIDARG;
}

HRESULT RepositoryItemDef::ToAny(const QexUloArray<QexUuid>& iIds, QexUloAny& oAny) {
    oAny = QexUloAny::BuildEmptyTarget(QexUloKind_Map, true);
    for (int i = 1; i <= iIds.Size(); ++i) {
        QexUloAny map;
        // Each map carries just this key, as the input is bare physical ids with no content id to
        // send.
        PutHex(map, "physicalId", iIds[i]);
        if (const HRESULT hr = oAny.Append(map); FAILED(hr))
            return hr;
    }
    return S_OK;
}
