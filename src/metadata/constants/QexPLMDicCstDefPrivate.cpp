/*
 * Translates between modeler and package names and recognises the attributes that the dictionary
 * does not declare. One array feeds two hash maps, one for each direction, filled on first use;
 * both Convert methods look up through Translate(). The undeclared set is filled while the single
 * private table is being constructed.
 */
#include <havrel/QexPLMDicCstDefPrivate.h>

#include <string>
#include <unordered_map>
#include <utility>

#include <havrel/QexPLMDicCstDef.h>

namespace {

using NameMap = std::unordered_map<std::string, std::string>;

// Names must stay unique in both columns: emplace() keeps the first entry of a key and silently
// drops a later one, in either map.
constexpr std::pair<const char*, const char*> kModelerToPackage[] = {
    {"PRODUCT", "PRODUCTCFG"},
    {"PROCESS", "VRKFmiFunctionalModel"},
    {"PLMKbaAPPL", "PLMKbaApplication"},
    {"PLMKbaCOMP", "PLMKbaAppliComponent"},
    {"PLMKbaCONF", "PLMKbaAppliConfig"},
    {"PLMKbaELEM", "PLMKbaAppliElement"},
    {"PLMKbaRZIP", "PLMKbaAppliResourcesZip"},
};

// Each map is complete before any reader sees it: filled inside its own static initialisation.
const NameMap& ModelerToPackage() {
    static const NameMap map = [] {
        NameMap m;
        for (const auto& [modeler, package] : kModelerToPackage)
            m.emplace(modeler, package);
        return m;
    }();
    return map;
}

const NameMap& PackageToModeler() {
    static const NameMap map = [] {
        NameMap m;
        for (const auto& [modeler, package] : kModelerToPackage)
            m.emplace(package, modeler);
        return m;
    }();
    return map;
}

void Translate(const NameMap& map, const QexUnicodeString& name, QexUnicodeString& out) {
    const auto found = map.find(name.str());
    // The conditional yields a temporary before out is assigned, so name and out may be the same
    // object.
    out = found == map.end() ? name : QexUnicodeString(found->second);
}

// Calling s() here completes the public table before this one. The set copies its keys and does
// not refer back to it.
QexUloOrderedOSet<QexUloKeyString> BuildUndeclared() {
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    QexUloOrderedOSet<QexUloKeyString> set;
    set.Insert(QexUloKeyString("plmid"));
    set.Insert(cst.ksphysicalid);
    set.Insert(cst.kslogicalid);
    set.Insert(cst.ksvault);
    set.Insert(QexUloKeyString("repoprivilege"));
    return set;
}

} // namespace

QexPLMDicCstDefPrivate::QexPLMDicCstDefPrivate() : UndeclaredAttributes(BuildUndeclared()) {}

const QexPLMDicCstDefPrivate& QexPLMDicCstDefPrivate::s() {
    static const QexPLMDicCstDefPrivate table;
    return table;
}

bool QexPLMDicCstDefPrivate::IsAttrNotDeclaredInDictionary(const QexUloKeyString& key) const {
    return UndeclaredAttributes.Contains(key);
}

void QexPLMDicCstDefPrivate::ConvertModelerNameToPackageName(const QexUnicodeString& name,
                                                             QexUnicodeString& out) {
    Translate(ModelerToPackage(), name, out);
}

void QexPLMDicCstDefPrivate::ConvertPackageNameToModelerName(const QexUnicodeString& name,
                                                             QexUnicodeString& out) {
    Translate(PackageToModeler(), name, out);
}
