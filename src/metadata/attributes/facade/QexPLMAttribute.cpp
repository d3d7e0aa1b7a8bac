/*
 * Implements a reference-counted facade over a shared attribute record: the record holds the data,
 * the facade adds a mask and guards the calls. Most questions first test that the record exists
 * and is valid, then go to the record, while IsMandatory and IsWriteEnable combine the facade's
 * mask with the record's mask words. Authorized values and their display texts are read from the
 * record on request, and PairTexts matches the two lists by position. Facades are made and dropped
 * often, so operator new, operator delete and Release work together to recycle their memory
 * through a small per-thread list.
 */
#include <havrel/QexPLMAttribute.h>

#include <atomic>
#include <map>
#include <new>
#include <string>
#include <utility>

#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexCheck.h>
#include <qex/QexEnv.h>
#include <qex/QexOxDevActivation.h>
#include <qex/QexSysLog.h>
#include <qex/QexTrace.h>

#include <havrel/QexPLMMetaObjectBuilder.h>
#include <havrel/QexPLMType.h>

namespace {

std::atomic<QexMetaClass*> s_meta{nullptr};

// Read once, at load.
const bool s_removeAccessMode = QexGetEnv("PLMRemoveAccessMode") != nullptr;
// Both switches test for null and not for the text, so a variable set to "0" turns the switch on
// as well.
const bool s_removeVisibility = QexGetEnv("PLMRemoveVisibilityAttr") != nullptr;

// A function-local static is built on first use, so constructors that run during the static
// initialisation of another source can trace too.
const QexTrace& CountChannel() {
    static const QexTrace theChannel("QexPLMAttributeCount", "Traces QexPLMItfTrace", "STDERR", 1024);
    return theChannel;
}

// Constructions counted from 1 over the process, from any thread.
std::atomic<long> s_constructions{0};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kKeepBlocks = false; // the sanitizers watch every block
#else
constexpr bool kKeepBlocks = true;
#endif

// Freed facade blocks of one thread, handed out again before the heap is asked. Plain data in the static
// thread block, so that the hot path reaches it without a call; the blocks go back to the heap when the
// thread ends (FacadeBlocksRelease, made on the first block kept).
struct FacadeBlock {
    // The link is written into the freed memory itself, so the list needs no storage of its own.
    FacadeBlock* next;
};
// Without constructor or destructor this block starts zeroed and stays readable while other
// thread-local objects are being destroyed, which KeepBlock relies on for late frees.
struct FacadeBlocks {
    FacadeBlock* head;
    int count;
    bool releaseMade;
};
// With 64 blocks on the list the next one freed goes to the heap. The same number also marks the
// list as closed once the thread's release has run.
constexpr int kKeptBlocks = 64;
// The initial-exec model takes its room from the limited static thread storage when the library is
// loaded at run time, so keep this struct small.
__attribute__((tls_model("initial-exec"))) thread_local FacadeBlocks theBlocks;

struct FacadeBlocksRelease {
    bool made = false;
    ~FacadeBlocksRelease() {
        // The next pointer is read as an argument of the exchange, before operator delete gets the
        // block that contains it.
        while (theBlocks.head)
            ::operator delete(std::exchange(theBlocks.head, theBlocks.head->next));
        // The head is null by now, so TakeBlock returns before its decrement and the count cannot
        // fall below the limit again.
        theBlocks.count = kKeptBlocks; // blocks freed later, while the thread ends, go to the heap
    }
};
// Its destructor is registered when a thread first touches it. A thread that keeps no facade block
// never pays for that.
thread_local FacadeBlocksRelease theBlocksRelease;

// Pops the block freed last, or returns null for an empty list. Head and count move together, so
// the count is the list length until the thread's release closes the list.
void* TakeBlock() {
    FacadeBlock* block = theBlocks.head;
    if (!block)
        return nullptr;
    theBlocks.head = block->next;
    --theBlocks.count;
    return block;
}

// True means the list now owns the block; false leaves it with the caller, who must free it.
bool KeepBlock(void* block) {
    if (theBlocks.count >= kKeptBlocks)
        return false;
    // The flag sits in the plain block so that later calls need not touch the release object,
    // whose access may go through an initialisation check. Without this step the kept blocks would
    // leak when the thread ends.
    if (!theBlocks.releaseMade) {
        theBlocks.releaseMade = true;
        theBlocksRelease.made = true; // the first use makes the release object of this thread
    }
    // The old head is read before it is overwritten: with A at the head, freeing B gives B, then
    // A. The facade in the block must already be destroyed, as its bytes are reused here.
    theBlocks.head = new (block) FacadeBlock{theBlocks.head};
    ++theBlocks.count;
    return true;
}

} // namespace

