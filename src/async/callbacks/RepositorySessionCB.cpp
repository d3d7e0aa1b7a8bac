/*
 * Checks that the JSON document belongs to the expected session and turns each element of its
 * "content" list into a branch definition. Identifiers arrive as text, so each one is checked,
 * converted to a UUID and put into a key-value block that FromKVB reads. Results are gathered in a
 * local list and stored only when every element was read.
 */
#include "RepositorySessionCB.h"

#include <cctype>

#include <qex/QexCheck.h>
#include <qex/QexUloHex.h>
#include <qex/QexUloKeyValueBlock.h>

namespace {

QexUnicodeString Text(const QexUloAny& iMap, const char* iKey) {
    QexUloAny item;
    QexUnicodeString text;
    // A missing key gives an empty text rather than an error; Identifier then rejects it for its
    // length.
    if (SUCCEEDED(iMap.GetMapItem(QexUloKeyString(iKey), item)))
        item.GetString(text);
    return text;
}

// 32 hexadecimal digits, as a UUID.
bool Identifier(const QexUnicodeString& iText, QexUuid& oId) {
    if (iText.str().size() != 32)
        return false;
    for (char c : iText.str())
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return SUCCEEDED(QexUlo::HexToUuid(iText.str(), oId));
}

} // namespace

HRESULT RepositorySessionCB::OnAnswer(QexUloAny& iDocument) {
    if (!QEX_CHECK(Text(iDocument, "sessionName") == _sessionName))
        return E_UNEXPECTED;
    QexUloAny content;
    iDocument.GetMapItem(QexUloKeyString("content"), content);
    QexUloArray<RepositoryBranchDef> branches;
    // Without a list under "content" the loop does not run, and the answer counts as a success
    // with no branches.
    for (int i = 1; content.IsList() && i <= content.GetSize(); ++i) {
        QexUloAny element;
        content.GetElement(i, element);
        QexUuid repo = QexUuid::Null(), branch = QexUuid::Null();
        if (!QEX_CHECK(Identifier(Text(element, "repoId"), repo) &&
                       Identifier(Text(element, "branchId"), branch)))
            return E_UNEXPECTED;
        QexUloKeyValueBlock block;
        QexUloAny value;
        value.SetUuid(repo);
        HRESULT hr = block.SetValue(QexUloKeyString("repoId"), value);
        value.SetUuid(branch);
        if (SUCCEEDED(hr))
            hr = block.SetValue(QexUloKeyString("branchId"), value);
        QexUloAny iteration;
        element.GetMapItem(QexUloKeyString("iterationRef"), iteration);
        if (SUCCEEDED(hr))
            hr = block.SetValue(QexUloKeyString("iterationRef"), iteration);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        RepositoryBranchDef def;
        hr = def.FromKVB(block);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        branches.Append(def);
    }
    _branches = branches;
    _status = S_OK;
    return S_OK;
}
