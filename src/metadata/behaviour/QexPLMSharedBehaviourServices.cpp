/*
 * Answers questions about sources and procedures by walking from the dictionary manager to a named
 * element and on to its implementations. Both file lookups share FirstImplementation but differ on
 * a miss: the function lookup composes a default answer, the procedure lookup fails. The method
 * lookup asks the type's class when no discipline is given, and otherwise the discipline, once the
 * class has authorized it.
 */
#include <havrel/QexPLMSharedBehaviourServices.h>

#include <string>

#include <qex/HQMIDicDiscipline.h>
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicFunction.h>
#include <qex/HQMIDicFunctionOwner.h>
#include <qex/HQMIDicGenericClass.h>
#include <qex/HQMIDicImplementation.h>
#include <qex/HQMIDicList.h>
#include <qex/HQMIDicMethodImplementation.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicProcedure.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexPLMTypeDescriptor.h>

namespace {

// The first implementation's file and language: S_OK with one, S_FALSE with several, E_FAIL with none.
HRESULT FirstImplementation(HQMIDicList& implementations, QexString& oFile, QexString& oLanguage) {
    // The list counts from 1, and its first entry may be null.
    if (implementations.Size() == 0 || !implementations[1])
        return E_FAIL;
    void* found = nullptr;
    if (FAILED(implementations[1]->QueryInterface(IID_HQMIDicImplementation, &found)) || !found)
        return E_FAIL;
    HQMIDicImplementation_var implementation;
    // Attach takes over the reference QueryInterface returned, so the holder's release balances
    // it.
    implementation.Attach(static_cast<HQMIDicImplementation*>(found));
    QexUnicodeString file;
    QexUnicodeString language;
    implementation->GetFileName(file);
    implementation->GetLanguage(language);
    oFile = QexString(file.str());
    oLanguage = QexString(language.str());
    // Both are success codes, so a caller testing with SUCCEEDED gets the file either way; only a
    // comparison with S_OK tells that there is no other implementation.
    return implementations.Size() == 1 ? S_OK : S_FALSE;
}

QexUnicodeString Text(const QexString& s) {
    return QexUnicodeString(s.str());
}

HRESULT Procedure(HQMIDicMethodImplementation* implementation, QexString& oProcedure) {
    QexUnicodeString name;
    implementation->GetProcedureName(name);
    oProcedure = QexString(name.str());
    return S_OK;
}

} // namespace

HRESULT QexPLMSharedBehaviourServices::GetFunctionSourceFileName(const QexString& owner,
                                                                 const QexString& function, QexString& oFile,
                                                                 QexString& oLanguage) {
    HQMIDicMgr_var mgr;
    HQMIDicFunctionOwner_var functionOwner;
    HQMIDicFunction_var dicFunction;
    // Each call runs only if the one before succeeded and gave an object; a miss anywhere drops to
    // the default answer below.
    if (SUCCEEDED(GetHQMIDicMgr(mgr.Out())) && mgr &&
        SUCCEEDED(mgr->GetFunctionOwner(Text(owner), functionOwner.Out())) && functionOwner &&
        SUCCEEDED(functionOwner->GetFunction(Text(function), dicFunction.Out())) && dicFunction) {
        HQMIDicList implementations;
        HRESULT hr = dicFunction->ListImplementations(implementations);
        if (SUCCEEDED(hr))
            hr = FirstImplementation(implementations, oFile, oLanguage);
        // The texts have been copied out by now, so the list can be released before the result is
        // tested, on success and failure alike.
        HQMIDicReleaseList(implementations);
        // A function that is found but has no usable implementation also goes on to the default.
        if (SUCCEEDED(hr))
            return hr;
    }
    // Allocated once and never deleted, so it stays valid even while other statics are destroyed
    // at exit.
    static const std::string* const language = new std::string("PLMQL");
    // A function "Check" gives "Check.plmql"; the name is composed without looking for such a
    // file.
    oFile = QexString(function.str() + ".plmql");
    oLanguage = QexString(*language);
    return S_OK;
}