// Shares a record that exists already. A mask of 0 is stored as 64, while a mask of 4 stays 4, so
// facades made here do not carry mask 0.
QexPLMAttribute::QexPLMAttribute(QexPLMAttributeInternal* iRecord, short iMask)
    : QexPLMBaseObject(nullptr, nullptr, nullptr), _mask(iMask == 0 ? short(64) : iMask), _record(iRecord) {
    if (_record) {
        // Balanced by the Release in the destructor.
        _record->AddRef();
        QexIPLMProviderDesc* provider = nullptr;
        // The qualified name bypasses virtual dispatch and runs the base class version on the
        // record.
        if (SUCCEEDED(_record->QexPLMBaseObject::GetProviderDesc(&provider)))
            _providerDesc = provider; // the reference it gave
    }
    CountConstruction();
}

// Makes a record of its own instead of sharing one, and so calls no AddRef: the destructor gives
// up the one reference held from creation.
QexPLMAttribute::QexPLMAttribute(const QexString* iId, const QexUnicodeString* iAlias,
                                 QexIPLMProviderDesc* iProvider, const QexListValQexUnicodeString* iOperators,
                                 const VARIANT* iAuthorizedValues, const QexString* iAuthorizedValueTexts,
                                 int iAuthorizedValueCount, const VARIANT* iHelpValues,
                                 const QexString* iHelpValueNames, int iHelpValueCount,
                                 const VARIANT* iDefaultValue, const QexUnicodeString* iMagnitude,
                                 int iMandatory, int iWriteEnable, int iVisible, int iPLMImpacting,
                                 int iMultiValuated, AttrTypes iType, short iMaskBits)
    : QexPLMBaseObject(iId, iAlias, iProvider),
      _record(new QexPLMAttributeInternal(
          iId, iAlias, iProvider, iOperators, iAuthorizedValues, nullptr, iAuthorizedValueTexts,
          iAuthorizedValueCount, iHelpValues, iHelpValueNames, iHelpValueCount, iDefaultValue, iMagnitude,
          iMandatory, iWriteEnable, iVisible, iPLMImpacting, iMultiValuated, iType, iMaskBits)) {
    CountConstruction();
}

QexPLMAttribute::QexPLMAttribute(HQMIDicUsingAttributeMask* iUsingAttributeMask,
                                 QexIPLMProviderDesc* iProvider,
                                 const QexUloArray<QexUnicodeString>& iOperators)
    : QexPLMBaseObject(nullptr, nullptr, iProvider),
      _record(new QexPLMAttributeInternal(iUsingAttributeMask, iProvider, iOperators)) {
    CountConstruction();
}

QexPLMAttribute::QexPLMAttribute(HQMIDicUsingAttributeMask* iUsingAttributeMask,
                                 QexIPLMProviderDesc* iProvider, const QexListValQexUnicodeString* iOperators)
    : QexPLMBaseObject(nullptr, nullptr, iProvider),
      _record(new QexPLMAttributeInternal(iUsingAttributeMask, iProvider, iOperators)) {
    CountConstruction();
}

// The field is cleared before the record is released, so nothing that runs during the release can
// reach the record through this facade.
QexPLMAttribute::~QexPLMAttribute() {
    _mask = 0;
    if (QexPLMAttributeInternal* record = std::exchange(_record, nullptr))
        record->Release();
}

void QexPLMAttribute::CountConstruction() {
    // Counted while the channel listens: the shared counter stays off the hot path otherwise.
    if (!CountChannel().IsActive())
        return;
    // fetch_add returns the value before the addition, so the first traced construction writes 1,
    // and two threads at once still get different numbers.
    const long count = s_constructions.fetch_add(1) + 1;
    CountChannel().Write(("QexPLMAttribute nb: " + std::to_string(count)).c_str());
}

// Blocks on the list have exactly the size of this class, so a larger derived class must go to the
// heap. A recycled block holds old bytes until the constructor runs.
void* QexPLMAttribute::operator new(std::size_t iSize) {
    if (kKeepBlocks && iSize == sizeof(QexPLMAttribute))
        if (void* block = TakeBlock())
            return block;
    return ::operator new(iSize);
}

