/*
 * Represents a PLM type as a reference-counted object, optionally backed by a dictionary class or
 * relation class. The constructors share Initialise, which reports the object to leak tracking and
 * fetches the dictionary manager; those given a dictionary object also hold a reference to it and
 * take their name and alias from it. Equality rests mainly on the dictionary objects, ordering
 * adds the meta type and the name, and hashing uses the name alone. LogicalRemove only marks a
 * type as gone, while the destructor gives back what the constructors acquired.
 */
#include <havrel/QexPLMType.h>

#include <atomic>
#include <string>

#include <havrel/HavrelImpact.h>
#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMMetaObjectBuilder.h>
#include <havrel/QexPLMTypeLoadSettings.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexCheck.h>
#include <qex/QexTrace.h>
#include <qex/QexUloMlkTracker.h>

namespace {

// The class's leak-tracking record: its construction count is atomic, its listeners published by the
// tracker.
QexUloMlkTracker s_tracker;
std::atomic<QexMetaClass*> s_meta{nullptr};
// Sequence of the traced constructions, from 1.
std::atomic<unsigned long> s_tracedConstructions{0};

const QexTrace& CountTrace() {
    static const QexTrace trace("QexPLMTypeCount", "Traces QexPLMItfTrace", "STDERR", 1024);
    return trace;
}

void PrintLine(QexUloMlkPrintf printf, const char* text) {
    printf("%s\n", text);
}

void Describe(const void* object, QexUloMlkDescription& description) {
    const QexPLMType* type = static_cast<const QexPLMType*>(object);
    description.Add("TypeName", type->GetId(0).GetText().str());
}

void RegisterOnce() {
    // Registration happens once, on the first construction; later constructions wait for it, so that
    // every one of them is told to the listener.
    static const bool registered = [] {
        QexUloMlkFunctions functions;
        functions.print = &PrintLine;
        functions.describe = &Describe;
        s_tracker.Register(QexPLMType::MetaObject(), "Havrel", functions, 4);
        return true;
    }();
    (void)registered;
}

// Two different interface pointers can belong to one implementation object, so the implementations
// are compared. Two null pointers do not count as the same.
bool SameImpl(QexBaseUnknown* a, QexBaseUnknown* b) {
    return a && b && a->GetImpl() == b->GetImpl();
}

const char* const kCacheInstance = "CacheInstance";

} // namespace

QexPLMType::QexPLMType(const QexPLMTypeId& id, const QexString* name, QexIPLMProviderDesc* provider)
    : QexPLMBaseObject(name, nullptr, provider) {
    Initialise(nullptr, 1);
    _TypeId = id;
    // The name alone sets the flag here, whereas the constructor taking an alias needs both alias
    // and name to match.
    if (name && name->str() == kCacheInstance)
        _CacheInstance = true;
}

QexPLMType::QexPLMType(const QexString* name, const QexUnicodeString* alias, const QexString* domain,
                       QexIPLMProviderDesc* provider, short visible)
    : QexPLMBaseObject(name, alias, provider) {
    Initialise(domain, visible);
    // The alias triggers the test: if it matches and the name does not, the check fails and the
    // flag stays off. A matching name with another alias leaves the flag off without a failed
    // check.
    if (alias && alias->str() == kCacheInstance) {
        if (name && name->str() == kCacheInstance)
            _CacheInstance = true;
        else
            QEX_CHECK(name && name->str() == kCacheInstance);
    }
}

QexPLMType::QexPLMType(HQMIDicClass* dicClass, const QexString* domain, QexIPLMProviderDesc* provider)
    : QexPLMBaseObject(nullptr, nullptr, provider) {
    Initialise(domain, 1);
    // A null class is accepted and gives a type without name or dictionary object, for which
    // GetNLSTag and GetUuid answer E_FAIL.
    if (dicClass) {
        dicClass->AddRef();
        _DicClass = dicClass;
        TakeClass(dicClass);
    }
}

QexPLMType::QexPLMType(HQMIDicRelationClass* dicRelationClass, const QexString* domain,
                       QexIPLMProviderDesc* provider)
    : QexPLMBaseObject(nullptr, nullptr, provider) {
    Initialise(domain, 1);
    if (dicRelationClass) {
        dicRelationClass->AddRef();
        _DicRelationClass = dicRelationClass;
        TakeClass(dicRelationClass);
    }
}

void QexPLMType::Initialise(const QexString* domain, short visible) {
    _Visible = visible;
    Track();
    // Construction goes on without a manager; the null pointer tells the destructor that there is
    // nothing to release.
    if (FAILED(GetHQMIDicMgr(&_DicMgr)))
        _DicMgr = nullptr;
    if (domain)
        _DomainId = std::make_unique<QexString>(*domain);
}

