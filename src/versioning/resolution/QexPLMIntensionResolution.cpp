/*
 * Turns a tag into its request text and settles at construction whether it is usable. That status
 * then governs the rest: the text getters return a failing status instead of a value, and Compare
 * and Hash fall back on an empty text. The text is composed anew on each call from the type, value
 * and branch.
 */
#include <havrel/QexPLMIntensionResolution.h>

#include <havrel/QexPLMZUvadoCst.h>

using namespace QexPLMResolutionKeyNameSpace;

QexPLMIntensionResolution::QexPLMIntensionResolution(tagType type, const QexUnicodeString& tagValue,
                                                     const QexUnicodeString& branchName)
    : _type(type), _tagValue(tagValue), _status(S_OK) {
    if (type == SYSTAG) {
        _branchName = branchName;
        if (branchName.IsEmpty())
            _status = E_FAIL;
    }
}

// Starts from a copy, so the appends leave the shared constants alone. Value "v1" gives "TAG:v1"
// for a user tag and "SYSTAG:v1@main" for a system tag on branch "main".
QexUnicodeString QexPLMIntensionResolution::Text() const {
    const QexPLMZUvadoCst& cst = QexPLMZUvadoCst::s();
    QexUnicodeString text = _type == TAG ? cst.Tag : cst.SysTag;
    text += cst.TagSeparator;
    text += _tagValue;
    if (_type == SYSTAG) {
        text += cst.BranchSeparator;
        text += _branchName;
    }
    return text;
}

HRESULT QexPLMIntensionResolution::GetAsString(QexUnicodeString& out) const {
    if (FAILED(_status))
        return _status;
    out = Text();
    return _status;
}

HRESULT QexPLMIntensionResolution::GetTagValue(QexUnicodeString& out) const {
    if (FAILED(_status))
        return _status;
    out = _tagValue;
    return _status;
}

HRESULT QexPLMIntensionResolution::GetBranchName(QexUnicodeString& out) const {
    if (FAILED(_status))
        return _status;
    if (_type == TAG)
        return E_FAIL;
    out = _branchName;
    return _status;
}

HRESULT QexPLMIntensionResolution::GetTagType(tagType& out) const {
    // Set even when the status is a failure, unlike the results of the other getters.
    out = _type;
    return _status;
}

int QexPLMIntensionResolution::Compare(const QexPLMIntensionResolution* other) const {
    if (!other)
        return -10;
    // Invalid resolutions all stand for the same empty text, so they compare equal whatever they
    // hold. A valid text always has at least its prefix and separator.
    const QexUnicodeString mine = FAILED(_status) ? QexUnicodeString() : Text();
    const QexUnicodeString theirs = FAILED(other->_status) ? QexUnicodeString() : other->Text();
    return mine.SortCompare(theirs);
}

std::uint32_t QexPLMIntensionResolution::Hash() const {
    return (FAILED(_status) ? QexUnicodeString() : Text()).ComputeHashKey();
}