// The virtual destructor supplies the size of the real object. The block joins the list of the
// thread that frees it, which need not be the one that allocated it.
void QexPLMAttribute::operator delete(void* iBlock, std::size_t iSize) {
    if (!iBlock)
        return;
    if (kKeepBlocks && iSize == sizeof(QexPLMAttribute) && KeepBlock(iBlock))
        return;
    ::operator delete(iBlock);
}

unsigned long QexPLMAttribute::Release() {
#if !defined(__SANITIZE_THREAD__)
    // The holder of the only reference is the only one that can reach the facade (an AddRef needs a
    // reference): nobody can raise the count meanwhile. The fence orders what other holders did before
    // their own Release.
    if (GetRefCount() == 1) {
        std::atomic_thread_fence(std::memory_order_acquire);
        // The stored count is not lowered on this path. The delete runs the destructor and then
        // this class's operator delete, so the block can be reused by the calling thread.
        delete this;
        return 0;
    }
#endif
    // Two holders releasing at once may both read 2 above; both then come here, and the shared
    // decrement settles which of them is last.
    return QexPLMBaseObject::Release();
}

QexMetaClass* QexPLMAttribute::MetaObject() {
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMAttribute", &QexBaseUnknown::MetaObject,
                                                   "QexNull", sizeof(QexPLMAttribute));
}

const char* QexPLMAttribute::ClassName() {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMAttribute");
}

// Returns a reference, so the fallback has to be an object with static lifetime such as GUID_NULL.
const GUID& QexPLMAttribute::ClassId() {
    const QexMetaClass* meta = MetaObject();
    return meta ? meta->ClassId() : GUID_NULL;
}

QexMetaClass* QexPLMAttribute::GetMetaObject() const {
    return MetaObject();
}

const char* QexPLMAttribute::IsA() const {
    return ClassName();
}

int QexPLMAttribute::IsAKindOf(const char* iName) const {
    const QexMetaClass* meta = MetaObject();
    return meta && meta->IsAKindOf(iName) ? 1 : 0;
}

// A missing record gives a quiet false, an invalid one also fails a check. Methods that owe the
// caller a separate code for a missing record test _record before calling this.
bool QexPLMAttribute::Usable() const {
    if (!_record)
        return false;
    const bool valid = _record->IsValid();
    return QEX_CHECK(valid);
}

// Forwards to the record: E_FAIL without one, E_UNEXPECTED (after a failed check) when it is invalid.
#define QEX_FORWARD(call)                                                                                    \
    do {                                                                                                     \
        if (!_record)                                                                                        \
            return E_FAIL;                                                                                   \
        if (!Usable())                                                                                       \
            return E_UNEXPECTED;                                                                             \
        return _record->call;                                                                                \
    } while (0)