void QexPLMType::TakeClass(HQMIDicGenericClass* dicClass) {
    QexUnicodeString name;
    if (SUCCEEDED(dicClass->GetName(name)))
        _id = QexUloKeyString(name);
    // GetAlias of the class writes into an existing string, so one has to be created first. If it
    // stays empty, the type's own GetAlias falls back to the name.
    if (!_alias)
        _alias = std::make_unique<QexUnicodeString>();
    dicClass->GetAlias(*_alias);
}

void QexPLMType::Track() {
    // Counting comes before registration, so the first object is counted although it is the one
    // that triggers the registration. The listener is fetched after both.
    const std::uint32_t count = s_tracker.CountConstruction();
    RegisterOnce();
    if (QexUloMlkObjectListener* listener = s_tracker.GetObjectListener())
        listener->onConstruct(this, count);
    if (CountTrace().IsActive()) {
        // fetch_add returns the value before the addition, so the first traced construction is 0 +
        // 1 = 1. Relaxed order is enough because the number protects no other data.
        const unsigned long sequence = s_tracedConstructions.fetch_add(1, std::memory_order_relaxed) + 1;
        CountTrace().Write(("QexPLMType nb: " + std::to_string(sequence)).c_str());
    }
}

QexPLMType::~QexPLMType() {
    // The listener is told first, while the name and the dictionary references are still in place.
    if (QexUloMlkObjectListener* listener = s_tracker.GetObjectListener())
        listener->onDestruct(this);
    if (_DicMgr)
        _DicMgr->Release();
    _DomainId.reset();
    _Removed = true;
    FreeTable();
    if (_DicClass)
        _DicClass->Release();
    if (_DicRelationClass)
        _DicRelationClass->Release();
}

QexMetaClass* QexPLMType::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMType", &QexBaseUnknown::MetaObject,
                                                   "QexNull", sizeof(QexPLMType));
}

const char* QexPLMType::ClassName() {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMType");
}

const GUID& QexPLMType::ClassId() {
    const QexMetaClass* meta = MetaObject();
    return meta ? meta->ClassId() : GUID_NULL;
}

QexMetaClass* QexPLMType::GetMetaObject() const {
    return MetaObject();
}

const char* QexPLMType::IsA() const {
    return ClassName();
}

int QexPLMType::IsAKindOf(const char* name) const {
    const QexMetaClass* meta = MetaObject();
    return meta && meta->IsAKindOf(name) ? 1 : 0;
}

// The listener receives the count before the change: at a count of 2, AddRef reports 2 and then
// raises it to 3.
unsigned long QexPLMType::AddRef() {
    if (QexUloMlkRefListener* listener = s_tracker.GetRefListener())
        listener->onRef(this, GetRefCount());
    return QexPLMBaseObject::AddRef();
}

unsigned long QexPLMType::Release() {
    // The listener has to be called before the base class, because dropping the last reference may
    // destroy this object.
    if (QexUloMlkRefListener* listener = s_tracker.GetRefListener())
        listener->onRef(this, GetRefCount());
    return QexPLMBaseObject::Release();
}

int QexPLMType::IsNull() const {
    return _Removed ? 1 : 0;
}

void QexPLMType::LogicalRemove() {
    // The object and its dictionary references stay usable for whoever still holds it; IsNull is
    // what reveals the removal.
    _Removed = true;
    QexPLMTypeIdResetCachePLMType(_TypeId);
}

HQMIDicGenericClass* QexPLMType::GenericClass() const {
    // The relation class takes precedence, though the constructors set at most one of the two.
    if (_DicRelationClass)
        return _DicRelationClass;
    return _DicClass;
}

bool QexPLMType::CacheInstanceNameHolds() const {
    return QEX_CHECK(_id.GetText().str() == kCacheInstance);
}

HRESULT QexPLMType::GetDomainId(QexUloKeyString& oDomain) const {
    if (!_DomainId)
        return E_FAIL;
    oDomain = QexUloKeyString(*_DomainId);
    return S_OK;
}

HRESULT QexPLMType::GetDomainId(QexString** oDomain) {
    // The target pointer has to be null on entry, so that a string the caller already owns is not
    // overwritten. The new string belongs to the caller.
    if (!oDomain || *oDomain)
        return E_INVALIDARG;
    if (!_DomainId)
        return E_FAIL;
    *oDomain = new QexString(*_DomainId);
    return S_OK;
}

HRESULT QexPLMType::GetUuid(QexBinary& oUuid) {
    // A type built from a relation class has no plain class, so it ends here with E_FAIL.
    if (!_DicClass)
        return E_FAIL;
    return _DicClass->GetUuid(oUuid);
}

