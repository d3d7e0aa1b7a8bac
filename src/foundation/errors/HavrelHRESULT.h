#pragma once
// The library's own result codes (all failures) and their symbolic names, for traces and messages.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

constexpr HRESULT E_INVALIDTYPE = static_cast<HRESULT>(0x8004C201u);
constexpr HRESULT E_INVALIDATTRIBUTE = static_cast<HRESULT>(0x8004C202u);
constexpr HRESULT E_INVALIDCRITERIA = static_cast<HRESULT>(0x8004C203u);
constexpr HRESULT E_INVALIDOPERATOR = static_cast<HRESULT>(0x8004C204u);
constexpr HRESULT E_DOUBLEASSIGNMENT = static_cast<HRESULT>(0x8004C205u);
constexpr HRESULT E_CONFIGINOR = static_cast<HRESULT>(0x8004C206u);
constexpr HRESULT E_INVALIDITERATIVE = static_cast<HRESULT>(0x8004C207u);
constexpr HRESULT E_NOTEMPTY = static_cast<HRESULT>(0x8004C209u);
constexpr HRESULT E_INVALIDVALUE = static_cast<HRESULT>(0x8004C20Au);
constexpr HRESULT E_INVALIDMULTIOP = static_cast<HRESULT>(0x8004C20Bu);
constexpr HRESULT E_INVALIDMULTIVAL = static_cast<HRESULT>(0x8004C20Cu);
constexpr HRESULT E_MULTIPLEPROVIDERS = static_cast<HRESULT>(0x8004C20Du);
constexpr HRESULT E_NOPROVIDER = static_cast<HRESULT>(0x8004C20Eu);
constexpr HRESULT E_NOSELECTCLAUSEINQF = static_cast<HRESULT>(0x8004C20Fu);
constexpr HRESULT E_INCOMPATIBLETYPES = static_cast<HRESULT>(0x8004C210u);
constexpr HRESULT E_EXISTINGCRITERIA = static_cast<HRESULT>(0x8004C211u);
constexpr HRESULT E_INVALIDENDVALUE = static_cast<HRESULT>(0x8004C212u);
constexpr HRESULT E_MULTIPLEMINORS = static_cast<HRESULT>(0x8004C213u);
constexpr HRESULT E_MAX_OBJ_SIZE_EXCEEDED = static_cast<HRESULT>(0x8004C215u);

class HAVREL_API HavrelHRESULT {
public:
    HavrelHRESULT() = delete;

    // The name of one of the library's codes, "Unknown" for any other code. The reference stays
    // valid until the library unloads. 0x8004C214 shares the name of 0x8004C213, as callers expect.
    static const QexUnicodeString& Convert(HRESULT code);
};