// The macro returns on all its paths, so the forwarders below need no return statement. On its two
// error paths the out-parameters are left as the caller set them.
HRESULT QexPLMAttribute::GetAlias(QexUnicodeString** oAlias) {
    QEX_FORWARD(GetAlias(oAlias));
}
HRESULT QexPLMAttribute::GetNLSTag(QexUnicodeString& oTag) {
    QEX_FORWARD(GetNLSTag(oTag));
}
HRESULT QexPLMAttribute::GetProviderDesc(QexIPLMProviderDesc** oProvider) {
    QEX_FORWARD(GetProviderDesc(oProvider));
}
HRESULT QexPLMAttribute::CheckPropertyValue(const char* iName, const char* iValue) {
    QEX_FORWARD(CheckPropertyValue(iName, iValue));
}
HRESULT QexPLMAttribute::GetNLSValue(QexUnicodeString& oValue) {
    QEX_FORWARD(GetNLSValue(oValue));
}
HRESULT QexPLMAttribute::GetRUQExposition(QexPLMAttrRUQExposition& oExposition) {
    QEX_FORWARD(GetRUQExposition(oExposition));
}
HRESULT QexPLMAttribute::GetClientEditability(QexPLMAttrClientEditability& oEditability) {
    QEX_FORWARD(GetClientEditability(oEditability));
}
HRESULT QexPLMAttribute::GetExposition(QexPLMAttrExposition& oExposition) {
    QEX_FORWARD(GetExposition(oExposition));
}
HRESULT QexPLMAttribute::GetVisibility(QexPLMAttrVisibility& oVisibility) {
    QEX_FORWARD(GetVisibility(oVisibility));
}
HRESULT QexPLMAttribute::GetExchangeTag(QexPLMAttrExchangeTag& oTag) {
    QEX_FORWARD(GetExchangeTag(oTag));
}
HRESULT QexPLMAttribute::GetMaxLength(int* oLength) {
    QEX_FORWARD(GetMaxLength(oLength));
}
HRESULT QexPLMAttribute::GetMagnitude(QexUnicodeString** oMagnitude) {
    QEX_FORWARD(GetMagnitude(oMagnitude));
}
HRESULT QexPLMAttribute::GetOperators(QexListValQexUnicodeString** oOperators) {
    QEX_FORWARD(GetOperators(oOperators));
}
HRESULT QexPLMAttribute::GetDefaultValue(QexUloAny& oValue, unsigned char iFlag) {
    QEX_FORWARD(GetDefaultValue(oValue, iFlag));
}
HRESULT QexPLMAttribute::GetDefaultValue(VARIANT** oValue, unsigned char iFlag) {
    QEX_FORWARD(GetDefaultValue(oValue, iFlag));
}
HRESULT QexPLMAttribute::GetDefaultValueDisregardingMasks(QexUloAny& oValue, unsigned char iFlag) {
    QEX_FORWARD(GetDefaultValueDisregardingMasks(oValue, iFlag));
}
HRESULT QexPLMAttribute::GetHelpValues(VARIANT** oValues, int* oCount, QexString** oNames) {
    QEX_FORWARD(GetHelpValues(oValues, oCount, oNames));
}
HRESULT QexPLMAttribute::GetEnumIndexFromValue(const QexUloKeyString& iName, int& oValue) {
    QEX_FORWARD(GetEnumIndexFromValue(iName, oValue));
}
HRESULT QexPLMAttribute::GetEnumNLSValue(const QexString& iName, QexUnicodeString& oText) {
    QEX_FORWARD(GetEnumNLSValue(iName, oText));
}
HRESULT QexPLMAttribute::GetAttributeType(AttrTypes& oType) {
    QEX_FORWARD(GetAttributeType(oType));
}
HRESULT QexPLMAttribute::GetAttributeType(AttrTypes* oType) {
    QEX_FORWARD(GetAttributeType(oType));
}
HRESULT QexPLMAttribute::IsMultiValuated() {
    QEX_FORWARD(IsMultiValuated());
}
HRESULT QexPLMAttribute::IsPLMImpacting() {
    QEX_FORWARD(IsPLMImpacting());
}
HRESULT QexPLMAttribute::IsResetOnCloning() {
    QEX_FORWARD(IsResetOnCloning());
}
HRESULT QexPLMAttribute::IsResetOnNewVersion() {
    QEX_FORWARD(IsResetOnNewVersion());
}

#undef QEX_FORWARD

// An empty string stands for a missing or invalid record too; the HRESULT overload tells these
// cases apart.
QexUnicodeString QexPLMAttribute::GetMagnitude() {
    if (!_record || !Usable())
        return {};
    return _record->GetMagnitude();
}

bool QexPLMAttribute::HasMagnitude() {
    return _record && Usable() && _record->HasMagnitude();
}

QexPLMType* QexPLMAttribute::GetOwnedBy() {
    if (!_record || !Usable())
        return nullptr;
    return _record->GetOwnedBy();
}

// Unlike the neighbouring questions, this one fails a check for a missing record as well as for an
// invalid one.
bool QexPLMAttribute::IsUsableInWhereClause() {
    if (!QEX_CHECK(_record) || !Usable())
        return false;
    return _record->IsUsableInWhereClause();
}

// Asks IsValid directly and not through Usable, so an invalid record gives the Invalid() key
// without a failed check.
const QexUloKeyString& QexPLMAttribute::GetId() const {
    if (!_record || !_record->IsValid())
        return QexUloKeyString::Invalid();
    return _record->IdKey();
}

// The unnamed int only selects this overload, which returns by value. Validity is not tested: an
// invalid record still gives its key, and a missing one gives a default-constructed key.
QexUloKeyString QexPLMAttribute::GetId(int) const {
    return _record ? _record->IdKey() : QexUloKeyString();
}

// Uses the overload that skips the validity test, so a facade over an invalid record can still
// match by identifier.
bool QexPLMAttribute::CompareId(const QexUloKeyString& iId) const {
    return GetId(0) == iId;
}

