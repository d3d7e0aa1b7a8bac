#pragma once
// Resolution by tag: a user tag ("TAG:value") or a system tag on a branch ("SYSTAG:value@branch").
// A system tag without branch is invalid (status E_FAIL) and is never added to a key.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMResolutionKeyNameSpace.h>
#include <qex/QexHResult.h>
#include <qex/QexUloDefaultCollecManager.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMIntensionResolution {
public:
    // A user tag with empty texts and status E_FAIL.
    QexPLMIntensionResolution() = default;
    // For a system tag (0) the branch is kept and must not be empty; for any other type it is dropped.
    QexPLMIntensionResolution(QexPLMResolutionKeyNameSpace::tagType type, const QexUnicodeString& tagValue,
                              const QexUnicodeString& branchName);
    virtual ~QexPLMIntensionResolution() = default;
    QexPLMIntensionResolution(const QexPLMIntensionResolution&) = default;
    QexPLMIntensionResolution& operator=(const QexPLMIntensionResolution&) = default;

    HRESULT GetStatus() const { return _status; }
    // A negative status is returned as is and leaves out unchanged.
    HRESULT GetAsString(QexUnicodeString& out) const;
    HRESULT GetTagValue(QexUnicodeString& out) const;
    // E_FAIL for a user tag.
    HRESULT GetBranchName(QexUnicodeString& out) const;
    HRESULT GetTagType(QexPLMResolutionKeyNameSpace::tagType& out) const;

    // -10 when other is null; else the sign of the collating comparison of the two texts (an invalid
    // resolution counts as the empty text).
    int Compare(const QexPLMIntensionResolution* other) const;
    std::uint32_t Hash() const;

private:
    QexUnicodeString Text() const;

    QexPLMResolutionKeyNameSpace::tagType _type = QexPLMResolutionKeyNameSpace::TAG;
    QexUnicodeString _tagValue;
    QexUnicodeString _branchName;
    HRESULT _status = E_FAIL;
};

template <> struct QexUloDefaultCollecManager<QexPLMIntensionResolution> {
    static int Compare(const QexPLMIntensionResolution& a, const QexPLMIntensionResolution& b) {
        return a.Compare(&b);
    }
    static bool Equal(const QexPLMIntensionResolution& a, const QexPLMIntensionResolution& b) {
        return a.Compare(&b) == 0;
    }
    static std::size_t Hash(const QexPLMIntensionResolution& a) { return a.Hash(); }
};
