#pragma once
// Resolution by commit reference: an iteration reference on a branch of a repository. Resolutions
// compare field by field (iteration reference, branch id, repository id), so that two resolutions whose
// texts only run together to the same characters stay distinct; the joined text is kept for writing.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloDefaultCollecManager.h>
#include <qex/QexUnicodeString.h>

class QexUloJsonObject;

class HAVREL_API QexPLMExtensionResolution {
public:
    QexPLMExtensionResolution() = default;
    QexPLMExtensionResolution(const QexUnicodeString& iterationRef, const QexUnicodeString& branchId,
                              const QexUnicodeString& repositoryId);
    virtual ~QexPLMExtensionResolution() = default;
    QexPLMExtensionResolution(const QexPLMExtensionResolution&) = default;
    QexPLMExtensionResolution& operator=(const QexPLMExtensionResolution&) = default;

    // E_FAIL, out unchanged, when the field is empty.
    HRESULT GetIterationRef(QexUnicodeString& out) const;
    HRESULT GetBranchId(QexUnicodeString& out) const;
    HRESULT GetRepositoryId(QexUnicodeString& out) const;
    // E_FAIL, outs unchanged, when any of the three is empty.
    HRESULT GetAllAttributes(QexUnicodeString& iterationRef, QexUnicodeString& branchId,
                             QexUnicodeString& repositoryId) const;
    // Iteration reference, branch id and repository id with no separator.
    const QexUnicodeString& GetJoinedKey() const { return _joinedKey; }

    // Puts "iterationref", "branchid", "repositoryid" in that order; E_INVALIDARG when target has members.
    HRESULT GetAsJson(QexUloJsonObject& target) const;
    // -1 when other is null; else the sign of the field-by-field collating comparison.
    int Compare(const QexPLMExtensionResolution* other) const;

private:
    QexUnicodeString _iterationRef;
    QexUnicodeString _branchId;
    QexUnicodeString _repositoryId;
    QexUnicodeString _joinedKey;
};

template <> struct QexUloDefaultCollecManager<QexPLMExtensionResolution> {
    static int Compare(const QexPLMExtensionResolution& a, const QexPLMExtensionResolution& b) {
        return a.Compare(&b);
    }
    static bool Equal(const QexPLMExtensionResolution& a, const QexPLMExtensionResolution& b) {
        return a.Compare(&b) == 0;
    }
    static std::size_t Hash(const QexPLMExtensionResolution& a) { return a.GetJoinedKey().ComputeHashKey(); }
};