HRESULT QexPLMSharedBehaviourServices::GetProcedureSourceFileName(const QexString& procedure,
                                                                  QexString& oFile, QexString& oLanguage) {
    HQMIDicMgr_var mgr;
    if (FAILED(GetHQMIDicMgr(mgr.Out())) || !mgr)
        return E_FAIL;
    HQMIDicProcedure_var dicProcedure;
    if (FAILED(mgr->GetProcedure(Text(procedure), dicProcedure.Out())) || !dicProcedure) {
        // The text is built only while tracing is on. A missing manager returned earlier, so what
        // is traced is a failed lookup of the procedure itself.
        if (QexEktXmlTraces::IsActive()) {
            const std::string text = "QexPLMSharedBehaviourServices::GetProcedureSourceFileName - Unknown "
                                     "procedure from dico loaded on "
                                     "rich client: " +
                                     procedure.str();
            QexEktXmlTraces::Write("Dico", "Error", "ADP", text.c_str());
        }
        return E_FAIL;
    }
    HQMIDicList implementations;
    HRESULT hr = dicProcedure->ListImplementations(implementations);
    if (SUCCEEDED(hr))
        hr = FirstImplementation(implementations, oFile, oLanguage);
    HQMIDicReleaseList(implementations);
    // S_FALSE for several implementations passes through, while every failure code is turned into
    // E_FAIL.
    return SUCCEEDED(hr) ? hr : E_FAIL;
}

HRESULT QexPLMSharedBehaviourServices::GetProcedureNameFromMethodeTypeAndUsage(const QexPLMTypeId& type,
                                                                               const QexString& discipline,
                                                                               const QexString& method,
                                                                               const QexString& usage,
                                                                               QexString& oProcedure) {
    if (method.str().empty())
        return E_FAIL;
    HQMIDicMgr_var mgr;
    if (FAILED(GetHQMIDicMgr(mgr.Out())) || !mgr)
        return E_FAIL;
    QexUnicodeString typeName;
    if (FAILED(QexPLMTypeDescriptor(type, QexPLMRepositoryName::Null).GetTypeName(typeName)))
        return E_FAIL;
    HQMIDicGenericClass_var dicClass;
    if (FAILED(mgr->GetGenericClass(typeName, dicClass.Out(), 0)) || !dicClass)
        return E_FAIL;
    const QexUnicodeString methodName = Text(method);
    HQMIDicMethodImplementation_var implementation;
    // Without a discipline the class itself answers, and usage is passed on even when empty.
    if (discipline.str().empty()) {
        if (SUCCEEDED(
                dicClass->GetMethodImplementationForUsage(methodName, Text(usage), implementation.Out())) &&
            implementation)
            return Procedure(implementation.Get(), oProcedure);
        // Compared with S_OK and not tested with SUCCEEDED, because S_FALSE from HasMethod would
        // otherwise count as a yes.
        return dicClass->HasMethod(methodName) == S_OK ? S_FALSE : E_FAIL;
    }
    // The class must authorize the discipline before it is looked up by name; a failed call and a
    // plain no both end here.
    bool authorized = false;
    if (FAILED(dicClass->IsDisciplineAuthorized(Text(discipline), authorized)) || !authorized)
        return E_FAIL;
    HQMIDicList elements;
    // The result needs no test of its own: unless the list holds exactly one element,
    // dicDiscipline stays null and the method ends in E_FAIL. Two elements of the same name are
    // therefore refused, not chosen between.
    mgr->ListElementsByName(Text(discipline), 27, elements);
    HQMIDicDiscipline_var dicDiscipline;
    if (elements.Size() == 1 && elements[1]) {
        void* found = nullptr;
        if (SUCCEEDED(elements[1]->QueryInterface(IID_HQMIDicDiscipline, &found)) && found)
            dicDiscipline.Attach(static_cast<HQMIDicDiscipline*>(found));
    }
    // dicDiscipline holds its own reference from QueryInterface, so it outlives the list.
    HQMIDicReleaseList(elements);
    if (!dicDiscipline)
        return E_FAIL;
    // An empty usage selects the call that takes none, unlike the class branch above.
    const HRESULT hr =
        usage.str().empty()
            ? dicDiscipline->GetMethodImplementation(methodName, implementation.Out())
            : dicDiscipline->GetMethodImplementationForUsage(methodName, Text(usage), implementation.Out());
    if (SUCCEEDED(hr) && implementation)
        return Procedure(implementation.Get(), oProcedure);
    return dicDiscipline->HasMethod(methodName) == S_OK ? S_FALSE : E_FAIL;
}
