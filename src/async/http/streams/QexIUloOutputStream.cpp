/*
 * Gives the output stream interface its identity, a GUID and a meta object chained to the base
 * unknown's, plus default bodies for positioning and reading. Those defaults return E_NOTIMPL
 * without touching their reference arguments, so a caller must test the result before using them.
 */
#include <havrel/QexIUloOutputStream.h>

#include <qex/QexMetaObjects.h>

namespace {
// {2D71C9A4-0E38-4B65-A81F-C6E2490B7D15}
const GUID kIID = {0x2D71C9A4, 0x0E38, 0x4B65, {0xA8, 0x1F, 0xC6, 0xE2, 0x49, 0x0B, 0x7D, 0x15}};
} // namespace

const GUID& QexIUloOutputStream::ClassId() {
    return kIID;
}

QexMetaClass* QexIUloOutputStream::MetaObject() {
    // Built once, under the thread-safe initialisation of local statics.
    static QexMetaClass* meta = kbz::internal::fct_InitMetaObjectItf(kIID, QexBaseUnknown::MetaObject(),
                                                                     "QexIUloOutputStream", "Havrel");
    return meta;
}

QexMetaClass* QexIUloOutputStream::GetMetaObject() const {
    return MetaObject();
}

HRESULT QexIUloOutputStream::Seek(int, std::int64_t) {
    return E_NOTIMPL;
}
HRESULT QexIUloOutputStream::Read(std::int64_t, void*, std::int64_t&) {
    return E_NOTIMPL;
}
HRESULT QexIUloOutputStream::GetCurrentPosition(std::int64_t&) {
    return E_NOTIMPL;
}
