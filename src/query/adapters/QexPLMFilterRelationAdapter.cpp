/*
 * Gives relation filters default operations and works out three navigation questions from them.
 * Each question builds a Navigation from the filter itself, which calls the virtual getters, so
 * the overrides of a derived filter supply the types, qualities and direction. The question then
 * judges this snapshot without calling the filter again. With the defaults here GetDirection
 * fails, the snapshot stays invalid and the answer is 0.
 */
#include <havrel/QexPLMFilterRelationAdapter.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include <havrel/QexIPLMFilterRelationQuality.h>
#include <havrel/QexPLMType.h>
#include <qex/QexPLMTypeDescriptor.h>
#include <qex/QexUloList.h>

HRESULT QexPLMFilterRelationAdapter::QueryInterface(const GUID& iid, void** out) {
    if (out && iid == IID_QexIPLMFilterRelation) {
        // Counted for the caller, who owns the returned pointer's reference.
        AddRef();
        *out = static_cast<QexIPLMFilterRelation*>(this);
        return S_OK;
    }
    return QexIPLMFilterRelation::QueryInterface(iid, out);
}

HRESULT QexPLMFilterRelationAdapter::GetSourceType(QexPLMType**) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::GetTargetType(QexPLMType**) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::GetDirection(RelDirection*) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::AddFilterRelationQuality(const QexPLMPathTypeH&) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::AddFilterRelationQuality(QexString*, QexString*) {
    return E_NOTIMPL;
}
HRESULT
QexPLMFilterRelationAdapter::AddFilterStrongRelationQuality(QexPLMStrongRelationshipId::eStrongRelId) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::ListFilterRelationQuality(QexUloArray<QexPLMPathTypeH>&) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::ListFilterRelationQuality(QexUloList<QexIPLMFilterRelationQuality>&) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::ListFilterRelationQuality(QexUloList<QexIPLMFilterRelationQuality>*) {
    return E_NOTIMPL;
}
void QexPLMFilterRelationAdapter::AddSpecialTagForFastener() {}
void QexPLMFilterRelationAdapter::GetSpecialTagForFastener(unsigned char&) {}

namespace {

// What the navigation questions read of a relation filter.
struct Navigation {
    QexPLMTypeDescriptor source;
    QexPLMTypeDescriptor target;
    int qualities = 0;
    std::string name;   // of the single quality
    bool valid = false; // false: the answer is 0
    RelDirection direction = REL_RELTOBO;

    // The types are read first, then the qualities, and the direction last; valid turns true only
    // if the constructor reaches its final line and that call succeeds.
    explicit Navigation(QexIPLMFilterRelation& filter)
        : source(Descriptor(filter, &QexIPLMFilterRelation::GetSourceType)),
          target(Descriptor(filter, &QexIPLMFilterRelation::GetTargetType)) {
        QexUloList<QexIPLMFilterRelationQuality> list;
        // The result is not tested: a filter that answers E_NOTIMPL and leaves the list empty
        // counts as having no quality, and the direction alone then decides.
        filter.ListFilterRelationQuality(list);
        qualities = list.Size();
        if (qualities == 1) {
            // Index 1 is the first element here, the list having exactly one.
            QexIPLMFilterRelationQuality* quality = list[1];
            // Leaving now keeps valid false, so a null quality makes the question answer 0.
            if (!quality)
                return;
            // GetName hands over a string this code must delete once its text is copied. It stays
            // null if nothing is given, which leaves the name empty and makes the delete harmless.
            QexString* text = nullptr;
            quality->GetName(&text);
            if (text)
                name = text->str();
            delete text;
        }
        valid = SUCCEEDED(filter.GetDirection(&direction));
    }

    // The getter is passed as a member pointer and still dispatched virtually, so one body serves
    // both the source and the target type.
    static QexPLMTypeDescriptor Descriptor(QexIPLMFilterRelation& filter,
                                           HRESULT (QexIPLMFilterRelation::*getter)(QexPLMType**)) {
        QexPLMType* type = nullptr;
        (filter.*getter)(&type);
        // The descriptor is built while the getter's reference is still held; releasing first
        // could leave the handle with a dead type.
        QexPLMTypeDescriptor descriptor{QexPLMTypeH(type)};
        if (type)
            type->Release();
        return descriptor;
    }
};

bool KindOf(const QexPLMTypeDescriptor& type, std::string_view name) {
    // Only S_OK means yes; another success code such as S_FALSE counts as no.
    return type.IsKindOf(name) == S_OK;
}

// The comparison is exact and case-sensitive, so every accepted spelling has to be listed by the
// caller.
bool Named(const std::string& name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (name == n)
            return true;
    return false;
}

} // namespace

unsigned char QexPLMFilterRelationAdapter::IsNavFromBoToRelUsingFrom() {
    const Navigation nav(*this);
    if (KindOf(nav.source, "BusinessType") || KindOf(nav.target, "RelationType") || !nav.valid)
        return 0;
    // Without qualities the direction itself must name the link.
    if (nav.qualities == 0)
        return nav.direction == REL_ISOWNEDBY || nav.direction == REL_ISFROM ? 1 : 0;
    // With one quality the direction must be the general REL_BOTOREL and the name tells the link:
    // "ISOWNEDBY" with REL_BOTOREL gives 1, but with REL_ISOWNEDBY gives 0. Two or more qualities
    // give 0.
    return nav.qualities == 1 && nav.direction == REL_BOTOREL &&
                   Named(nav.name, {QexPLMStrongRelationshipId::sIsOwnedBy, "ISOWNEDBY",
                                    QexPLMStrongRelationshipId::sfrom})
               ? 1
               : 0;
}

unsigned char QexPLMFilterRelationAdapter::IsNavFromRelToBoUsingTo() {
    const Navigation nav(*this);
    if (KindOf(nav.source, "RelationType") || KindOf(nav.target, "BusinessType") || !nav.valid)
        return 0;
    if (nav.qualities == 0)
        return nav.direction == REL_ISINSTANCEOF || nav.direction == REL_ISTO ? 1 : 0;
    // Mirrors the from question for the opposite way: REL_RELTOBO goes with an instance-of or to
    // name, and several qualities again give 0.
    return nav.qualities == 1 && nav.direction == REL_RELTOBO &&
                   Named(nav.name, {QexPLMStrongRelationshipId::sIsInstanceOf, "ISINSTANCEOF",
                                    QexPLMStrongRelationshipId::sto})
               ? 1
               : 0;
}

unsigned char QexPLMFilterRelationAdapter::IsNavFromBoToComplexTypeUsingVOwner() {
    const Navigation nav(*this);
    if (KindOf(nav.source, "BusinessType") ||
        (KindOf(nav.target, "PLMPort") && KindOf(nav.target, "PLMConnection")) || !nav.valid)
        return 0;
    if (nav.qualities == 0)
        return nav.direction == REL_ISOWNEDBY ? 1 : 0;
    // Narrower than the from question: neither REL_ISFROM nor the from name is accepted.
    return nav.qualities == 1 && nav.direction == REL_BOTOREL &&
                   Named(nav.name, {QexPLMStrongRelationshipId::sIsOwnedBy})
               ? 1
               : 0;
}
