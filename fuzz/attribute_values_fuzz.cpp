// Dictionary texts of one attribute, read by its primitive type: the first byte picks the primitive type
// and the switch of attributes without a default of default, the rest is the text given as the default,
// the authorized value and the help value of a one-attribute dictionary built in memory, and read by the
// date reader. Whatever the text, the record answers a value or a code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexA5.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexDicTesting.h>
#include <qex/QexOxDevActivationTesting.h>

namespace {

constexpr int kPrimitives[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11};

QexPLMType* TypeOverTheDictionary() {
    HQMIDicMgr_var mgr;
    HQMIDicGenericClass_var generic;
    if (FAILED(GetHQMIDicMgr(mgr.Out())) || FAILED(mgr->GetGenericClass("Fuzzed", generic.Out(), 0)) ||
        !generic)
        return nullptr;
    void* found = nullptr;
    if (FAILED(generic->QueryInterface(IID_HQMIDicClass, &found)) || !found)
        return nullptr;
    HQMIDicClass_var dicClass;
    dicClass.Attach(static_cast<HQMIDicClass*>(found));
    return new QexPLMType(dicClass.Get(), nullptr, nullptr);
}

void Exercise(QexPLMAttribute* attribute) {
    QexUloAny value;
    attribute->GetDefaultValue(value, 1);
    attribute->GetDefaultValue(value, 2);
    attribute->GetDefaultValueDisregardingMasks(value, 1);
    VARIANT* variant = nullptr;
    if (SUCCEEDED(attribute->GetDefaultValue(&variant, 1)) && variant) {
        VariantClear(variant);
        delete variant;
    }
    attribute->GetAuthorizedValues(value);
    attribute->GetNlsAuthorizedValues(value);
    VARIANT* values = nullptr;
    int count = 0;
    QexString* names = nullptr;
    if (SUCCEEDED(attribute->GetHelpValues(&values, &count, &names))) {
        for (int i = 0; values && i < count; ++i)
            VariantClear(&values[i]);
        delete[] values;
        delete[] names;
    }
    AttrTypes type = AttrTypes_None;
    attribute->GetAttributeType(type);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // No provider is connected here: the mask build of packages is not asked for.
    setenv("NOPLM_CALLTOBUILDMASKFORPACKAGEDELAYED", "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const int primitive = kPrimitives[data[0] % (sizeof kPrimitives / sizeof kPrimitives[0])];
    QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported((data[0] & 0x80) != 0);
    // The dictionary file is JSON text: bytes outside printable ASCII become '?'.
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (char& c : text)
        if (c < 0x20 || c > 0x7e)
            c = '?';
    QexA5::convert_date_ISOA8601_WITH_SLASH_AROBASE(text.c_str());

    const bool multi = (data[0] & 0x40) != 0;
    nlohmann::ordered_json attribute = {{"name", "F_value"},
                                        {"primitiveType", primitive},
                                        {"default", text},
                                        {"authorizedValues", {text}},
                                        {"multiValued", multi}};
    nlohmann::ordered_json use = {{"attribute", "F_value"}, {"order", 1},
                                  {"accessMode", 1},        {"primitiveType", primitive},
                                  {"default", text},        {"authorizedValues", {text}},
                                  {"helpValues", {text}},   {"multiValued", multi}};
    const nlohmann::ordered_json description = {
        {"options", {{"classMaskMode", true}}},
        {"packages",
         {{{"name", "Fuzz"},
           {"modeler", "Fuzz"},
           {"usage", "Core"},
           {"level", "Top"},
           {"classes",
            {{{"name", "Fuzzed"},
              {"attributes", {attribute}},
              {"masks", {{{"alias", "DEFAULT"}, {"usingAttributes", {use}}}}}}}}}}}};
    QexCheckCapture checks;
    if (!QexDicTesting::InstallJson(description))
        return 0;
    if (QexPLMType* type = TypeOverTheDictionary()) {
        QexPLMAttribute* found = nullptr;
        if (type->GetAttribute(64, QexUloKeyString("F_value"), found) == S_OK && found) {
            Exercise(found);
            found->Release();
        }
        type->Release();
    }
    QexDicTesting::Uninstall();
    return 0;
}