HRESULT QexPLMType::CheckEquality(const QexPLMType* other) const {
    if (!other)
        return E_INVALIDARG;
    if (other == this)
        return S_OK;
    // Equal names are only reported, not accepted as proof: two types of the same name but
    // different dictionary classes still go through the tests below.
    if (_id == other->_id)
        HavrelImpact::DetectEqualTypesUsingId();
    // With the tiechain in use, equal interface pointers are required; with it disabled, sharing
    // an implementation is enough. Both forms demand a non-null class, so two types without one do
    // not match by accident.
    if (!QexPLMTypeLoadSettings::DisableTiechain()) {
        if ((_DicClass && _DicClass == other->_DicClass) ||
            (_DicRelationClass && _DicRelationClass == other->_DicRelationClass)) {
            HavrelImpact::DetectEqualTypesUsingClass();
            return S_OK;
        }
    } else if (SameImpl(_DicClass, other->_DicClass) ||
               SameImpl(_DicRelationClass, other->_DicRelationClass)) {
        HavrelImpact::DetectEqualTypesUsingClassImpl();
        return S_OK;
    }
    if (_CacheInstance && other->_id.GetText().str() == kCacheInstance)
        return S_OK;
    return E_FAIL;
}

bool QexPLMType::Equals(const QexPLMType* a, const QexPLMType* b) {
    if (!a || !b)
        return !a && !b;
    return a->Equals(b);
}

int QexPLMType::CompareTo(const QexPLMType* other) const {
    if (!other)
        return 1;
    // Equality is settled first, so types that share a dictionary class compare as 0 whatever
    // their names or meta types.
    if (CheckEquality(other) == S_OK)
        return 0;
    // The meta types fill the types' caches: logically constant.
    const int mine = const_cast<QexPLMType*>(this)->GetMetaType();
    const int theirs = const_cast<QexPLMType*>(other)->GetMetaType();
    // The meta type outranks the name: 3 sorts before 5 even if the names would order the other
    // way.
    if (mine != theirs)
        return mine < theirs ? -1 : 1;
    return _id.GetText().SortCompare(other->_id.GetText());
}

int QexPLMType::Compare(const QexPLMType* a, const QexPLMType* b) {
    // Null sorts first: null against null gives 0, null against a type gives -1, and a type
    // against null gives 1 through CompareTo.
    if (!a)
        return b ? -1 : 0;
    return a->CompareTo(b);
}

unsigned int QexPLMType::Hash() const {
    // Types of the same name share a hash value even where CheckEquality tells them apart, so a
    // hash match has to be confirmed.
    return _id.ComputeHashKey();
}

HRESULT QexPLMType::Hash(const QexPLMType* type, unsigned int& oHash) {
    oHash = 0;
    if (!type)
        return E_INVALIDARG;
    oHash = type->Hash();
    return S_OK;
}

HRESULT QexPLMType::GetAlias(QexUnicodeString** oAlias) {
    if (!oAlias || *oAlias)
        return E_INVALIDARG;
    HRESULT hr = QexPLMBaseObject::GetAlias(oAlias);
    // From here on the caller receives a string even if the base class delivered none, and has to
    // free it.
    if (!*oAlias)
        *oAlias = new QexUnicodeString;
    // Falling back to the name counts as success and overrides a failure of the base class.
    if ((*oAlias)->IsEmpty()) {
        **oAlias = _id.GetText();
        hr = S_OK;
    }
    // While the setting is false the text gets a visible suffix, after the fallback to the name:
    // "Part" becomes "Part(NLSMigr)".
    if (!HavrelToolboxEnv::s().KIP_YKW_IN)
        **oAlias = QexUnicodeString((*oAlias)->str() + "(NLSMigr)");
    return hr;
}

HRESULT QexPLMType::GetNLSTag(QexUnicodeString& oTag) {
    HQMIDicGenericClass* dicClass = GenericClass();
    if (!dicClass)
        return E_FAIL;
    // Reading into a local string leaves oTag untouched unless a real tag was found. A success
    // code other than S_OK, such as S_FALSE, is turned into E_FAIL.
    QexUnicodeString tag;
    const HRESULT hr = dicClass->GetNLSTag(tag);
    // A class without tag ("nothing read") has none: the stored alias then applies.
    if (hr != S_OK || tag.IsEmpty())
        return FAILED(hr) ? hr : E_FAIL;
    oTag = tag;
    return S_OK;
}

HRESULT QexPLMType::GetNLSValue(QexUnicodeString& oValue) {
    HQMIDicGenericClass* dicClass = GenericClass();
    return dicClass ? dicClass->GetNLSValue(oValue) : E_FAIL;
}
