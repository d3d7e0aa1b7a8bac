/*
 * Answers for packages, environments, disciplines, function owners, functions, procedures,
 * implementations and parameters by reading the node behind each. Most one-line methods pass an
 * operation and the key of a node member to a shared helper; the longer ones call Enter
 * themselves, stop on anything but S_OK, and then search the node's own lists. CreateMask differs
 * in that it makes a new element, so it works under the store's creation lock. The searches answer
 * S_FALSE when nothing matches.
 */
#include <qex/QexDicPackageImpl.h>

#include <qex/HQMIDicMask.h>
#include <qex/QexDicCreation.h>

HRESULT QexDicPackageImpl::GetPackageAlias(QexUnicodeString& out) {
    return ReadText(QexDicOp::GetPackageAlias, QexDicText::PackageAlias, out);
}
HRESULT QexDicPackageImpl::GetModelerName(QexUnicodeString& out) {
    return ReadText(QexDicOp::GetModelerName, QexDicText::Modeler, out);
}
HRESULT QexDicPackageImpl::GetUsage(QexUnicodeString& out) {
    return ReadText(QexDicOp::GetUsage, QexDicText::Usage, out);
}
HRESULT QexDicPackageImpl::GetLevel(QexUnicodeString& out) {
    return ReadText(QexDicOp::GetLevel, QexDicText::Level, out);
}
HRESULT QexDicPackageImpl::ListElements(HQMIDicList& out) {
    return HandList(QexDicOp::ListElements, QexDicChildren::Elements, out);
}

// Creates a mask in this package and returns it through out. A null out is refused before Enter,
// an empty name only after it, so a call with an empty name still goes through Enter.
HRESULT QexDicPackageImpl::CreateMask(const QexUnicodeString& name, const QexDbBinary& id,
                                      HQMIDicMask** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = Enter(QexDicOp::CreateMask); hr != S_OK)
        return hr;
    if (name.IsEmpty())
        return E_INVALIDARG;
    // Held until the new mask has been given out, so that the name check and the creation form one
    // step. Without it two threads could both find the name free.
    std::lock_guard<std::mutex> guard(_store.CreationLock());
    // Only masks are compared: an element of another type may have the same name.
    for (const QexDicNode* e : _node.Children(QexDicChildren::Elements))
        if (e->type == HQMDicMASK && e->name == name.str())
            return E_FAIL;
    return Give(QexDicNewMask(_store, name.str(), &_node, id, true), out);
}

HRESULT QexDicEnvironmentImpl::ListModelerNames(QexListValQexUnicodeString& out) {
    return ReadList(QexDicOp::ListModelerNames, QexDicTexts::Modelers, out);
}
HRESULT QexDicEnvironmentImpl::ListPackageNames(QexListValQexUnicodeString& out) {
    return ReadList(QexDicOp::ListPackageNames, QexDicTexts::Packages, out);
}
// Both strings must match exactly, and the first entry with that pair ends the search. An entry
// without names still answers S_OK with nothing appended; S_FALSE means the pair is not listed.
HRESULT QexDicEnvironmentImpl::ListUsableTypeNames(const QexUnicodeString& first,
                                                   const QexUnicodeString& second,
                                                   QexListValQexUnicodeString& out) {
    if (HRESULT hr = Enter(QexDicOp::ListUsableTypeNames); hr != S_OK)
        return hr;
    for (const QexDicUsableTypes& u : _node.usableTypes)
        if (u.first == first.str() && u.second == second.str()) {
            for (const std::string& n : u.names)
                out.Append(QexUnicodeString(n));
            return S_OK;
        }
    return S_FALSE;
}

