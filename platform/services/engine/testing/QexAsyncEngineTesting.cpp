#include <qex/QexAsyncEngineTesting.h>

#include <mutex>

#include <qex/QexAsyncTaskEngine.h>

namespace {

// The engine's events observer. It keeps nothing until a test first clears the record, so a process
// that never asks (a benchmark linking the hooks) keeps no bodies or cookies and does not grow.
class Recorder : public QexAsyncEngineEvents::Observer {
public:
    Recorder() { QexAsyncEngineEvents::SetObserver(this); }

    QexAsyncEngineTesting::Record Get() const {
        std::lock_guard lock(_mutex);
        return _record;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _record = QexAsyncEngineTesting::Record();
        _on.store(true, std::memory_order_release);
    }

    void OnLogicalTask(const QexAsyncEngineEvents::LogicalTask& entry) override {
        if (!_on.load(std::memory_order_acquire))
            return;
        std::lock_guard lock(_mutex);
        _record.logicalTasks.push_back(entry);
    }
    void OnBuilder(const QexAsyncEngineEvents::Builder& entry) override {
        if (!_on.load(std::memory_order_acquire))
            return;
        std::lock_guard lock(_mutex);
        _record.builders.push_back(entry);
    }
    void OnPhysicalTask(const QexAsyncEngineEvents::PhysicalTask& entry) override {
        if (!_on.load(std::memory_order_acquire))
            return;
        std::lock_guard lock(_mutex);
        _record.physicalTasks.push_back(entry);
    }
    void OnPost(const QexAsyncEngineEvents::Post& entry) override {
        if (!_on.load(std::memory_order_acquire))
            return;
        std::lock_guard lock(_mutex);
        _record.posts.push_back(entry);
    }

private:
    mutable std::mutex _mutex; // guards _record, written by the engine's workers and read by tests
    std::atomic<bool> _on{false};
    QexAsyncEngineTesting::Record _record;
};

// Never freed: the engine's workers may post during static destruction.
Recorder& TheRecorder() {
    static Recorder* recorder = new Recorder;
    return *recorder;
}

// Observes from the moment the hooks are loaded; records once a test has cleared the record.
[[maybe_unused]] const bool g_recording = (TheRecorder(), true);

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
    return TheRecorder().Get();
}

void ClearRecord() {
    TheRecorder().Clear();
}

} // namespace QexAsyncEngineTesting
