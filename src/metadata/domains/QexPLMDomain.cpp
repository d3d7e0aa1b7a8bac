/*
 * Keeps the types of a domain in a list that counts from 1 and hands them out by name,
 * classification or position. AddType() takes one reference for the list, the lookups add one for
 * the caller, and the destructor gives back those of the list. The list is created by the first
 * AddType(), so a null _types means that no type was ever added. Lookups by name also pass through
 * Refused(), which can withhold a type of the new typing. Construction, destruction and reference
 * changes are reported to the leak tracker's listeners.
 */
#include <havrel/QexPLMDomain.h>

#include <atomic>

#include <havrel/QexPLMMetaObjectBuilder.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeLevel.h>
#include <qex/HQMIDicPackage.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexMetaClass.h>
#include <qex/QexTrace.h>
#include <qex/QexUloMlkTracker.h>
#include <qex/QexZazidirLevel.h>

#include <havrel/HavrelToolboxEnv.h>

namespace {

std::atomic<QexMetaClass*> s_meta{nullptr};
// The class's leak-tracking record; its count (the instance counter) is atomic.
QexUloMlkTracker s_tracker;

void PrintLine(QexUloMlkPrintf printf, const char* text) {
    printf("%s\n", text);
}

const QexTrace& CountChannel() {
    static const QexTrace channel("QexPLMDomainCount", "Traces QexPLMItfTrace", "STDERR", 1024);
    return channel;
}

std::string NameOf(QexPLMType* type) {
    return std::string(type->GetTypeId().GetName());
}

} // namespace

// Called by both constructors. The construction that gets count 1 registers the class with the
// tracker, before listeners are asked for, so later constructions do not register again.
void QexPLMDomain::Track() {
    const std::uint32_t count = s_tracker.CountConstruction();
    if (count == 1) {
        QexUloMlkFunctions functions;
        functions.print = &PrintLine;
        s_tracker.Register(MetaObject(), "Havrel", functions, 4);
    }
    if (QexUloMlkObjectListener* listener = s_tracker.GetObjectListener())
        listener->onConstruct(this, count);
    if (CountChannel().IsActive())
        CountChannel().Printf("QexPLMDomain nb: %u", count);
}

unsigned long QexPLMDomain::AddRef() {
    if (QexUloMlkRefListener* listener = s_tracker.GetRefListener())
        listener->onRef(this, GetRefCount());
    return QexPLMBaseObject::AddRef();
}

unsigned long QexPLMDomain::Release() {
    // The listener is told the count before the change. It has to be called first, because the
    // base Release() may destroy the object and leave nothing to read.
    if (QexUloMlkRefListener* listener = s_tracker.GetRefListener())
        listener->onRef(this, GetRefCount());
    return QexPLMBaseObject::Release();
}

QexPLMDomain::QexPLMDomain(const QexString* iId, const QexUnicodeString* iAlias,
                           QexIPLMProviderDesc* iProvider)
    : QexPLMBaseObject(iId, iAlias, iProvider) {
    Track();
}

// The base is built without identifier or alias, since both come from the package and are filled
// in below. With a null package the domain is still counted but stays unnamed.
QexPLMDomain::QexPLMDomain(HQMIDicPackage* iPackage, QexIPLMProviderDesc* iProvider)
    : QexPLMBaseObject(nullptr, nullptr, iProvider), _package(iPackage) {
    Track();
    if (!_package)
        return;
    _package->AddRef();
    QexUnicodeString name;
    _package->GetName(name);
    _id = QexUloKeyString(name);
    auto alias = std::make_unique<QexUnicodeString>();
    _package->GetPackageAlias(*alias);
    _alias = std::move(alias);
}

QexPLMDomain::~QexPLMDomain() {
    if (QexUloMlkObjectListener* listener = s_tracker.GetObjectListener())
        listener->onDestruct(this);
    // Returns the reference that AddType() took for each entry. Deleting the list alone would not
    // do so, which is why the types are released one by one.
    if (_types)
        for (int i = 1; i <= _types->Size(); ++i)
            if (QexPLMType* type = (*_types)[i])
                type->Release();
    if (_package)
        _package->Release();
}

QexMetaClass* QexPLMDomain::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMDomain", &QexBaseUnknown::MetaObject,
                                                   "QexNull", sizeof(QexPLMDomain));
}

QexMetaClass* QexPLMDomain::GetMetaObject() const {
    return MetaObject();
}

const char* QexPLMDomain::IsA() const {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMDomain");
}

int QexPLMDomain::IsAKindOf(const char* name) const {
    const QexMetaClass* meta = MetaObject();
    return meta && meta->IsAKindOf(name) ? 1 : 0;
}

