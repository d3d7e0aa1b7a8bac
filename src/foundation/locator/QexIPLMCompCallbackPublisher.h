#pragma once
// The callback publisher of an adapter component: sends adapter events to the callbacks registered with
// its callback manager. Reached by QueryInterface on the connection service. Not one of the library's
// catalogued interfaces: the library and the adapters agree on it, with an identifier of its own.
#include <qex/QexBaseUnknown.h>

// {C598C0DF-A393-4925-B4BB-7E70D24C8B10}
inline constexpr GUID IID_QexIPLMCompCallbackPublisher = {
    0xC598C0DF, 0xA393, 0x4925, {0xB4, 0xBB, 0x7E, 0x70, 0xD2, 0x4C, 0x8B, 0x10}};

class QexIPLMCompCallbackPublisher : public QexBaseUnknown {
public:
    // 16: sends one event to every registered callback.
    virtual HRESULT Publish(int iEvent) = 0;
    // 17: sends the events still queued.
    virtual HRESULT Flush() = 0;
    // 18: the process is ending; called once, by the exit callback of the component-service locator.
    virtual HRESULT PublishExit() = 0;
};