HRESULT QexDicDisciplineImpl::GetCustoFlag(int& out) {
    return ReadInt(QexDicOp::GetCustoFlag, QexDicInt::CustoFlag, out);
}
HRESULT QexDicDisciplineImpl::IsExposed() {
    return Ask(QexDicOp::IsExposed, QexDicFlag::Exposed);
}
// Compares the name alone, whatever the usage, so S_OK here does not promise that
// GetMethodImplementation finds one.
HRESULT QexDicDisciplineImpl::HasMethod(const QexUnicodeString& method) {
    if (HRESULT hr = Enter(QexDicOp::HasMethod); hr != S_OK)
        return hr;
    for (const QexDicNode* m : _node.Children(QexDicChildren::Methods))
        if (m->name == method.str())
            return S_OK;
    return S_FALSE;
}
// The empty usage is no wildcard: it matches only a method whose usage is missing or empty.
HRESULT QexDicDisciplineImpl::GetMethodImplementation(const QexUnicodeString& method,
                                                      HQMIDicMethodImplementation** out) {
    return FindMethod(QexDicOp::GetMethodImplementation, method, QexUnicodeString(), out);
}
HRESULT QexDicDisciplineImpl::GetMethodImplementationForUsage(const QexUnicodeString& method,
                                                              const QexUnicodeString& usage,
                                                              HQMIDicMethodImplementation** out) {
    return FindMethod(QexDicOp::GetMethodImplementationForUsage, method, usage, out);
}
// With a single method M of usage U, asking for M and U returns it, while M with an empty usage
// gives S_FALSE and a null out.
HRESULT QexDicDisciplineImpl::FindMethod(QexDicOp op, const QexUnicodeString& method,
                                         const QexUnicodeString& usage, HQMIDicMethodImplementation** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = Enter(op); hr != S_OK)
        return hr;
    for (QexDicNode* m : _node.Children(QexDicChildren::Methods))
        if (m->name == method.str() && m->TextOr(QexDicText::Usage, "") == usage.str())
            return Give(m, out);
    return S_FALSE;
}

// An unknown name gives S_FALSE, which is a success code, so callers must test for S_OK or a null
// out, not just for failure.
HRESULT QexDicFunctionOwnerImpl::GetFunction(const QexUnicodeString& name, HQMIDicFunction** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = Enter(QexDicOp::GetFunction); hr != S_OK)
        return hr;
    for (QexDicNode* f : _node.Children(QexDicChildren::Functions))
        if (f->name == name.str())
            return Give(f, out);
    return S_FALSE;
}

HRESULT QexDicFunctionImpl::ListImplementations(HQMIDicList& out) {
    return HandList(QexDicOp::ListImplementations, QexDicChildren::Implementations, out);
}

// Uses the same operation as QexDicFunctionImpl::ListImplementations, so the operation's name
// alone does not tell the two apart.
HRESULT QexDicProcedureImpl::ListImplementations(HQMIDicList& out) {
    return HandList(QexDicOp::ListImplementations, QexDicChildren::Implementations, out);
}
HRESULT QexDicProcedureImpl::getParameters(HQMIDicList& out) {
    return HandList(QexDicOp::getParameters, QexDicChildren::Parameters, out);
}

HRESULT QexDicImplementationImpl::GetFileName(QexUnicodeString& out) {
    return ReadText(QexDicOp::GetFileName, QexDicText::FileName, out);
}
HRESULT QexDicImplementationImpl::GetLanguage(QexUnicodeString& out) {
    return ReadText(QexDicOp::GetLanguage, QexDicText::Language, out);
}

HRESULT QexDicMethodImplementationImpl::GetProcedureName(QexUnicodeString& out) {
    return ReadText(QexDicOp::GetProcedureName, QexDicText::ProcedureName, out);
}

HRESULT QexDicParameterImpl::IsInput() {
    return Ask(QexDicOp::IsInput, QexDicFlag::Input);
}
HRESULT QexDicParameterImpl::IsOutput() {
    return Ask(QexDicOp::IsOutput, QexDicFlag::Output);
}
HRESULT QexDicParameterImpl::IsMultiValuated() {
    return Ask(QexDicOp::IsMultiValuated, QexDicFlag::MultiValued);
}
// The two bounds are separate members of the node, so one may be given without the other.
HRESULT QexDicParameterImpl::GetLowerBound(int& out) {
    return ReadInt(QexDicOp::GetLowerBound, QexDicInt::LowerBound, out);
}
HRESULT QexDicParameterImpl::GetUpperBound(int& out) {
    return ReadInt(QexDicOp::GetUpperBound, QexDicInt::UpperBound, out);
}
HRESULT QexDicParameterImpl::GetDataType(QexUnicodeString& out) {
    return ReadText(QexDicOp::GetDataType, QexDicText::DataType, out);
}
