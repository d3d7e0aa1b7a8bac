/*
 * Builds attribute values from base text, counter and session key, in that order, and can cut the
 * key out again. The repository decides whether a key is added; when the caller gives none, it is
 * taken from the open connections. Creating and stabilising both fetch the key through SessionKey,
 * which runs Init, so callers need not call Init first. A mutex guards the key, and the counter is
 * atomic.
 */
#include <havrel/QexPLMIdentifierGenerator.h>

#include <atomic>
#include <mutex>
#include <string>

#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMHeldService.h>
#include <qex/QexCheck.h>
#include <qex/QexEnv.h>
#include <qex/QexUloHex.h>
#include <qex/QexUloList.h>
#include <qex/QexUuid.h>

namespace {

// The session key and whether it was made: guarded by theKeyMutex.
std::mutex theKeyMutex;
unsigned char _isInitAlreadyCalled = 0;
QexUnicodeString _Underscore_KeyForSession;
// Taken once at load.
const unsigned char _isKIP_YKW_TMP = QexGetEnv("KIP_YKW_TMP") ? 1 : 0;
// Shared by both forms of CreateIdentifier: atomic.
std::atomic<int> theCounter{1};

constexpr const char kErrorText[] = "ErrorInQexPLMIdentifierGeneratorCreateIdentifier";

// Both public paths share this test but answer differently: creation refuses another attribute
// with E_INVALIDARG, while stabilising hands its text back with S_OK.
bool IsGeneratedAttribute(const QexUnicodeString& attribute) {
    return attribute == "name" || attribute == "PLM_ExternalID";
}

// The session key, made first when needed.
QexUnicodeString SessionKey() {
    // Init takes and releases theKeyMutex itself, so the lock below comes after the call; the
    // mutex is not recursive, and holding it across Init would deadlock.
    QexPLMIdentifierGenerator::Init(QexUnicodeString());
    std::lock_guard lock(theKeyMutex);
    return _Underscore_KeyForSession;
}

} // namespace

void QexPLMIdentifierGenerator::Init(const QexUnicodeString& iKey) {
    std::lock_guard lock(theKeyMutex);
    if (_isInitAlreadyCalled) {
        // Changing the key within the session would make the stable identifiers lose it.
        QEX_CHECK(iKey.IsEmpty());
        return;
    }
    _isInitAlreadyCalled = 1;
    _Underscore_KeyForSession += "_";
    _Underscore_KeyForSession += QexUlo::UuidToHex(QexUuid(), 0).str();
}

HRESULT QexPLMIdentifierGenerator::GetConnectedProvider(QexPLMRepositoryName& oRepository) {
    QexUloSR<QexIPLMCompConnectionService> service;
    const HRESULT hr = QexPLMHoldService(&QexPLMComponentServices::GetConnectionService, service);
    if (FAILED(hr))
        return hr;
    if (!service)
        return E_FAIL;
    QexUloList<QexIPLMCompConnectionInstance> instances;
    if (const HRESULT listed = service->ListConnections(QexPLMRepositoryName::Null, instances);
        FAILED(listed))
        return listed;
    int connected = 0;
    QexPLMRepositoryName found;
    for (QexIPLMCompConnectionInstance* instance : instances) {
        if (!instance)
            return E_FAIL;
        // Anything but S_OK, S_FALSE included, counts as not connected.
        if (instance->IsConnected() != S_OK)
            continue;
        if (const HRESULT typed = instance->GetType(&found); FAILED(typed))
            return typed;
        ++connected;
    }
    // With two connections the choice would be ambiguous, and they are refused even when both are
    // of the same repository, since instances are counted and not names.
    if (connected != 1)
        return E_FAIL;
    oRepository = found;
    return S_OK;
}

HRESULT QexPLMIdentifierGenerator::CreateIdentifier(const QexUnicodeString& iAttribute,
                                                    const QexUnicodeString& iBase,
                                                    QexUnicodeString& oIdentifier, unsigned char iWithCounter,
                                                    const QexPLMRepositoryName& iRepository) {
    if (!IsGeneratedAttribute(iAttribute))
        return E_INVALIDARG;
    QexPLMRepositoryName repository = iRepository;
    if (repository.IsNull()) {
        if (const HRESULT hr = GetConnectedProvider(repository); FAILED(hr))
            return hr;
    }
    // Only "PLM1" gets the key; the three other repositories get base and counter alone, so
    // without a counter the base comes back unchanged.
    const bool withKey = repository == QexPLMRepositoryName("PLM1");
    if (!withKey && repository != QexPLMRepositoryName("TST") &&
        repository != QexPLMRepositoryName("TSTN8") && repository != QexPLMRepositoryName("PLMxT"))
        return E_FAIL;
    const QexUnicodeString key = withKey ? SessionKey() : QexUnicodeString();
    if (withKey && key.IsEmpty())
        return E_FAIL;

    QexUnicodeString identifier = iBase;
    // fetch_add returns the value before the step, so the first number is 1 and two threads do not
    // draw the same one: base "Part" gives "Part_1" on "TST", and "Part_1_" followed by 32 digits
    // on "PLM1".
    if (iWithCounter)
        identifier += "_" + std::to_string(theCounter.fetch_add(1));
    identifier += key;
    oIdentifier = identifier;
    return S_OK;
}

QexUnicodeString QexPLMIdentifierGenerator::CreateIdentifier(const QexUnicodeString& iAttribute,
                                                             const QexUnicodeString& iBase,
                                                             unsigned char iWithCounter,
                                                             const QexPLMRepositoryName& iRepository) {
    QexUnicodeString identifier;
    if (!QEX_CHECK(SUCCEEDED(CreateIdentifier(iAttribute, iBase, identifier, iWithCounter, iRepository))))
        return QexUnicodeString(kErrorText);
    return identifier;
}

HRESULT QexPLMIdentifierGenerator::RetrieveStableIdentifier(const QexUnicodeString& iAttribute,
                                                            const QexUnicodeString& iIdentifier,
                                                            QexUnicodeString& oIdentifier) {
    // Set before any test, so the caller holds the unchanged text even when the connection lookup
    // fails.
    oIdentifier = iIdentifier;
    if (!IsGeneratedAttribute(iAttribute))
        return S_OK;
    QexPLMRepositoryName repository;
    if (const HRESULT hr = GetConnectedProvider(repository); FAILED(hr))
        return hr;
    if (repository != QexPLMRepositoryName("PLM1") || !_isKIP_YKW_TMP)
        return S_OK;
    const QexUnicodeString key = SessionKey();
    std::string stable = iIdentifier.str();
    // The search resumes at the place of the cut, since the rest of the text has moved there. The
    // key holds at least its underscore, so each round shortens the text and the loop ends.
    for (auto at = stable.find(key.str()); at != std::string::npos; at = stable.find(key.str(), at))
        stable.erase(at, key.str().size());
    oIdentifier = QexUnicodeString(stable);
    return S_OK;
}
