/*
 * Works out the header lines that tell the server which client code issued a query. For takes a
 * stack trace at the call, cuts it at the first frame of a known adapter class, joins the rest and
 * has it compressed and encoded; under the test harness a captured text may take its place. Two
 * things are kept for the process: the class names, read once from a resource, and a bounded cache
 * of encoded stacks shared by all threads. A failed compression drops the stack line instead of
 * reporting an error.
 */
#include <havrel/QexAsyncXZUQMonitoringHeaders.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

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

// Apart from MultiRequests the mode is not asked, so a Search on Bus without identifiers counts as
// basic too.
bool IsBasic(const Args& a) {
    return (a.Type == xZUQRequest::Bus || a.Type == xZUQRequest::Conn) && a.GetObjectIdsList().Size() == 0 &&
           a.Mode != xZUQRequest::MultiRequests;
}

bool IsBasicQuery(const Args& a) {
    if (a.Mode != xZUQRequest::MultiRequests)
        return IsBasic(a);
    // One basic sub-instruction is enough. Only direct ones are looked at: a nested MultiRequests
    // fails IsBasic whatever it contains.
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
        // The pointer leads into the map itself; For copies the text at once.
        return it == map.end() ? nullptr : &it->second;
    };
    if (a.Mode != xZUQRequest::MultiRequests)
        return lookup(a);
    for (int i = 1; i <= a.MultiRequests.Size(); ++i)
        if (const QexUnicodeString* found = lookup(a.MultiRequests[i]))
            return found;
    return nullptr;
}

// Base64 of the compressed stack text, or empty when compression produced nothing.
std::string Compressed(const std::string& stack) {
    std::size_t size = QexSysCompressBound(stack.size());
    std::vector<unsigned char> compressed(size);
    // size goes in as the buffer's capacity and comes back as the length written, so the binary
    // below is built from size, not from the vector's length.
    if (QexSysCompress2(compressed.data(), &size, reinterpret_cast<const unsigned char*>(stack.data()),
                        stack.size(), 6) != 0 ||
        size == 0)
        return std::string();
    QexString base64;
    if (FAILED(QexPLMBase64Converter::QexBinaryToBase64String(QexBinary(compressed.data(), size), base64)))
        return std::string();
    return base64.str();
}

// The same call site posts the same stack again and again: its encoded text is kept, a bounded number of
// them, by stack text. Guarded by its mutex; never freed, as requests may be made during exit.
std::string Encoded(const std::string& stack) {
    static constexpr std::size_t kMaxStacks = 256;
    struct Cache {
        std::mutex mutex;
        std::unordered_map<std::string, std::string> encoded;
    };
    static Cache* cache = new Cache;
    {
        const std::lock_guard<std::mutex> lock(cache->mutex);
        if (const auto it = cache->encoded.find(stack); it != cache->encoded.end())
            return it->second;
    }
    // Compression runs without the lock. Two threads may encode the same new stack; the later
    // emplace then changes nothing, and both return their own text.
    std::string encoded = Compressed(stack);
    const std::lock_guard<std::mutex> lock(cache->mutex);
    // A full cache is emptied as a whole: the 257th distinct stack is left as the only entry.
    if (cache->encoded.size() >= kMaxStacks)
        cache->encoded.clear();
    cache->encoded.emplace(stack, encoded);
    return encoded;
}

} // namespace

const std::vector<std::string>& QexAsyncXZUQMonitoringHeaders::AdapterClasses() {
    // The first read is final: if the file is missing or malformed, the list stays empty for the
    // life of the process and For sends whole stacks.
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

    // frames.size() stands for "not found" and also keeps the loop going. With frames A::x, B::y,
    // C::z and the class B, from becomes 1 and the joined text is "B::y;C::z".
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
    std::string encoded = Encoded(from < frames.size() ? Join(frames, from) : Join(frames, 0));
    if (!env.YKW_LOG_NAME.IsEmpty())
        if (const QexUnicodeString* captured = CapturedStack(iInstruction))
            encoded = captured->str();
    if (!encoded.empty())
        lines.push_back("ClientStack: zip " + encoded);
    if (!env.YKW_LOG_NAME.IsEmpty())
        lines.push_back("YkwName: " + env.YKW_LOG_NAME.str());
    return lines;
}
