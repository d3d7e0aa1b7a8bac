// What the library exports of its object model: identifiers, class members and creators of the
// registered interfaces, but neither the registration machinery nor anything of the two interfaces
// that stay private.
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

struct Symbol {
    const char* name;
    bool exported;
};

constexpr Symbol Symbols[] = {
    {"IID_QexIPLMProviderMgr", true},
    {"IID_QexIPLMProcedureCall", true},
    {"_ZN18QexIPLMProviderMgr7ClassIdEv", true},
    {"_ZN18QexIPLMProviderMgr9ClassNameEv", true},
    {"_ZN18QexIPLMProviderMgr10MetaObjectEv", true},
    {"_ZN18QexIPLMProviderMgrC2Ev", true},
    {"_ZN18QexIPLMProviderMgrC2ERKS_", true},
    {"_ZN18QexIPLMProviderMgrC2EOS_", true},
    {"CreateTIEQexIAsyncTaskCompletionCallBackBaseQexAsyncPLMTasksFactoryCB", true},
    {"CreateBOAQexIPLMErrorQexPLMDataSetQueryError", true},
    {"CreateTIEQexIPLMErrorAssociatedComponentsQexPLMDataSetQueryError", true},
    {"CreateTIEQexIPLMSystemAttrReadQexPLMMaturityInfo", true},
    {"CreateTIEQexIPLMSystemAttrWriteQexPLMMaturityInfo", true},
    {"GetFilterConfigFactory", true},
    // registered, but private
    {"IID_QexIPLMImportAttrRead", false},
    {"IID_QexIPLMDicoChangeHandler", false},
    {"_ZN21QexIPLMImportAttrRead7ClassIdEv", false},
    {"_ZN21QexIPLMImportAttrRead9ClassNameEv", false},
    {"_ZN21QexIPLMImportAttrRead10MetaObjectEv", false},
    {"_ZN21QexIPLMImportAttrReadC2Ev", false},
    {"_ZN24QexIPLMDicoChangeHandler10MetaObjectEv", false},
    {"_ZN24QexIPLMDicoChangeHandlerC2ERKS_", false},
    // the registration functions and the module object they return
    {"_Z33HavrelRegister_QexIPLMProviderMgrv", false},
    {"_Z36HavrelRegister_QexIPLMImportAttrReadv", false},
    {"_Z53HavrelRegister_BOAQexIPLMErrorQexPLMDataSetQueryErrorv", false},
    {"_Z57HavrelRegister_TIEQexIPLMSystemAttrReadQexPLMMaturityInfov", false},
    {"_Z14HavrelOMModulev", false},
};

TEST(InterfaceExports, OnlyThePromisedSymbolsAreExported) {
    void* library = dlopen("libHavrel.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const Symbol& s : Symbols)
        EXPECT_EQ(dlsym(library, s.name) != nullptr, s.exported) << s.name;
    dlclose(library);
}

} // namespace