bool QexPLMAttribute::IsIDEqualTo(const QexString& iId) const {
    return _record && _record->IsIDEqualTo(iId);
}

HRESULT QexPLMAttribute::GetId(QexString& oId) const {
    if (!_record)
        return E_FAIL;
    return _record->GetId(oId);
}

HRESULT QexPLMAttribute::GetId(QexString** oId) const {
    if (!_record)
        return E_FAIL;
    return _record->GetId(oId);
}

// The reverse of Usable: here the missing record fails a check, and an invalid one is simply
// reported as false.
bool QexPLMAttribute::IsValid() const {
    if (!QEX_CHECK(_record))
        return false;
    return _record->IsValid();
}

// AttrTypes_None covers a missing record, an invalid one and a failed query. It is returned
// explicitly because a failed query may have written to the local.
AttrTypes QexPLMAttribute::GetAttributeType() {
    AttrTypes type = AttrTypes_None;
    if (!_record || !Usable() || FAILED(_record->GetAttributeType(type)))
        return AttrTypes_None;
    return type;
}

// S_FALSE counts as success for SUCCEEDED, so callers must compare with S_OK, as the two methods
// below do.
HRESULT QexPLMAttribute::IsEnumeration() {
    if (!_record)
        return S_FALSE;
    if (!Usable())
        return E_UNEXPECTED;
    return _record->IsEnumeration();
}

// Folds the different refusals into one code: a plain non-enumeration (S_FALSE) and an invalid
// record (E_UNEXPECTED) both come back as E_FAIL.
HRESULT QexPLMAttribute::GetEnumerationFromIndex(int iValue, QexUloKeyString& oName) {
    if (!_record || IsEnumeration() != S_OK)
        return E_FAIL;
    return _record->GetEnumerationFromIndex(iValue, oName);
}

HRESULT QexPLMAttribute::GetEnumerationInfo(QexRawCollint& oValues, QexListValQexString& oNames) {
    if (!_record || IsEnumeration() != S_OK)
        return E_FAIL;
    return _record->GetEnumerationInfo(oValues, oNames);
}

HRESULT QexPLMAttribute::IsMandatory() {
    if (!_record)
        return S_FALSE;
    if (!Usable())
        return E_UNEXPECTED;
    // One shared bit is enough: mask 4 against a record word of 6 gives 4, so S_OK; mask 64
    // against 6 gives 0, so S_FALSE. A facade with mask 0 gets S_FALSE here.
    return (_mask & _record->MandatoryMask()) ? S_OK : S_FALSE;
}

HRESULT QexPLMAttribute::IsWriteEnable() {
    // With the switch on, masks 0 and 64 are reported before the record is looked at, while a mask
    // such as 4 passes through.
    if (s_removeAccessMode && (_mask == 0 || (_mask & 64))) {
        QexSysLogAbend("QexPLMAttribute::IsWriteEnable : Cannot be used on default mask");
        // A string literal is a non-null pointer, so its negation is false: the check fails and
        // carries the text along.
        QEX_FATAL_CHECK(!"QexPLMAttribute::IsWriteEnable on the default mask");
    }
    if (!_record)
        return S_FALSE;
    if (!Usable())
        return E_UNEXPECTED;
    return (_mask & _record->WriteEnableMask()) ? S_OK : S_FALSE;
}

HRESULT QexPLMAttribute::IsVisible() {
    if (s_removeVisibility) {
        QexSysLogAbend("QexPLMAttribute::IsVisible : Deprecated do not use anymore");
        QEX_FATAL_CHECK(!"QexPLMAttribute::IsVisible is deprecated");
    }
    // The mask plays no part in visibility, and a missing record is an error here, where
    // IsMandatory and IsWriteEnable answer S_FALSE.
    if (!_record)
        return E_FAIL;
    if (!Usable())
        return E_UNEXPECTED;
    return _record->IsVisible();
}

