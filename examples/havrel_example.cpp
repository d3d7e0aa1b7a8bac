// Loads the library through the stand-in runtime and prints what it registered.
#include <cstdio>
#include <string>

#include <havrel/QexIPLMError.h>
#include <qex/QexBaseUnknown.h>
#include <qex/QexFillDictionary.h>
#include <qex/QexGUID.h>
#include <qex/QexMetaClass.h>
#include <qex/QexOMModule.h>

int main() {
    std::printf("runtime base class: %s\n", QexBaseUnknown::ClassName());
    // Asking the library for one of its interfaces also makes the program depend on it.
    std::printf("library error interface: %s %s\n", QexIPLMError::ClassName(),
                QexGuidToText(QexIPLMError::ClassId()).c_str());

    // The runtime walks the registration tables of the loaded libraries.
    QexOMModule::LoadAll();
    const auto registrations = QexFillDictionary::Registrations();
    std::printf("registrations received: %zu (%zu interfaces, %zu bindings)\n", registrations.size(),
                QexFillDictionary::InterfaceCount(), QexFillDictionary::BindingCount());
    int entry = 0;
    for (const QexFillDictionary::Entry& r : registrations) {
        ++entry;
        if (r.isBinding)
            std::printf("%4d  binding    %s -> %s\n", entry, r.meta->ClassName(),
                        r.interfaceMeta ? r.interfaceMeta->ClassName() : "?");
        else
            std::printf("%4d  interface  %s %s (%s)\n", entry, r.meta->ClassName(),
                        QexGuidToText(r.meta->ClassId()).c_str(), r.meta->Framework());
    }
    return 0;
}
