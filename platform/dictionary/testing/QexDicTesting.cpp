/*
 * Lets tests replace the process's dictionary and observe or alter how it is used. The three
 * install functions each build a store and pass it to Take, which installs it or reports a
 * refusal. The counting, fault and reference hooks look up the current store through QexDicProcess
 * at each call, so they follow whichever dictionary is installed at that moment.
 */
#include <qex/QexDicTesting.h>

#include <qex/QexBaseUnknown.h>
#include <qex/QexDicBuilder.h>
#include <qex/QexDicLoader.h>
#include <qex/QexDicProcess.h>

namespace {
bool Take(std::unique_ptr<QexDicStore> store, const std::string& reason, std::string* message) {
    // Written on success too, so text from an earlier attempt does not linger in the caller's
    // string.
    if (message)
        *message = reason;
    // Returning before Install keeps the present dictionary; passing the null store on would
    // remove it.
    if (!store)
        return false;
    QexDicProcess::Install(std::move(store));
    return true;
}
} // namespace

bool QexDicTesting::InstallFile(const std::string& path, std::string* message) {
    std::string reason;
    auto store = QexDicLoader::LoadFile(path, reason);
    return Take(std::move(store), reason, message);
}

bool QexDicTesting::InstallJson(const nlohmann::ordered_json& description, std::string* message,
                                const std::string& source) {
    std::string reason;
    auto store = QexDicLoader::LoadJson(description, source, reason);
    return Take(std::move(store), reason, message);
}

bool QexDicTesting::Install(const QexDicBuilder& builder, std::string* message) {
    std::string reason;
    auto store = builder.Build(reason);
    return Take(std::move(store), reason, message);
}

// Also settles the choice, so HasChosen becomes true and the file variable is no longer consulted.
void QexDicTesting::Uninstall() {
    QexDicProcess::Install(nullptr);
}

unsigned QexDicTesting::CallCount(std::string_view element, std::string_view operation) {
    const QexDicStore* store = QexDicProcess::Current();
    const std::optional<QexDicOp> op = QexDicOpFromName(operation);
    // An unknown operation name gives 0 as well, so a misspelt one looks just like an operation
    // that was never called.
    if (!store || !op)
        return 0;
    unsigned sum = 0;
    // Several nodes may share a name; their counts are added together.
    for (const QexDicNode& n : store->Nodes())
        if (n.name == element)
            sum += n.CallCount(*op);
    return sum;
}

// The manager's node is among Nodes(), so its calls are included in the sum.
unsigned QexDicTesting::CallCount(std::string_view operation) {
    const QexDicStore* store = QexDicProcess::Current();
    const std::optional<QexDicOp> op = QexDicOpFromName(operation);
    if (!store || !op)
        return 0;
    unsigned sum = 0;
    for (const QexDicNode& n : store->Nodes())
        sum += n.CallCount(*op);
    return sum;
}

void QexDicTesting::ResetCounts() {
    if (QexDicStore* store = QexDicProcess::Current())
        for (QexDicNode& n : store->Nodes())
            n.ResetCounts();
}

bool QexDicTesting::InjectFault(std::string_view element, std::string_view operation, HRESULT code,
                                int times) {
    QexDicStore* store = QexDicProcess::Current();
    const std::optional<QexDicOp> op = QexDicOpFromName(operation);
    // Zero is refused because InjectedCode counts down only positive values, so a stored 0 would
    // answer for ever. The element's name is not checked: a fault for a name that no node has is
    // accepted and simply never matches.
    if (!store || !op || times == 0)
        return false;
    store->AddFault({std::string(element), *op, code, times < 0 ? -1 : times});
    return true;
}

// Reaches the current store only; faults added to a dictionary that has since been replaced stay
// with it.
void QexDicTesting::ClearFaults() {
    if (QexDicStore* store = QexDicProcess::Current())
        store->ClearFaults();
}

void QexDicTesting::SetFreshWrappers(bool on) {
    QexDicSetFreshWrappers(on);
}

long QexDicTesting::LiveElements() {
    return QexDicLiveElements();
}

long QexDicTesting::HeldReferences() {
    // Wrappers count in full, since the registry holds no reference on them.
    long held = QexDicFreshWrapperReferences();
    if (const QexDicStore* store = QexDicProcess::Current()) {
        // One reference on each default object is the store's own and is taken off: a count of 3
        // means that 2 are held elsewhere. Nodes whose object was not made yet are skipped.
        for (const QexDicNode& n : store->Nodes())
            if (const QexBaseUnknown* c = n.canonical.load(std::memory_order_acquire))
                held += static_cast<long>(c->GetRefCount()) - 1;
        // The manager is kept apart from the nodes' default objects, so the loop does not cover
        // it.
        held += static_cast<long>(store->Manager()->GetRefCount()) - 1;
    }
    return held;
}

bool QexDicTesting::HasChosen() {
    return QexDicProcess::HasChosen();
}
