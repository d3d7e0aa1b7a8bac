#pragma once
// Points a fresh stand-in adapter's one connected PLM1 instance at a loopback server's port, with no
// session left from an earlier test, and lets the server-query layer read its parameters.
#include <string>

#include <qex/QexIvdAsyncServices.h>
#include <qex/QexPLMAdapterTesting.h>

#include <havrel/QexAsyncXZUQUtils.h>

inline HRESULT ConnectPlm1To(int port) {
    QexPLMAdapterTesting::Reset();
    QexIvdAsyncServices::ClearSessions();
    QexPLMAdapterTesting::Connection plm1;
    plm1.repository = "PLM1";
    plm1.identifier = "test";
    plm1.parameters = {{"Environment.ServerName", "127.0.0.1"},
                       {"Environment.ServerPort", std::to_string(port)}};
    QexPLMAdapterTesting::AddInstance(plm1);
    return QexAsyncXZUQUtils::UpdateConnectionParameters();
}
