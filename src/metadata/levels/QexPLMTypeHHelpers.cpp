/*
 * Turns identifiers into type handles and reads a handle's meta type, reporting a failed check
 * through an empty or unknown result.
 */
#include <havrel/QexPLMTypeHHelpers.h>

#include <qex/QexCheck.h>
#include <qex/QexPLMID.h>

QexPLMTypeHArray QexPLMTypeHHelpers::Convert(const QexListValQexPLMID& iIds) {
    QexPLMTypeHArray handles;
    for (int i = 1; i <= iIds.Size(); ++i) {
        QexPLMTypeH handle(iIds[i]);
        // One null handle discards those already gathered, so a partial array is never returned.
        if (!QEX_CHECK(!handle.IsNull()))
            return QexPLMTypeHArray();
        handles.Append(std::move(handle));
    }
    return handles;
}

QexPLMType::PLMMetaType QexPLMTypeHHelpers::GetMetaType(const QexPLMTypeH& iHandle) {
    QexPLMType* type = iHandle.GivePLMType();
    if (!QEX_CHECK(type))
        return QexPLMType::UnknownMetaType;
    QexPLMType::PLMMetaType meta = QexPLMType::UnknownMetaType;
    const HRESULT hr = type->GetMetaType(meta);
    // Released before hr is checked, so both outcomes give the reference back.
    type->Release();
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return QexPLMType::UnknownMetaType;
    return meta;
}
