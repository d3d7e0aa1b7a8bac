// What an extension may extend (types, semantic relations), the extensions the dictionary allows on
// a type, and whether an extension's values are reset on cloning and on a new version.
#include <string>

#include <havrel/QexPLMDicPathTypeCstDef.h>
#include <havrel/QexPLMDicQuery.h>
#include <havrel/QexPLMPathTypeHLoader.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicExtension.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPathType.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/HQMIDicSubRelationship.h>
#include <qex/QexCheck.h>
#include <qex/QexPLMPathTypeH.h>
#include <qex/QexPLMTypeDescriptor.h>

namespace {

// The scopes of an extension class (kind 6 or 10), released with the list; empty when the class is
// none, has no extension interface or no scope.
struct Scopes {
    HQMIDicList list;
    ~Scopes() { HQMIDicReleaseList(list); }
    // The type test comes before the query, and GetScopes runs only once the query has filled
    // extension. A true result means at least one scope, so both callers answer E_FAIL for an
    // extension without scopes.
    bool Read(HQMIDicClass* dicClass) {
        if (!dicClass || (dicClass->GetType() != 6 && dicClass->GetType() != HQMDicEXTENSION))
            return false;
        HQMIDicExtension_var extension;
        if (FAILED(QexPLMDicQuery(dicClass, extension)) || FAILED(extension->GetScopes(list)))
            return false;
        return list.Size() > 0;
    }
};

} // namespace

// Walks the scopes in order and stops with S_OK at the first class or relation class whose name
// iType is a kind of. E_FAIL covers both "no scope matches" and "not an extension, or no scopes",
// so a caller cannot tell these apart.
HRESULT QexPLMType::CanExtend(const QexPLMTypeH& iType) {
    Scopes scopes;
    if (!scopes.Read(_DicClass))
        return E_FAIL;
    for (int i = 1; i <= scopes.list.Size(); ++i) {
        HQMIDicElement* scope = scopes.list[i];
        if (!scope)
            continue;
        HQMIDicClass_var asClass;
        HQMIDicRelationClass_var asRelation;
        HQMIDicPathType_var asPathType;
        HQMIDicSubRelationship_var asSub;
        QexUnicodeString name;
        // Only these two kinds fill name. Path type and sub-relationship scopes are accepted but
        // leave it empty, so the test below passes over them; CanExtendSR is the one that looks at
        // them. A scope of none of the four kinds ends the walk with E_FAIL, unless an earlier
        // scope has already matched.
        if (SUCCEEDED(QexPLMDicQuery(scope, asClass)) || SUCCEEDED(QexPLMDicQuery(scope, asRelation))) {
            scope->GetName(name);
        } else if (FAILED(QexPLMDicQuery(scope, asPathType)) && FAILED(QexPLMDicQuery(scope, asSub))) {
            const std::string text =
                "***ERROR*** QexPLMType::ListExtendedType. QI on "
                "HQMIDicClass/HQMIDicRelationClass/HQMIDicPathType has failed for type " +
                _id.GetText().str();
            QexAssertionFailed(text.c_str(), __FILE__, __LINE__);
            return E_FAIL;
        }
        if (!name.IsEmpty() && QexPLMTypeDescriptor(iType).IsKindOf(QexPLMTypeH(name.str())) == S_OK)
            return S_OK;
    }
    return E_FAIL;
}

// Considers path type and sub-relationship scopes alone, and skips other kinds without an error,
// unlike CanExtend. One semantic relation among the scopes is enough for S_OK.
HRESULT QexPLMType::CanExtendSR() {
    Scopes scopes;
    if (!scopes.Read(_DicClass))
        return E_FAIL;
    const QexUloKeyString& semantic = QexPLMDicPathTypeCstDef::s().ksSemanticRelation;
    for (int i = 1; i <= scopes.list.Size(); ++i) {
        HQMIDicPathType_var asPathType;
        HQMIDicSubRelationship_var asSub;
        if (!scopes.list[i])
            continue;
        if (SUCCEEDED(QexPLMDicQuery(scopes.list[i], asPathType))) {
            // This IsKindOf answers 1 for yes, whereas the descriptor's in CanExtend is compared
            // with S_OK, which is 0; the two tests are not interchangeable.
            if (QexPLMPathTypeH(asPathType.Get()).IsKindOf(semantic) == 1)
                return S_OK;
        } else if (SUCCEEDED(QexPLMDicQuery(scopes.list[i], asSub))) {
            if (QexPLMPathTypeHLoader::IsSemanticRelation(asSub))
                return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT QexPLMType::GetPossibleExtensions(QexListValQexUnicodeString& oNames) {
    if (!_DicMgr)
        return E_FAIL;
    // Anything but a clear "not an extension" stops here, a failure of IsExtension included, and
    // leaves oNames as it was.
    if (IsExtension() != S_FALSE)
        return S_FALSE;
    // Collected apart from oNames, so a failed query adds nothing to the caller's list and the
    // final result depends on the new names alone: with one name already in oNames and none found,
    // the answer is still S_FALSE.
    QexListValQexUnicodeString names;
    const HRESULT hr = _DicMgr->ListPossibleExtensions(_id.GetText(), names);
    if (FAILED(hr))
        return hr;
    for (int i = 1; i <= names.Size(); ++i)
        oNames.Append(names[i]);
    return names.IsEmpty() ? S_FALSE : S_OK;
}

// Shared by the two reset questions, which differ only in the member function passed in. oReset is
// cleared first, so it reads false after every failure.
HRESULT QexPLMType::ExtensionReset(HRESULT (HQMIDicExtension::*question)(), bool& oReset) {
    oReset = false;
    if (!QEX_CHECK(GetClassification() == QexPLMTypeId_ClassifExtension))
        return E_INVALIDARG;
    if (!QEX_CHECK(_DicClass))
        return E_FAIL;
    HQMIDicExtension_var extension;
    if (!QEX_CHECK(SUCCEEDED(QexPLMDicQuery(_DicClass, extension))))
        return E_FAIL;
    const HRESULT hr = (extension.Get()->*question)();
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return E_UNEXPECTED;
    // The answer moves from the success code into oReset: S_OK gives true, S_FALSE gives false,
    // and the method returns S_OK for both. Callers must therefore read oReset, not the result.
    oReset = hr == S_OK;
    return S_OK;
}

HRESULT QexPLMType::IsResetOnCloning(bool& oReset) {
    return ExtensionReset(&HQMIDicExtension::IsResetOnCloning, oReset);
}

HRESULT QexPLMType::IsResetOnNewVersion(bool& oReset) {
    return ExtensionReset(&HQMIDicExtension::IsResetOnNewVersion, oReset);
}
