#include <qex/QexAsyncEngineRecorder.h>
#include <qex/QexAsyncEngineTesting.h>

#include <atomic>
#include <mutex>

#include <qex/QexAsyncTaskEngine.h>

namespace {

std::mutex s_mutex; // guards s_record, written by the engine's workers and read by tests
// Off until a test first clears the record: a process that never asks keeps nothing (no bodies, no
// cookies, no growth with every request).
std::atomic<bool> s_recording{false};
QexAsyncEngineTesting::Record& TheRecord() {
    static QexAsyncEngineTesting::Record record;
    return record;
}

class ScriptedTransport : public QexAsyncHttpTransport {
public:
    explicit ScriptedTransport(QexAsyncEngineTesting::Handler handler) : _handler(std::move(handler)) {}

    HRESULT Exchange(const QexAsyncHttpOutgoing& request, QexAsyncHttpReceiver& receiver) override {
        const QexAsyncEngineTesting::Reply reply = _handler(request, receiver);
        if (!reply.connected || receiver.IsCancelled())
            return E_FAIL;
        receiver.OnStatus(reply.status);
        receiver.OnHeaderLine("HTTP/1.1 " + std::to_string(reply.status));
        for (const std::string& h : reply.headers)
            receiver.OnHeaderLine(h);
        for (const std::string& chunk : reply.chunks) {
            if (receiver.IsCancelled() || !receiver.OnBody(chunk.data(), chunk.size()))
                return E_FAIL;
        }
        return S_OK;
    }

private:
    QexAsyncEngineTesting::Handler _handler;
};

} // namespace

namespace QexAsyncEngineTesting {

void SetTransport(std::shared_ptr<QexAsyncHttpTransport> transport) {
    QexAsyncTaskEngine::Get().SetTransportOverride(std::move(transport));
}

void SetHandler(Handler handler) {
    SetTransport(std::make_shared<ScriptedTransport>(std::move(handler)));
}

void ResetTransport() {
    QexAsyncTaskEngine::Get().SetTransportOverride(nullptr);
}

void SetInline(bool on) {
    QexAsyncTaskEngine::Get().SetInline(on);
}

Record GetRecord() {
    std::lock_guard lock(s_mutex);
    return TheRecord();
}

void ClearRecord() {
    std::lock_guard lock(s_mutex);
    TheRecord() = Record();
    s_recording = true;
}

} // namespace QexAsyncEngineTesting

namespace QexAsyncEngineRecorder {

bool IsRecording() {
    return s_recording.load();
}

void AddLogicalTask(QexAsyncEngineTesting::LogicalTask entry) {
    if (!IsRecording())
        return;
    std::lock_guard lock(s_mutex);
    TheRecord().logicalTasks.push_back(std::move(entry));
}

void AddBuilder(QexAsyncEngineTesting::Builder entry) {
    if (!IsRecording())
        return;
    std::lock_guard lock(s_mutex);
    TheRecord().builders.push_back(std::move(entry));
}

void AddPhysicalTask(QexAsyncEngineTesting::PhysicalTask entry) {
    if (!IsRecording())
        return;
    std::lock_guard lock(s_mutex);
    TheRecord().physicalTasks.push_back(std::move(entry));
}

void AddPost(QexAsyncEngineTesting::Post entry) {
    if (!IsRecording())
        return;
    std::lock_guard lock(s_mutex);
    TheRecord().posts.push_back(std::move(entry));
}

} // namespace QexAsyncEngineRecorder
