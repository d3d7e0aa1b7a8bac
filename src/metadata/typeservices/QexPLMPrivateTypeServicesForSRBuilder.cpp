/*
 * Translates between the numbers and the names of two dictionary enumerations, in both directions.
 * The constructor obtains the dictionary manager, ForEachEnumerator walks each enumeration, and a
 * callback fills one map by number and one by name. The lookups then read those maps alone,
 * through the shared constant instance that get() builds on its first call. If the manager cannot
 * be had at that moment the maps stay empty, and lookups give their not-found answers.
 */
#include <havrel/QexPLMPrivateTypeServicesForSRBuilder.h>

#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicEnumeration.h>
#include <qex/HQMIDicEnumerator.h>
#include <qex/HQMIDicList.h>
#include <qex/HQMIDicMgr.h>

namespace {

// Calls each(value, name) for every enumerator of the one enumeration of that name.
template <class Each> void ForEachEnumerator(HQMIDicMgr* mgr, const char* name, Each each) {
    HQMIDicList elements;
    mgr->ListElementsByName(QexUnicodeString(name), 2, elements);
    // The lists count from 1. A name that matches no element, or several, produces no calls at
    // all.
    if (elements.Size() == 1 && elements[1]) {
        void* itf = nullptr;
        if (SUCCEEDED(elements[1]->QueryInterface(IID_HQMIDicEnumeration, &itf)) && itf) {
            // Attach takes over the reference QueryInterface returned, so it is released at the
            // end of the scope.
            HQMIDicEnumeration_var enumeration;
            enumeration.Attach(static_cast<HQMIDicEnumeration*>(itf));
            HQMIDicList enumerators;
            enumeration->ListEnumerators(enumerators);
            for (int i = 1; i <= enumerators.Size(); ++i) {
                HQMIDicElement* element = enumerators[i];
                void* e = nullptr;
                if (!element || FAILED(element->QueryInterface(IID_HQMIDicEnumerator, &e)) || !e)
                    continue;
                HQMIDicEnumerator_var enumerator;
                enumerator.Attach(static_cast<HQMIDicEnumerator*>(e));
                int value = 0;
                QexUnicodeString text;
                enumerator->GetValue(value);
                element->GetName(text);
                each(value, text);
            }
            HQMIDicReleaseList(enumerators);
        }
    }
    HQMIDicReleaseList(elements);
}

template <class K, class V> V Find(const std::map<K, V>& map, const K& key, V missing) {
    const auto it = map.find(key);
    return it == map.end() ? missing : it->second;
}

} // namespace

QexPLMPrivateTypeServicesForSRBuilder::QexPLMPrivateTypeServicesForSRBuilder() {
    HQMIDicMgr_var mgr;
    if (FAILED(GetHQMIDicMgr(mgr.Out())) || !mgr)
        return;
    ForEachEnumerator(mgr.Get(), "C_RoleEnum", [this](int value, const QexUnicodeString& name) {
        // Roles below 1 are dropped here, while categories keep any value. A category numbered 0
        // can therefore be found by name, though GetSRCategoryNameFromIndex(0) gives an empty
        // string.
        if (value >= 1 && !name.str().empty()) {
            // emplace keeps the first entry, so a repeated number or name does not replace the
            // earlier one.
            _roleNames.emplace(value, name);
            _roleIndices.emplace(name, value);
        }
    });
    ForEachEnumerator(mgr.Get(), "C_SemanticsEnum", [this](int value, const QexUnicodeString& name) {
        if (!name.str().empty()) {
            _categoryNames.emplace(value, name);
            _categoryIndices.emplace(name, value);
        }
    });
}

const QexPLMPrivateTypeServicesForSRBuilder& QexPLMPrivateTypeServicesForSRBuilder::get() {
    static const QexPLMPrivateTypeServicesForSRBuilder instance;
    return instance;
}

int QexPLMPrivateTypeServicesForSRBuilder::GetIndexFromSRCategory(const QexUnicodeString& name) const {
    return Find(_categoryIndices, name, -1);
}

int QexPLMPrivateTypeServicesForSRBuilder::GetIndexFromSRRole(const QexUnicodeString& name) const {
    return Find(_roleIndices, name, -1);
}

QexUnicodeString QexPLMPrivateTypeServicesForSRBuilder::GetSRCategoryNameFromIndex(int index) const {
    return index < 1 ? QexUnicodeString() : Find(_categoryNames, index, QexUnicodeString());
}

QexUnicodeString QexPLMPrivateTypeServicesForSRBuilder::GetSRRoleNameFromIndex(int index) const {
    return index < 1 ? QexUnicodeString() : Find(_roleNames, index, QexUnicodeString());
}
