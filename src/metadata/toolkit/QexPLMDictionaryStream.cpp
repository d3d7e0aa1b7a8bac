/*
 * Decides which packages count as loaded, from a repository held per object and a package set
 * shared by the process. SetRepository has to come before the queries that need a definite full or
 * partial answer. Those queries branch on IsAllStreamLoaded: S_OK lets them accept everything,
 * while E_FAIL sends them to the shared set.
 */
#include <havrel/QexPLMDictionaryStream.h>

#include <mutex>
#include <string>

#include <havrel/HavrelToolboxEnv.h>
#include <qex/QexCheck.h>
#include <qex/QexSysLog.h>

namespace {

// The packages to load; empty means everything. Filled once, then only read.
QexUloOSet<QexUnicodeString> s_availableDomainSet;
std::once_flag s_filled;

const QexPLMRepositoryName& PLM1() {
    static const QexPLMRepositoryName name("PLM1");
    return name;
}

} // namespace

QexPLMDictionaryStream::QexPLMDictionaryStream() {
    // Threads that build their first stream at the same time wait here until the set is complete,
    // which is why the later reads need no lock.
    std::call_once(s_filled, [] {
        for (const QexUnicodeString& name : HavrelToolboxEnv::s().PLM1_LOAD_LIST_OF_METADATAS)
            s_availableDomainSet.Insert(name);
    });
}

const QexUloOSet<QexUnicodeString>& QexPLMDictionaryStream::AvailableDomains() {
    return s_availableDomainSet;
}

HRESULT QexPLMDictionaryStream::SetRepository(const QexPLMRepositoryName& repository) {
    if (!QEX_CHECK(!repository.IsNull()))
        return E_UNEXPECTED;
    _repository = repository;
    return S_OK;
}

HRESULT QexPLMDictionaryStream::IsAllStreamLoaded() const {
    if (!QEX_CHECK(!_repository.IsNull()))
        return E_UNEXPECTED;
    // Without a configured list even "PLM1" counts as fully loaded. With the list {A}, "PLM1"
    // gives E_FAIL and another repository still gives S_OK.
    if (AvailableDomains().IsEmpty())
        return S_OK;
    return _repository == PLM1() ? E_FAIL : S_OK;
}

HRESULT QexPLMDictionaryStream::IsAvailablePackage(const QexUnicodeString& package) const {
    if (IsAllStreamLoaded() == S_OK || AvailableDomains().Contains(package) ||
        package.str() == "ERCoreModeler")
        return S_OK;
    QexSysLogAbend(("***ERROR*** IsAvailablePackage has failed on package: " + package.str()).c_str());
    return E_FAIL;
}

HRESULT QexPLMDictionaryStream::IsAvailablePackage(const QexListValQexString& packages) const {
    for (const QexString& package : packages) {
        const HRESULT hr = IsAvailablePackage(QexUnicodeString(package));
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    return S_OK;
}

HRESULT QexPLMDictionaryStream::ListAvailablePackages(const QexListValQexUnicodeString& input,
                                                      QexListValQexUnicodeString& output,
                                                      unsigned char flag) const {
    // A full load replaces the output, whereas a partial one appends to what it already holds.
    if (IsAllStreamLoaded() == S_OK) {
        output = input;
        return S_OK;
    }
    // With the set {A, C} and the input A, B, C, flag 0 appends A and C; flag 1 appends A, then
    // fails at B and leaves A in the output.
    for (const QexUnicodeString& name : input) {
        if (AvailableDomains().Contains(name)) {
            output.Append(name);
        } else if (flag == 1) {
            QexSysLogAbend(("***ERROR*** Partial stream loaded. Metadata " + name.str() +
                            " don't belong to the list of metadata to load.")
                               .c_str());
            return E_FAIL;
        }
    }
    return S_OK;
}

HRESULT QexPLMDictionaryStream::ListAvailablePackagesInPartialStream(QexListValQexString& oPackages) const {
    if (!QEX_CHECK(oPackages.IsEmpty()))
        return E_UNEXPECTED;
    // Only E_FAIL means a partial load, so a stream without repository, which answers
    // E_UNEXPECTED, is refused here just like a full load.
    if (!QEX_CHECK(IsAllStreamLoaded() == E_FAIL))
        return E_UNEXPECTED;
    for (const QexUnicodeString& name : AvailableDomains())
        oPackages.Append(name.ToQexString());
    return S_OK;
}

HRESULT
QexPLMDictionaryStream::_ListAvailablePackagesInPartialStream(QexUloOSet<QexUnicodeString>& oPackages) const {
    if (!QEX_CHECK(IsAllStreamLoaded() == E_FAIL))
        return E_UNEXPECTED;
    oPackages = AvailableDomains();
    return S_OK;
}
