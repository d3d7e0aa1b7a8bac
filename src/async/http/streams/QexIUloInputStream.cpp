/*
 * Supplies the identity and metaclass of the input stream interface, and a Write that refuses.
 * ClassId and the metaclass share one GUID, so both name the same interface.
 */
#include <havrel/QexIUloInputStream.h>

#include <qex/QexMetaObjects.h>

namespace {
// {8B0D3E52-61A4-4C7F-B2E9-3A5F17C40D68}
const GUID kIID = {0x8B0D3E52, 0x61A4, 0x4C7F, {0xB2, 0xE9, 0x3A, 0x5F, 0x17, 0xC4, 0x0D, 0x68}};
} // namespace

const GUID& QexIUloInputStream::ClassId() {
    return kIID;
}

QexMetaClass* QexIUloInputStream::MetaObject() {
    // Built once, under the thread-safe initialisation of local statics.
    static QexMetaClass* meta = kbz::internal::fct_InitMetaObjectItf(kIID, QexBaseUnknown::MetaObject(),
                                                                     "QexIUloInputStream", "Havrel");
    return meta;
}

// Virtual, so it also works through a base pointer.
QexMetaClass* QexIUloInputStream::GetMetaObject() const {
    return MetaObject();
}

// Fails without looking at its arguments; derived streams need not override it.
HRESULT QexIUloInputStream::Write(std::int64_t, const void*) {
    return E_NOTIMPL;
}
