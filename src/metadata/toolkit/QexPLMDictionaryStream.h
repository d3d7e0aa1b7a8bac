#pragma once
// Partial metadata loading: when PLM1_LOAD_LIST_OF_METADATAS names packages and the repository is
// "PLM1", only those packages count as loaded. The package set is process-wide, filled once from the
// setting by the first stream built, and only read afterwards.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMDictionaryStream {
public:
    QexPLMDictionaryStream(const QexPLMDictionaryStream&) = default;

private:
    friend class QexPLMEnvironment;
    friend struct QexPLMDictionaryStreamPeer; // tests

    QexPLMDictionaryStream();

    // An empty name is a failed check and E_UNEXPECTED.
    HRESULT SetRepository(const QexPLMRepositoryName& repository);
    // S_OK when everything is loaded, E_FAIL when the load is partial; E_UNEXPECTED without repository.
    HRESULT IsAllStreamLoaded() const;
    // S_OK for a package that counts as loaded ("ERCoreModeler" always does); E_FAIL otherwise, with a
    // message to the abnormal-end log.
    HRESULT IsAvailablePackage(const QexUnicodeString& package) const;
    // Each in order; the first failure stops (a failed check).
    HRESULT IsAvailablePackage(const QexListValQexString& packages) const;
    // The input's loaded packages, in input order. A package outside the set is skipped when flag is 0
    // and fails the operation (E_FAIL) when it is 1.
    HRESULT ListAvailablePackages(const QexListValQexUnicodeString& input, QexListValQexUnicodeString& output,
                                  unsigned char flag) const;
    // The package set of a partial load; oPackages must be empty. E_UNEXPECTED when the load is not
    // partial.
    HRESULT ListAvailablePackagesInPartialStream(QexListValQexString& oPackages) const;
    HRESULT _ListAvailablePackagesInPartialStream(QexUloOSet<QexUnicodeString>& oPackages) const;

    static const QexUloOSet<QexUnicodeString>& AvailableDomains();

    QexPLMRepositoryName _repository;
};
