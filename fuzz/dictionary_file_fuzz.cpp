// Reads arbitrary bytes as a dictionary file. A refused file must come with a message naming the
// source; an accepted one must answer its manager's look-ups and walks without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <qex/HQMIDicMgr.h>
#include <qex/QexDicLoader.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string message;
    auto store = QexDicLoader::LoadText(text, "fuzz.json", message);
    if (!store) {
        if (message.rfind("fuzz.json: ", 0) != 0)
            std::abort();
        return 0;
    }
    auto* mgr = static_cast<HQMIDicMgr*>(store->Manager());
    HQMIDicList packages;
    if (mgr->ListPackages(packages) != S_OK)
        std::abort();
    for (HQMIDicElement* p : packages) {
        auto* pkg = static_cast<HQMIDicPackage*>(p);
        HQMIDicList elements;
        pkg->ListElements(elements);
        for (HQMIDicElement* e : elements) {
            QexUnicodeString name;
            if (e->GetName(name) != S_OK)
                std::abort();
            HQMIDicGenericClass* c = nullptr;
            if (mgr->GetGenericClass(name, &c) == S_OK) {
                // Parent walks end: the reader refused loops.
                for (int depth = 0; c; ++depth) {
                    if (depth > 100000)
                        std::abort();
                    HQMIDicList all;
                    c->ListSubElements(all, 1);
                    HQMIDicReleaseList(all);
                    HQMIDicGenericClass* parent = nullptr;
                    c->GetParent(&parent);
                    c->Release();
                    c = parent;
                }
            }
        }
        HQMIDicReleaseList(elements);
    }
    HQMIDicReleaseList(packages);
    return 0;
}
