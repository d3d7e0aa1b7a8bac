#pragma once
// The stand-in adapter component, created by the component runtime by class name "QexPLMAdapter" (the
// library registers its factory when it is loaded). One object answers for every service the
// component-service locator hands out; each service is a part of it, sharing its reference count, so
// that any service reaches any other by QueryInterface. What the services answer comes from the
// description of QexPLMAdapterTesting.h.
#include <memory>
#include <utility>
#include <vector>

#include <qex/QexBaseUnknown.h>

class QexPLMAdapter : public QexBaseUnknown {
public:
    QexPLMAdapter();
    ~QexPLMAdapter() override;
    QexPLMAdapter(const QexPLMAdapter&) = delete;
    QexPLMAdapter& operator=(const QexPLMAdapter&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;

private:
    struct Services;
    std::unique_ptr<Services> _services;
    // Each interface offered, with the part that answers it.
    std::vector<std::pair<const GUID*, void*>> _offered;
};
