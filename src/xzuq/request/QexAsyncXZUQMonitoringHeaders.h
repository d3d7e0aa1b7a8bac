#pragma once
// The monitoring headers of a basic server query (business objects or connections without identifiers):
// "ClientStack: zip <Base64 of the compressed call stack>", cut to the frames from the first adapter class
// named in the monitoring resource, and "YkwName: <log name>" under the test harness. On unless
// NOPLM_CLIENT_INFO_FOR_MONITORING is set.
#include <string>
#include <vector>

#include <havrel/HavrelApi.h>
#include <havrel/xZUQRequestArgs.h>

class HAVREL_API QexAsyncXZUQMonitoringHeaders {
public:
    QexAsyncXZUQMonitoringHeaders() = delete;

    // The header lines for the instruction, in order (none when it is not a basic query).
    static std::vector<std::string> For(const xZUQRequest::Args& iInstruction);
    // The adapter-class names of the monitoring resource, read once per process (empty without the file).
    static const std::vector<std::string>& AdapterClasses();
};
