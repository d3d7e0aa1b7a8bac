#pragma once
// What the stand-in adapter component serves and what it was asked (see QexPLMAdapterTesting.h):
// one process-wide description, never freed, since components may be released from the exit
// callbacks after static destruction has begun. Guarded by its mutex; objects are handed out as shared
// references and used outside the lock.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <qex/QexHResult.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexUloSR.h>

class QexPLMAdapterConnectionInstance;
class QexPLMAdapterProvider;
class QexPLMConnectionParameters;
class QexPLMRepositoryName;

class QexPLMAdapterWorld {
public:
    static QexPLMAdapterWorld& Get();
    // The parameters a description gives (none when it has none).
    static QexUloSR<QexPLMConnectionParameters>
    MakeParameters(const QexPLMAdapterTesting::Connection& connection);

    void Record(std::string call);
    // The answer injected for the operation, if any.
    std::optional<HRESULT> Injected(std::string_view operation) const;

    // The instances of the repository (the null name: all), in order; empty places are listed for every
    // repository.
    std::vector<QexUloSR<QexPLMAdapterConnectionInstance>>
    Instances(const QexPLMRepositoryName& repository) const;
    QexUloSR<QexPLMAdapterConnectionInstance> AddInstance(const QexPLMAdapterTesting::Connection& connection);
    void AddEmptyPlace();
    QexUloSR<QexPLMAdapterConnectionInstance> Instance(int number) const;
    std::vector<QexUloSR<QexPLMAdapterProvider>> Providers(const QexPLMRepositoryName& repository) const;
    void AddProvider(const QexPLMAdapterTesting::Connection& connection, bool hasConnection);

    void Fail(std::string_view operation, HRESULT code);
    std::vector<std::string> Calls() const;
    void ClearCalls();
    void Reset();

    void Count(std::string_view kind, int delta);
    int Alive(std::string_view kind) const;

    void SetCreationHook(std::function<void()> hook);
    std::function<void()> CreationHook() const;

private:
    QexPLMAdapterWorld() = default;

    mutable std::mutex _mutex;
    std::vector<QexUloSR<QexPLMAdapterConnectionInstance>> _instances;
    std::vector<QexUloSR<QexPLMAdapterProvider>> _providers;
    std::map<std::string, HRESULT, std::less<>> _failures;
    std::vector<std::string> _calls;
    std::map<std::string, int, std::less<>> _alive;
    std::function<void()> _creationHook;
};