// Works on the mask passed in, not on the facade's own. On failure oOrder keeps its value.
HRESULT QexPLMAttribute::GetOrder(short iMask, int& oOrder) {
    if (!_record)
        return E_FAIL;
    // Going through unsigned short avoids sign extension: -32768 becomes 32768, a single bit,
    // instead of a value with all the upper bits set.
    const unsigned bits = static_cast<unsigned short>(iMask);
    // Subtracting 1 and masking clears the lowest set bit, so only a single-bit mask leaves 0: 8 &
    // 7 is 0 and passes, 12 & 11 is 8 and is refused.
    if (bits == 0 || (bits & (bits - 1)) != 0)
        return E_FAIL;
    int bit = 0;
    // Ends because exactly one bit is set; mask 8 gives slot 3.
    while (!(bits & (1u << bit)))
        ++bit;
    // The slot is checked against the table size before OrderAt is called with it.
    if (bit >= QexPLMAttributeInternal::kOrderSlots || !_record->HasOrders())
        return E_FAIL;
    const int order = _record->OrderAt(bit);
    // Orders count from 1; a smaller number means that no order is set for this mask.
    if (order < 1)
        return E_FAIL;
    oOrder = order;
    return S_OK;
}

HRESULT QexPLMAttribute::GetAttributeInternal(QexPLMAttributeInternal** oRecord) {
    // The caller's pointer must be null on entry, so that a reference it already holds is not
    // overwritten and lost.
    if (!oRecord || *oRecord)
        return E_INVALIDARG;
    if (!_record)
        return E_FAIL;
    // This reference belongs to the caller, who has to release it.
    _record->AddRef();
    *oRecord = _record;
    return S_OK;
}

QexPLMAttrProtection QexPLMAttribute::GetProtection() {
    return _record ? _record->GetProtection() : QexPLMAttrProtection{};
}

// A missing record answers true here, whereas the yes-or-no questions below answer false.
bool QexPLMAttribute::HasDefaultDefault() {
    return _record ? _record->HasDefaultDefault() : true;
}

bool QexPLMAttribute::IsKeepFormat() {
    return _record && _record->IsKeepFormat();
}

bool QexPLMAttribute::IsRange() {
    return _record && _record->IsRange();
}

QexPLMAttribute::QexPLMSetValueOneTimeProperty QexPLMAttribute::GetSetValueOneTimeProperty() {
    if (!_record)
        return static_cast<QexPLMSetValueOneTimeProperty>(1);
    const int value = _record->GetSetValueOneTimeProperty();
    // Values 1 to 3 pass unchanged; others, such as 0 or 4, are reported and replaced by 1. The
    // enum has int as its fixed underlying type, so casting a number without a named enumerator is
    // well defined.
    if (value >= 1 && value <= 3)
        return static_cast<QexPLMSetValueOneTimeProperty>(value);
    QexAssertionFailed("***ERROR*** unknown value of enum returned by GetSetOnlyOnceStatus", __FILE__,
                       __LINE__);
    return static_cast<QexPLMSetValueOneTimeProperty>(1);
}

// The type id is not supplied: a usable record leads to E_NOTIMPL, and the parameter is never
// written.
HRESULT QexPLMAttribute::GetTypeId(QexString**) {
    if (!_record)
        return E_FAIL;
    if (!Usable())
        return E_UNEXPECTED;
    return E_NOTIMPL;
}

HRESULT QexPLMAttribute::GetUnit(QexUnicodeString**) {
    return E_FAIL;
}

// Climbs from iType through its super types until one is backed by the dictionary object that owns
// the attribute. oType must be null on entry and is set only on success.
HRESULT QexPLMAttribute::GetPLMTypeOfDefinition(QexPLMType* iType, QexPLMType*& oType) {
    if (!iType || oType)
        return E_INVALIDARG;
    if (!_record || !_record->GetElement())
        return E_FAIL;
    if (!Usable())
        return E_UNEXPECTED;
    HQMIDicElement_var owner;
    if (FAILED(_record->GetElement()->GetOwnedBy(owner.Out())) || !owner)
        return E_FAIL;
    // Owner and candidates are compared by implementation object, because interface pointers to
    // one object need not be equal.
    const QexBaseUnknown* ownerImpl = owner->GetImpl();
    QexPLMType* current = iType;
    // Gives the loop a reference of its own to the starting type, so that it can release each type
    // it leaves in the same way, iType included.
    current->AddRef();
    while (current) {
        // Takes the relation class when the type has no class. The casts give both branches the
        // common base type; with neither present the type is passed over.
        HQMIDicGenericClass* dicObject = current->_DicClass
                                             ? static_cast<HQMIDicGenericClass*>(current->_DicClass)
                                             : static_cast<HQMIDicGenericClass*>(current->_DicRelationClass);
        if (dicObject && dicObject->GetImpl() == ownerImpl) {
            // The loop's reference passes to the caller, hence no Release here. For C under B
            // under A with the attribute declared in A, C and B are released and A is returned.
            oType = current;
            return S_OK;
        }
        QexPLMType* super = nullptr;
        // After a failure the pointer is reset, so the climb ends instead of following a value
        // that may not be usable.
        if (FAILED(current->GetSuperType(super)))
            super = nullptr;
        // Released only after its super type has been fetched, since the call above still needs
        // it.
        current->Release();
        current = super;
    }
    return E_FAIL;
}

