#pragma once
// An object whose changes its observers hear of.
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMObserver.h>
#include <qex/QexHResult.h>

class HAVREL_API QexPLMObservable {
public:
    virtual ~QexPLMObservable() = default;
    virtual HRESULT AddObserver(QexPLMObserver* observer) = 0;
    virtual HRESULT DeleteObserver(QexPLMObserver* observer) = 0;

private:
    virtual HRESULT _NotifyObersvers() = 0;
};
