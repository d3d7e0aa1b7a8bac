#include <havrel/QexAsyncXZUQMonitoringHeaders.h>

#include <fstream>
#include <sstream>

#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexBinary.h>
#include <qex/QexStackTrace.h>
#include <qex/QexSysCompress.h>
#include <qex/QexUloEnv.h>
#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/HavrelToolboxEnvPrivate.h>
#include <havrel/QexPLMBase64Converter.h>

namespace {

using xZUQRequest::Args;

bool IsBasic(const Args& a) {
    return (a.Type == xZUQRequest::Bus || a.Type == xZUQRequest::Conn) && a.GetObjectIdsList().Size() == 0 &&
           a.Mode != xZUQRequest::MultiRequests;
}

bool IsBasicQuery(const Args& a) {
    if (a.Mode != xZUQRequest::MultiRequests)
        return IsBasic(a);
    for (int i = 1; i <= a.MultiRequests.Size(); ++i)
        if (IsBasic(a.MultiRequests[i]))
            return true;
    return false;
}

std::string Join(const std::vector<QexUnicodeString>& frames, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < frames.size(); ++i) {
        if (i > from)
            text += ";";
        text += frames[i].str();
    }
    return text;
}

// The label the test-capture map knows for this instruction, or nothing.
const QexUnicodeString* CapturedStack(const Args& a) {
    const auto& map = HavrelToolboxEnvPrivate::s().ClientStacksByTypeName;
    if (map.empty())
        return nullptr;
    auto lookup = [&](const Args& i) -> const QexUnicodeString* {
        const QexA5::CsvRowDefinition* definition = i.GetCsvRowDefinition();
        const QexUnicodeString label =
            definition ? QexUnicodeString(definition->GetLabel().GetText()) : QexUnicodeString();
        const auto it = map.find(label);
        return it == map.end() ? nullptr : &it->second;
    };
    if (a.Mode != xZUQRequest::MultiRequests)
        return lookup(a);
    for (int i = 1; i <= a.MultiRequests.Size(); ++i)
        if (const QexUnicodeString* found = lookup(a.MultiRequests[i]))
            return found;
    return nullptr;
}

} // namespace

const std::vector<std::string>& QexAsyncXZUQMonitoringHeaders::AdapterClasses() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> read;
        const std::string path = QexUloEnv::env().GetResourceRoot().str() +
                                 "/resources/PLM_FILTER_CLIENT_INFO_FOR_MONITORING/"
                                 "PLM_FILTER_CLIENT_INFO_FOR_MONITORING.json";
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return read;
        std::ostringstream text;
        text << in.rdbuf();
        QexUloJsonObject json;
        QexUloJsonArray list;
        if (FAILED(json.LoadFromString(text.str())) || FAILED(json.GetArray("ListAdapterClass", list)))
            return read;
        for (int i = 1; i <= list.Size(); ++i) {
            QexUnicodeString name;
            if (SUCCEEDED(list.GetString(i, name)))
                read.push_back(name.str());
        }
        return read;
    }();
    return names;
}

std::vector<std::string> QexAsyncXZUQMonitoringHeaders::For(const Args& iInstruction) {
    std::vector<std::string> lines;
    const HavrelToolboxEnv& env = HavrelToolboxEnv::s();
    if (!env.NOPLM_CLIENT_INFO_FOR_MONITORING || !IsBasicQuery(iInstruction))
        return lines;
    const QexStackTrace trace;
    const auto& frames = trace.GetFrames();
    if (frames.empty())
        return lines;

    std::size_t from = frames.size();
    const auto& classes = AdapterClasses();
    for (std::size_t i = 0; i < frames.size() && from == frames.size(); ++i) {
        const std::string_view frame = frames[i];
        const auto scope = frame.find("::");
        if (scope == std::string_view::npos)
            continue;
        for (const std::string& name : classes)
            if (frame.substr(0, scope) == name)
                from = i;
    }
    const std::string stack = from < frames.size() ? Join(frames, from) : Join(frames, 0);

    std::string encoded;
    std::size_t size = QexSysCompressBound(stack.size());
    std::vector<unsigned char> compressed(size);
    if (QexSysCompress2(compressed.data(), &size, reinterpret_cast<const unsigned char*>(stack.data()),
                        stack.size(), 6) == 0 &&
        size > 0) {
        QexString base64;
        if (SUCCEEDED(
                QexPLMBase64Converter::QexBinaryToBase64String(QexBinary(compressed.data(), size), base64)))
            encoded = base64.str();
    }
    if (!env.YKW_LOG_NAME.IsEmpty())
        if (const QexUnicodeString* captured = CapturedStack(iInstruction))
            encoded = captured->str();
    if (!encoded.empty())
        lines.push_back("ClientStack: zip " + encoded);
    if (!env.YKW_LOG_NAME.IsEmpty())
        lines.push_back("YkwName: " + env.YKW_LOG_NAME.str());
    return lines;
}