// Callers must have tested _record first, because it is dereferenced here at once.
bool QexPLMAttribute::HasAuthorizedValues() {
    return _record->IsRange() || GetAttributeType() == AttrTypes_Boolean;
}

HRESULT QexPLMAttribute::GetAuthorizedValues(QexUloAny& oValues) {
    if (!_record)
        return E_FAIL;
    // Without authorized values the code depends on the activation: kEmptyValue when it is on,
    // E_UNEXPECTED otherwise. oValues is not touched in either case.
    if (!HasAuthorizedValues())
        return QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() ? QexPLMAttributeInternal::kEmptyValue
                                                                      : E_UNEXPECTED;
    // Drops what the caller's object held, so that old entries cannot mix with the new ones.
    oValues = QexUloAny();
    return _record->GetAuthorizedValues(oValues);
}

HRESULT QexPLMAttribute::GetNlsAuthorizedValues(QexUloAny& oNlsValues) {
    if (!_record)
        return E_FAIL;
    if (!HasAuthorizedValues())
        return QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() ? QexPLMAttributeInternal::kEmptyValue
                                                                      : E_UNEXPECTED;
    oNlsValues = QexUloAny();
    const HRESULT hr = _record->GetNlsAuthorizedValues(oNlsValues);
    // A failure here also fails a check, and any success code is reduced to S_OK;
    // GetAuthorizedValues passes the record's code on as it is.
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    return S_OK;
}

// Serves both directions of translation by building a lookup table on each call. iText and oText
// must be different objects, since oText is emptied before iText is read.
HRESULT QexPLMAttribute::PairTexts(bool iFromNls, const QexUnicodeString& iText, QexUnicodeString& oText) {
    oText = QexUnicodeString();
    if (!_record)
        return E_FAIL;
    QexUloAny shown;
    QexUloAny values;
    const HRESULT shownCode = GetNlsAuthorizedValues(shown);
    // kEmptyValue is tested by name, so it ends the search whether or not FAILED would catch it.
    if (shownCode == E_UNEXPECTED || shownCode == QexPLMAttributeInternal::kEmptyValue || FAILED(shownCode))
        return E_FAIL;
    // The record is asked directly, as the call above has already established that the attribute
    // has authorized values.
    const HRESULT valuesCode = _record->GetAuthorizedValues(values);
    if (valuesCode == E_UNEXPECTED || valuesCode == QexPLMAttributeInternal::kEmptyValue ||
        FAILED(valuesCode))
        return E_FAIL;
    std::map<std::string, QexUnicodeString> pairs;
    // Only positions present in both lists are paired: 3 display texts and 2 values give 2 pairs.
    // Positions count from 1, so the loop runs up to and including n.
    const int n = std::min(shown.GetSize(), values.GetSize());
    for (int i = 1; i <= n; ++i) {
        QexUnicodeString shownText;
        QexUnicodeString valueText;
        shown.GetText(shownText, i);
        values.GetText(valueText, i);
        // emplace keeps an existing entry, so the first duplicate wins: if "Red" is shown for both
        // "1" and "2", looking up "Red" gives "1".
        if (iFromNls)
            pairs.emplace(shownText.str(), valueText);
        else
            pairs.emplace(valueText.str(), shownText);
    }
    // The text must match exactly, including case. An unknown text gives E_FAIL, with oText left
    // empty.
    const auto found = pairs.find(iText.str());
    if (found == pairs.end())
        return E_FAIL;
    oText = found->second;
    return S_OK;
}

HRESULT QexPLMAttribute::GetKeyFromNls(const QexUnicodeString& iNls, QexUnicodeString& oKey) {
    return PairTexts(true, iNls, oKey);
}

HRESULT QexPLMAttribute::GetNlsFromKey(const QexUnicodeString& iKey, QexUnicodeString& oNls) {
    return PairTexts(false, iKey, oNls);
}
