/*
 * Keeps two lists that are accepted and handed out only as a pair, with the same test guarding the
 * setter, the getter and the state.
 */
#include <havrel/QexDbdGlassBoxInfo.h>

#include <utility>

HRESULT QexDbdGlassBoxInfo::SetGlassBoxInfo(QexListValQexBinary binaries,
                                            QexListValQexUnicodeString strings) {
    if (!Usable(binaries, strings))
        return E_FAIL;
    // The parameters are this call's own objects, so moving from them is enough.
    _binaries = std::move(binaries);
    _strings = std::move(strings);
    return S_OK;
}

HRESULT QexDbdGlassBoxInfo::GetGlassBoxInfo(QexListValQexBinary& binaries,
                                            QexListValQexUnicodeString& strings) const {
    if (!Usable(_binaries, _strings))
        return E_FAIL;
    binaries = _binaries;
    strings = _strings;
    return S_OK;
}

int QexDbdGlassBoxInfo::State() const {
    return Usable(_binaries, _strings) ? 1 : 0;
}