HRESULT QexPLMDomain::AddType(QexPLMType* iType) {
    if (!iType)
        return E_INVALIDARG;
    if (!_types)
        _types = std::make_unique<QexListPtrQexPLMType>();
    if (QexEktXmlTraces::IsActive() && HavrelToolboxEnv::s().PLM_TRACE_ALL_TYPE_NAME_DOMAIN_NAME_ON_ADDTYPE) {
        const std::string text =
            "QexPLMDomain::AddType() - type: " + NameOf(iType) + " has been added on: " + _id.GetText().str();
        QexEktXmlTraces::Write("Dico", "Info", "ADP", text.c_str());
    }
    // Duplicates are not looked for: a type added twice fills two places and holds two references.
    // Lookups by name then return the first.
    iType->AddRef();
    _types->Append(iType);
    return S_OK;
}

HRESULT QexPLMDomain::GetType(const QexString* iName, QexPLMType** oType, unsigned char checkNewTyping) {
    // *oType must be null on entry, so that a reference the caller still holds is not overwritten.
    // S_FALSE counts as success for FAILED(), so callers must test the pointer or compare with
    // S_OK.
    if (!oType || *oType || !iName)
        return E_INVALIDARG;
    if (!_types)
        return S_FALSE;
    for (int i = 1; i <= _types->Size(); ++i) {
        QexPLMType* type = (*_types)[i];
        if (!type || !type->IsIDEqualTo(*iName))
            continue;
        if (Refused(type, *iName, checkNewTyping))
            return S_FALSE;
        type->AddRef();
        *oType = type;
        return S_OK;
    }
    return S_FALSE;
}

HRESULT QexPLMDomain::GetType(const QexString& iName, QexPLMType*& oType, unsigned char checkNewTyping) {
    return GetType(&iName, &oType, checkNewTyping);
}

// Refuses only when three things hold: checkNewTyping is exactly 1, the type is purely v2, and the
// new-typing level is 0. A value such as 2 therefore switches the check off.
bool QexPLMDomain::Refused(QexPLMType* type, const QexString& name, unsigned char checkNewTyping) const {
    if (checkNewTyping != 1 || QexPLMTypeLevel::IsPureV2Type(type) != S_OK ||
        QexZazidirLevel::NewTyping() != 0)
        return false;
    if (QexEktXmlTraces::IsActive()) {
        const std::string text =
            "**** NEW TYPING ERROR **** QexPLMDomain::GetType : Cannot use v2 type in v1 "
            "environnement without activating NewTyping: " +
            name.str();
        QexEktXmlTraces::Write("Dico", "Error", "ADP", text.c_str());
    }
    return true;
}

HRESULT QexPLMDomain::GetType(const QexString& iName, QexPLMTypeId_Classification iClassification,
                              QexPLMType*& oType, unsigned char checkNewTyping) {
    if (oType || iName.str().empty())
        return E_INVALIDARG;
    if (!_types)
        return S_FALSE;
    for (int i = 1; i <= _types->Size(); ++i) {
        QexPLMType* type = (*_types)[i];
        if (!type || !type->IsIDEqualTo(iName))
            continue;
        // The refusal is tested before the classification. A refused type ends the search even if
        // its classification would not have matched, whereas a mere mismatch lets the loop go on
        // to the next type of that name.
        if (Refused(type, iName, checkNewTyping))
            return S_FALSE;
        if (iClassification == QexPLMTypeId_ClassifNone || iClassification == QexPLMTypeId_ClassifAny ||
            iClassification == type->GetClassification()) {
            type->AddRef();
            oType = type;
            return S_OK;
        }
    }
    return S_FALSE;
}

HRESULT QexPLMDomain::GetType(int iPosition, QexPLMType** oType) {
    if (!oType || *oType)
        return E_INVALIDARG;
    // With three types, positions 1 to 3 are valid, and 0 and 4 give S_FALSE. The new-typing check
    // is not made here.
    if (!_types || iPosition < 1 || iPosition > _types->Size())
        return S_FALSE;
    QexPLMType* type = (*_types)[iPosition];
    if (!type)
        return S_FALSE;
    type->AddRef();
    *oType = type;
    return S_OK;
}

HRESULT QexPLMDomain::ListTypes(QexUloList<QexPLMType>& oTypes, unsigned char visibleOnly) {
    if (!_types)
        return S_OK;
    for (int i = 1; i <= _types->Size(); ++i) {
        QexPLMType* type = (*_types)[i];
        if (visibleOnly && (!type || type->IsVisible() != S_OK))
            continue;
        oTypes.Append(type);
    }
    return S_OK;
}

HRESULT QexPLMDomain::ListTypes(QexListPtrQexPLMType** oTypes, unsigned char visibleOnly) {
    if (!oTypes || *oTypes)
        return E_INVALIDARG;
    if (!_types)
        return S_OK;
    // Each listed type carries a reference that the caller must release, besides deleting the
    // list. If types exist but none is visible, the caller gets an empty list; a null result means
    // that none was ever added.
    auto list = std::make_unique<QexListPtrQexPLMType>();
    for (int i = 1; i <= _types->Size(); ++i) {
        QexPLMType* type = (*_types)[i];
        if (!type || (visibleOnly && type->IsVisible() != S_OK))
            continue;
        type->AddRef();
        list->Append(type);
    }
    *oTypes = list.release();
    return S_OK;
}
