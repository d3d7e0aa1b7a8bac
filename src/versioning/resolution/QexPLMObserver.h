#pragma once
// An object told when what it observes changed.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>

class HAVREL_API QexPLMObserver {
public:
    virtual HRESULT Refresh() = 0;

protected:
    ~QexPLMObserver() = default;
};
