/*
 * Resolves a type name to an identifier in one of two ways, chosen by an environment setting. The
 * direct way builds a type handle from the name alone and asks it for the identifier. The other
 * makes sure the domains were loaded, then asks each listed domain in turn until one knows the
 * name. Both ways meet in a final test for the null identifier, which decides between success and
 * failure. Progress is traced only for the one type name selected in the environment.
 */
#include <havrel/QexPLMxPrivateComponentServices.h>

#include <atomic>
#include <string>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMDomain.h>
#include <havrel/QexPLMType.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexUloSR.h>

namespace {

// Set once a preload listed at least one domain; atomic, as any thread may search.
std::atomic<bool> s_domainsLoaded{false};

constexpr const char* kPrefix = "QexPLMxPrivateComponentServices::SearchByName() - ";

void Trace(const char* level, const std::string& text) {
    QexEktXmlTraces::Write("Dico", level, "ADP", text.c_str());
}

// The text is already built when this test runs, so callers with costly texts test for active
// traces themselves.
void Info(bool traced, const std::string& text) {
    if (traced && QexEktXmlTraces::IsActive())
        Trace("Info", text);
}

// The cast selects the constructor that takes a character pointer; the resulting name stands for
// no particular repository.
QexPLMRepositoryName NoRepository() {
    return QexPLMRepositoryName(static_cast<const char*>(nullptr));
}

QexUloSR<QexPLMDomain> Adopt(QexPLMDomain* domain) {
    QexUloSR<QexPLMDomain> held;
    held.Attach(domain);
    return held;
}

} // namespace

// Failures are swallowed, because the search that follows lists the domains again and finds out by
// itself. The acquire load pairs with the release store below.
HRESULT QexPLMxPrivateComponentServices::EnsureMetaDataServices() {
    if (s_domainsLoaded.load(std::memory_order_acquire))
        return S_OK;
    const QexUloSR<QexIPLMCompMetaDataService> service = QexPLMComponentServices::GetMetaDataService();
    if (!service)
        return S_OK;
    QexListValQexString names;
    if (FAILED(service->ListDomains(names, NoRepository())))
        return S_OK;
    // An empty list leaves the flag down, so a search made before any domain is available does not
    // prevent a later preload.
    if (names.Size() > 0)
        s_domainsLoaded.store(true, std::memory_order_release);
    // These lists count from 1. The result of each load is ignored, so one failing domain does not
    // stop the others.
    for (int i = 1; i <= names.Size(); ++i) {
        QexPLMDomain* domain = nullptr;
        service->LoadDomain(names[i], &domain, NoRepository());
        Adopt(domain);
    }
    return S_OK;
}

HRESULT QexPLMxPrivateComponentServices::SearchByName(const QexString& name, QexPLMTypeId& oTypeId) {
    // Cleared first, because the test at the end takes a null identifier as the sign that nothing
    // was found.
    oTypeId = QexPLMTypeId();
    const HavrelToolboxEnv& env = HavrelToolboxEnv::s();
    bool traced = false;
    if (env.NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID) {
        const QexPLMTypeH handle(QexPLMTypeId(QexPLMTypeId_ClassifAny, QexUnicodeString(name.str()).str()),
                                 QexPLMRepositoryName::Null);
        if (handle.IsNull()) {
            const std::string text =
                "***ERROR*** Unable to build a valid QexPLMTypeH with type name: " + name.str();
            QexAssertionFailed(text.c_str(), __FILE__, __LINE__);
            return E_UNEXPECTED;
        }
        const HRESULT hr = handle.GetPLMTypeId(oTypeId);
        if (FAILED(hr)) {
            const std::string text =
                "***ERROR*** Unable to build a valid QexPLMTypeId with type name: " + name.str();
            QexAssertionFailed(text.c_str(), __FILE__, __LINE__);
            return hr;
        }
    } else {
        const std::string& wanted = env.PLM_TRACE_TYPE_NAME_ON_SEARCHBYNAME.str();
        // The comparison is exact, and an empty setting switches the detailed trace off even for
        // an empty name.
        traced = !wanted.empty() && wanted == name.str();
        // Must come before the domains are asked for the type, as their content is loaded here.
        EnsureMetaDataServices();
        const QexUloSR<QexIPLMCompMetaDataService> service = QexPLMComponentServices::GetMetaDataService();
        QexListValQexString domains;
        if (service && SUCCEEDED(service->ListDomains(domains, NoRepository()))) {
            Info(traced, std::string("***INFO*** ") + kPrefix + "QexIPLMCompMetaDataService::ListDomains ");
            for (int i = 1; i <= domains.Size(); ++i) {
                const std::string& domainName = domains[i].str();
                Info(traced, std::string("***INFO*** ") + kPrefix + "Search domain: " + domainName);
                QexPLMDomain* got = nullptr;
                const HRESULT hr = service->GetDomain(domains[i], &got, NoRepository());
                const QexUloSR<QexPLMDomain> domain = Adopt(got);
                // A domain that cannot be obtained is skipped, not treated as a failure of the
                // search: a later one may still know the name.
                if (FAILED(hr) || !domain) {
                    if (traced && QexEktXmlTraces::IsActive())
                        Trace("Error",
                              std::string("***ERROR*** ") + kPrefix +
                                  "QexIPLMCompMetaDataService::GetDomain with domain: " + domainName);
                    continue;
                }
                Info(traced, std::string("***INFO*** ") + kPrefix +
                                 "QexIPLMCompMetaDataService::GetDomain with domain: " + domainName);
                QexPLMType* found = nullptr;
                // Only S_OK with a type counts as a hit; S_FALSE moves on to the next domain.
                if (domain->GetType(name, found, 1) != S_OK || !found)
                    continue;
                QexUloSR<QexPLMType> type;
                type.Attach(found);
                Info(traced, std::string("***INFO*** ") + kPrefix +
                                 "QexPLMDomain::GetType has SUCCEEDED with domain: " + domainName +
                                 ", type name: " + name.str());
                // The result is not tested here: an identifier left null is caught by the final
                // test.
                type->GetTypeId(&oTypeId);
                // The names are fetched for the trace alone, hence the test before the work.
                if (traced && QexEktXmlTraces::IsActive()) {
                    QexUnicodeString typeName;
                    QexUnicodeString modeler;
                    QexUnicodeString package;
                    oTypeId.GetNames(typeName, modeler, package);
                    Info(traced, std::string("***INFO*** ") + kPrefix +
                                     "iWantedBasicType == FALSE, we use base or extension type returned by "
                                     "QexPLMDomain::GetType(), domain: " +
                                     domainName + ", type name: " + name.str() +
                                     " GetNames on TypeId of base type or extension type returns: " +
                                     typeName.str() + ", " + modeler.str() + ", " + package.str());
                }
                // The first hit wins, so the list order decides between domains that share a name.
                // With three domains where the second knows the type, the third is never asked.
                break;
            }
        }
    }
    // Reached by both ways. The error is written for every name, not just the traced one.
    if (oTypeId.IsNull()) {
        Trace("Error", "***ERROR *** " + std::string(kPrefix) +
                           "oType==QexPLMTypeId_Null, returnValue = E_FAIL for type name: " + name.str());
        return E_FAIL;
    }
    Info(traced, "***INFO *** " + std::string(kPrefix) + "returnValue = S_OK for type name: " + name.str());
    return S_OK;
}
