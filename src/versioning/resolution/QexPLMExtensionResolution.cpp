/*
 * Keeps the three texts of a commit reference and hands them out singly, together, as JSON or
 * through an ordering. The getters refuse empty fields, while GetAsJson and Compare take them as
 * they are, so an incomplete resolution can still be held in a key and written.
 */
#include <havrel/QexPLMExtensionResolution.h>

#include <havrel/QexPLMZUvadoCst.h>
#include <qex/QexUloJsonObject.h>

namespace {

// Tests before assigning, which is what preserves the caller's text when one of the single getters
// fails.
HRESULT CopyIfFilled(const QexUnicodeString& field, QexUnicodeString& out) {
    if (field.IsEmpty())
        return E_FAIL;
    out = field;
    return S_OK;
}

} // namespace

// The joined text is built once here and feeds the collection hash. Fields "1", "23", "4" and
// "12", "3", "4" both join to "1234", so they share a hash, and Compare must tell them apart.
QexPLMExtensionResolution::QexPLMExtensionResolution(const QexUnicodeString& iterationRef,
                                                     const QexUnicodeString& branchId,
                                                     const QexUnicodeString& repositoryId)
    : _iterationRef(iterationRef), _branchId(branchId), _repositoryId(repositoryId),
      _joinedKey(iterationRef + branchId.str() + repositoryId.str()) {}

HRESULT QexPLMExtensionResolution::GetIterationRef(QexUnicodeString& out) const {
    return CopyIfFilled(_iterationRef, out);
}

HRESULT QexPLMExtensionResolution::GetBranchId(QexUnicodeString& out) const {
    return CopyIfFilled(_branchId, out);
}

HRESULT QexPLMExtensionResolution::GetRepositoryId(QexUnicodeString& out) const {
    return CopyIfFilled(_repositoryId, out);
}

HRESULT QexPLMExtensionResolution::GetAllAttributes(QexUnicodeString& iterationRef,
                                                    QexUnicodeString& branchId,
                                                    QexUnicodeString& repositoryId) const {
    // All three are tested before the first copy, so a caller never gets a mix of new and old
    // texts.
    if (_branchId.IsEmpty() || _repositoryId.IsEmpty() || _iterationRef.IsEmpty())
        return E_FAIL;
    iterationRef = _iterationRef;
    branchId = _branchId;
    repositoryId = _repositoryId;
    return S_OK;
}

HRESULT QexPLMExtensionResolution::GetAsJson(QexUloJsonObject& target) const {
    if (!target.IsEmpty())
        return E_INVALIDARG;
    const QexPLMZUvadoCst& cst = QexPLMZUvadoCst::s();
    target.PutString(cst.IterationRef, _iterationRef);
    target.PutString(cst.BranchId, _branchId);
    target.PutString(cst.RepositoryId, _repositoryId);
    return S_OK;
}

int QexPLMExtensionResolution::Compare(const QexPLMExtensionResolution* other) const {
    if (!other)
        return -1;
    // The first differing field decides: "b", "a", "a" against "a", "z", "z" is settled by the
    // iteration reference alone.
    if (const int c = _iterationRef.SortCompare(other->_iterationRef))
        return c;
    if (const int c = _branchId.SortCompare(other->_branchId))
        return c;
    return _repositoryId.SortCompare(other->_repositoryId);
}
