/*
 * Fills an attribute record either from explicit arrays and flags or from the dictionary, then
 * answers property questions from it. A dictionary record keeps the using-attribute mask and the
 * element behind it; getters ask the mask directly or go through Simple(), and where neither
 * answers they fall back to _Flags, a preset or an error code. The property getters run
 * CheckValid() first, so DeclareInvalidUsage() cuts them all off. Several answers are cached in
 * plain members on first request, while mask bits, orders and validity are atomics that may change
 * after construction.
 */
#include <havrel/QexPLMAttributeInternal.h>

#include <string>

#include <qex/HQMIDicAttribute.h>
#include <qex/HQMIDicAttributeMask.h>
#include <qex/HQMIDicRange.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexOxDevActivation.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexPLMTypeId.h>

#include <havrel/QexPLMUsingAttributeMaskHelpers.h>
#include <havrel/QexPLMVariantHelpersPrivate.h>

namespace {

template <class I> HQMIDicVar<I> Ask(IUnknown* from) {
    HQMIDicVar<I> found;
    void* out = nullptr;
    // QueryInterface hands out a pointer that already carries a reference, so it is attached
    // rather than assigned. A null source, a failed query and a null result all give an empty
    // handle.
    if (from && SUCCEEDED(from->QueryInterface(I::InterfaceId(), &out)) && out)
        found.Attach(static_cast<I*>(out));
    return found;
}

} // namespace

QexPLMAttributeInternal::QexPLMAttributeInternal(
    const QexString* iId, const QexUnicodeString* iAlias, QexIPLMProviderDesc* iProvider,
    const QexListValQexUnicodeString* iOperators, const VARIANT* iNlsAuthorizedValues,
    const VARIANT* iAuthorizedValues, const QexString* iAuthorizedValueTexts, int iAuthorizedValueCount,
    const VARIANT* iHelpValues, const QexString* iHelpValueNames, int iHelpValueCount, const VARIANT*,
    const QexUnicodeString* iMagnitude, int iMandatory, int iWriteEnable, int iVisible, int iPLMImpacting,
    int iMultiValuated, AttrTypes iType, short iMaskBits)
    : QexPLMBaseObject(iId, iAlias, iProvider) {
    if (iOperators)
        for (int i = 1; i <= iOperators->Size(); ++i)
            _Operators.Append((*iOperators)[i]);
    // Counts are the caller's word against arrays we cannot measure: a negative one counts as none.
    const int authorizedCount = iAuthorizedValueCount > 0 ? iAuthorizedValueCount : 0;
    // Each of the three arrays is optional and any one of them sets _AuthorizedValuesComputed.
    // With no array, or a count of 0, the flag stays false.
    if (iAuthorizedValueTexts && authorizedCount > 0) {
        for (int i = 0; i < authorizedCount; ++i)
            _AuthorizedValueTexts.AppendString(iAuthorizedValueTexts[i].str());
        _AuthorizedValuesComputed = true;
    }
    if (iNlsAuthorizedValues && authorizedCount > 0) {
        QexPLMVariantHelpersPrivate::Convert(const_cast<VARIANT*>(iNlsAuthorizedValues), authorizedCount,
                                             _NlsAuthorizedValues);
        _AuthorizedValuesComputed = true;
    }
    if (iAuthorizedValues && authorizedCount > 0) {
        QexPLMVariantHelpersPrivate::Convert(const_cast<VARIANT*>(iAuthorizedValues), authorizedCount,
                                             _AuthorizedValues);
        _AuthorizedValuesComputed = true;
    }
    const int helpCount = iHelpValueCount > 0 ? iHelpValueCount : 0;
    if (iHelpValues && helpCount > 0) {
        _HelpValueCount = helpCount;
        _HelpValues = std::make_unique<VARIANT[]>(static_cast<std::size_t>(helpCount));
        for (int i = 0; i < helpCount; ++i) {
            // VariantCopy clears its destination before copying, so each element has to be a valid
            // empty VARIANT first.
            VariantInit(&_HelpValues[i]);
            VariantCopy(&_HelpValues[i], &iHelpValues[i]);
        }
        // Names are taken only together with help values and share their count; names passed
        // without values are dropped.
        if (iHelpValueNames) {
            _HelpValueNames = std::make_unique<QexString[]>(static_cast<std::size_t>(helpCount));
            for (int i = 0; i < helpCount; ++i)
                _HelpValueNames[i] = iHelpValueNames[i];
        }
    }
    if (iMagnitude)
        _Magnitude = std::make_unique<QexUnicodeString>(*iMagnitude);
    // Bit 0 is mandatory, bit 1 write-enable, bit 2 visible and bit 3 PLM-impacting. Arguments 1,
    // 1, 0, 1 give 1 + 2 + 8 = 11. Only the lowest bit of each argument counts, so 2 reads as off,
    // whereas iMultiValuated below takes any non-zero value as on.
    _Flags = static_cast<std::uint8_t>((iMandatory & 1) | (iWriteEnable & 1) << 1 | (iVisible & 1) << 2 |
                                       (iPLMImpacting & 1) << 3);
    _MultiValuated = static_cast<short>(iMultiValuated == 0 ? 0 : 1);
    _DeclaredType = iType;
    // The cast to unsigned keeps the bit pattern of a negative short: -32768 is stored as 0x8000.
    _InMask.store(static_cast<std::uint16_t>(iMaskBits));
}

QexPLMAttributeInternal::QexPLMAttributeInternal(HQMIDicUsingAttributeMask* iUsingAttributeMask,
                                                 QexIPLMProviderDesc* iProvider,
                                                 const QexUloArray<QexUnicodeString>& iOperators)
    : QexPLMBaseObject(nullptr, nullptr, iProvider), _Operators(iOperators) {
    // The base class was given neither identifier nor alias; both are filled in here from the
    // dictionary element.
    InitFromDictionary(iUsingAttributeMask);
}

QexPLMAttributeInternal::QexPLMAttributeInternal(HQMIDicUsingAttributeMask* iUsingAttributeMask,
                                                 QexIPLMProviderDesc* iProvider,
                                                 const QexListValQexUnicodeString* iOperators)
    : QexPLMBaseObject(nullptr, nullptr, iProvider) {
    if (iOperators)
        for (int i = 1; i <= iOperators->Size(); ++i)
            _Operators.Append((*iOperators)[i]);
    InitFromDictionary(iUsingAttributeMask);
}

void QexPLMAttributeInternal::InitFromDictionary(HQMIDicUsingAttributeMask* iUsingAttributeMask) {
    // The mandatory, write-enable and PLM-impacting bits stay 0, so a getter that falls back to
    // the flags answers S_FALSE for them.
    _Flags = 1 << 2; // visible
    // The order slots are created before the null test below, so a record without dictionary data
    // can still take orders through AddMaskBits(). Records built from explicit values have no
    // slots.
    _OrderByMaskBit = std::make_unique<std::atomic<int>[]>(kOrderSlots);
    for (int i = 0; i < kOrderSlots; ++i)
        _OrderByMaskBit[i].store(0);
    if (!iUsingAttributeMask)
        return;
    _UsingAttributeMask = iUsingAttributeMask;
    _FromDictionary = true;
    HQMIDicVar<HQMIDicAttributeMask> attributeMask;
    // A failed call and a null result are treated alike: the handle is emptied, and the element
    // lookup below is then skipped.
    if (FAILED(iUsingAttributeMask->GetAttributeMask(attributeMask.Out())) || !attributeMask)
        attributeMask.Reset();
    HQMIDicElement_var element;
    if (attributeMask && (FAILED(attributeMask->GetAttribute(element.Out())) || !element))
        element.Reset();
    _Element = element;
    // Without an element the identifier and alias are not filled in, but _UsingAttributeMask is
    // already set, so getters that ask the mask still work.
    if (!QEX_CHECK(_Element))
        return;
    QexUnicodeString name;
    _Element->GetName(name);
    _id = QexUloKeyString(name);
    _alias = std::make_unique<QexUnicodeString>();
    _Element->GetAlias(*_alias);
    const HQMDicTYPE kind = _Element->GetType();
    // Only a simple attribute can have a magnitude. A volatile one is accepted without further
    // reading, and any other kind fails the check below but still leaves a record with its name
    // and alias.
    if (kind == HQMDicSIMPLE) {
        const HQMIDicVar<HQMIDicSimple> simple = Simple();
        if (!QEX_CHECK(simple))
            return;
        QexUnicodeString magnitude;
        if (SUCCEEDED(simple->GetMagnitude(magnitude)) && !magnitude.IsEmpty())
            _Magnitude = std::make_unique<QexUnicodeString>(std::move(magnitude));
    } else if (kind != HQMDicVOLATILE) {
        QEX_CHECK(kind == HQMDicSIMPLE || kind == HQMDicVOLATILE);
    }
}

QexPLMAttributeInternal::~QexPLMAttributeInternal() {
    // VARIANT has no destructor of its own, so strings and interfaces held by the copies must be
    // released here, before the array is freed. _HelpValueCount is the length the array was
    // allocated with.
    if (_HelpValues)
        for (int i = 0; i < _HelpValueCount; ++i)
            VariantClear(&_HelpValues[i]);
}

// Gives the interface behind most property getters, queried anew on each call. It is empty for a
// record without an element and for any kind other than HQMDicSIMPLE, so callers must test it
// before use.
HQMIDicVar<HQMIDicSimple> QexPLMAttributeInternal::Simple() const {
    if (!_Element || _Element->GetType() != HQMDicSIMPLE)
        return {};
    return Ask<HQMIDicSimple>(_Element.Get());
}

bool QexPLMAttributeInternal::IsValid() const {
    // This acquire load pairs with the release store in DeclareInvalidUsage(): a thread that sees
    // false also sees what was written before the record was invalidated.
    const bool valid = _Valid.load(std::memory_order_acquire);
    if (!valid && QexEktXmlTraces::IsActive()) {
        const std::string text = std::string("QexPLMAttributeInternal::IsValid() KO.") + _id.ConvertToChar();
        QexEktXmlTraces::Write("Switch of Security Context", "Error", "ADP", text.c_str());
    }
    return valid;
}

void QexPLMAttributeInternal::DeclareInvalidUsage() {
    _Valid.store(false, std::memory_order_release);
}

bool QexPLMAttributeInternal::CheckValid() const {
    const bool valid = IsValid();
    return QEX_CHECK(valid);
}

int QexPLMAttributeInternal::OrderAt(int bit) const {
    // The result 0 also stands for a position outside 0 to 7 and for a record that has no order
    // slots, so it cannot be told from a stored order of 0.
    if (!_OrderByMaskBit || bit < 0 || bit >= kOrderSlots)
        return 0;
    return _OrderByMaskBit[bit].load(std::memory_order_acquire);
}

void QexPLMAttributeInternal::AddMaskBits(std::uint16_t bits, int order, bool writeEnable, bool mandatory) {
    // Each set bit among the lowest eight selects a slot: bits 0x0005 with order 12 write 12 to
    // slots 0 and 2. Higher bits reach only the mask words.
    if (_OrderByMaskBit)
        for (int b = 0; b < kOrderSlots; ++b)
            if (bits & (1u << b))
                _OrderByMaskBit[b].store(order, std::memory_order_release);
    if (writeEnable && !(WriteEnableMask() & bits))
        _WriteEnableMask.fetch_or(bits, std::memory_order_acq_rel);
    if (mandatory && !(MandatoryMask() & bits))
        _MandatoryMask.fetch_or(bits, std::memory_order_acq_rel);
    // The presence word must be written last. A reader that finds the new bits through InMask()
    // then also sees the order, write-enable and mandatory data stored above; written earlier, it
    // would announce bits whose data is not there yet.
    _InMask.fetch_or(bits, std::memory_order_acq_rel);
}

HRESULT QexPLMAttributeInternal::GetAlias(QexUnicodeString** oAlias) {
    if (!CheckValid())
        return E_UNEXPECTED;
    // The caller passes the address of a null pointer and owns the string it receives; a pointer
    // already set is refused rather than overwritten.
    if (!oAlias || *oAlias)
        return E_INVALIDARG;
    HRESULT hr = QexPLMBaseObject::GetAlias(oAlias);
    // A missing or empty alias is replaced by the attribute name, and a failure of the base call
    // then becomes S_OK because there is a usable answer. Deleting a null pointer does nothing, so
    // one path serves both cases.
    if (!*oAlias || (*oAlias)->IsEmpty()) {
        delete *oAlias;
        *oAlias = new QexUnicodeString(_id.GetText());
        if (FAILED(hr))
            hr = S_OK;
    }
    return hr;
}

HRESULT QexPLMAttributeInternal::GetNLSTag(QexUnicodeString& oTag) {
    if (!CheckValid())
        return E_UNEXPECTED;
    // The tag exists only for simple attributes, whereas GetNLSValue() below asks the element
    // itself and so serves other kinds too.
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    if (!simple)
        return E_FAIL;
    return simple->GetNLSTag(oTag, 0);
}

HRESULT QexPLMAttributeInternal::GetNLSValue(QexUnicodeString& oValue) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (!_Element)
        return E_FAIL;
    return _Element->GetNLSValue(oValue);
}

HRESULT QexPLMAttributeInternal::GetOperators(QexListValQexUnicodeString** oOperators) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (!oOperators || *oOperators)
        return E_INVALIDARG;
    // The list is a fresh copy that the caller must delete; changing it does not touch the record.
    auto* list = new QexListValQexUnicodeString();
    for (int i = 1; i <= _Operators.Size(); ++i)
        list->Append(_Operators[i]);
    *oOperators = list;
    return S_OK;
}

QexPLMType* QexPLMAttributeInternal::GetOwnedBy() {
    if (!CheckValid())
        return nullptr;
    // The owner's name and classification are kept after the first successful lookup. A
    // classification of 0 does not count as known, so the dictionary is asked again on the next
    // call.
    if (_OwnerClassification == 0 || _OwnerName.IsEmpty()) {
        if (!_Element)
            return nullptr;
        HQMIDicElement_var owner;
        if (FAILED(_Element->GetOwnedBy(owner.Out())) || !owner)
            return nullptr;
        QexUnicodeString name;
        owner->GetName(name);
        _OwnerName = QexUloKeyString(name);
        const HQMDicTYPE kind = owner->GetType();
        // A class gives 1, an extension 3 and any other kind 0.
        _OwnerClassification = kind == HQMDicCLASS ? 1 : (kind == HQMDicEXTENSION ? 3 : 0);
    }
    const QexPLMTypeId typeId(static_cast<QexPLMTypeId_Classification>(_OwnerClassification),
                              std::string_view(_OwnerName.ConvertToChar()));
    // Only the key is cached, never the type pointer, so the type is looked up on every call and
    // the record holds no reference to it.
    QexPLMType* type = nullptr;
    if (FAILED(QexPLMTypeH(typeId, QexPLMRepositoryName::Null).GetPLMType(&type)))
        return nullptr;
    return type;
}

HRESULT QexPLMAttributeInternal::IsMandatory() {
    if (!CheckValid())
        return E_UNEXPECTED;
    // With a mask present the helper's answer is final, even when it is a failure. IsWriteEnable()
    // differs: it falls through to the flags if the helper fails.
    if (_UsingAttributeMask)
        return QexPLMUsingAttributeMaskHelpers::IsMandatory(_UsingAttributeMask.Get());
    return (_Flags & 1) ? S_OK : S_FALSE;
}

HRESULT QexPLMAttributeInternal::IsWriteEnable() {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (_UsingAttributeMask) {
        const HRESULT hr = QexPLMUsingAttributeMaskHelpers::IsWriteEnable(_UsingAttributeMask.Get());
        if (SUCCEEDED(hr))
            return hr;
    }
    return (_Flags & 2) ? S_OK : S_FALSE;
}

HRESULT QexPLMAttributeInternal::IsVisible() {
    if (!CheckValid())
        return E_UNEXPECTED;
    // Being described in a using-attribute mask is enough to be visible; the flag decides only for
    // records without one.
    if (_UsingAttributeMask)
        return S_OK;
    return (_Flags & 4) ? S_OK : S_FALSE;
}

HRESULT QexPLMAttributeInternal::IsPLMImpacting() {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (const HQMIDicVar<HQMIDicSimple> simple = Simple()) {
        const HRESULT hr = simple->IsPLMImpacting();
        // Any success code other than S_OK is reduced to S_FALSE, and a failed read falls back to
        // the flag.
        if (SUCCEEDED(hr))
            return hr == S_OK ? S_OK : S_FALSE;
    }
    return (_Flags & 8) ? S_OK : S_FALSE;
}

HRESULT QexPLMAttributeInternal::IsMultiValuated() {
    if (!CheckValid())
        return E_UNEXPECTED;
    // -1 means not yet known. A failed read leaves it at -1, so the dictionary is asked again next
    // time.
    if (_MultiValuated < 0) {
        if (const HQMIDicVar<HQMIDicSimple> simple = Simple()) {
            const HRESULT hr = simple->IsMultiValuated();
            if (SUCCEEDED(hr))
                _MultiValuated = hr == S_OK ? 1 : 0;
        }
    }
    // A value never computed counts as multi-valued.
    return _MultiValuated == 0 ? S_FALSE : S_OK;
}

HRESULT QexPLMAttributeInternal::IsEnumeration() {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (_IsEnumeration < 0) {
        const HQMIDicVar<HQMIDicSimple> simple = Simple();
        if (!simple)
            return S_FALSE;
        // Anything but S_OK, a failure included, is stored as 0 and not asked again. A record
        // without the simple interface returned above without storing anything.
        _IsEnumeration = simple->IsEnumeration() == S_OK ? 1 : 0;
    }
    return _IsEnumeration == 1 ? S_OK : S_FALSE;
}

bool QexPLMAttributeInternal::IsRange() {
    if (!CheckValid())
        return false;
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    if (!QEX_CHECK(simple))
        return false;
    HQMIDicVar<HQMIDicRange> range;
    if (SUCCEEDED(simple->GetRange(range.Out())) && range)
        return true;
    // An enumeration also counts as a range, even when the dictionary holds no range object for
    // it.
    return IsEnumeration() == S_OK;
}

HRESULT QexPLMAttributeInternal::IsResetOnCloning() {
    if (!CheckValid())
        return E_UNEXPECTED;
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    return simple ? simple->IsResetOnCloning() : E_FAIL;
}

HRESULT QexPLMAttributeInternal::IsResetOnNewVersion() {
    if (!CheckValid())
        return E_UNEXPECTED;
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    return simple ? simple->IsResetOnNewVersion() : E_FAIL;
}

bool QexPLMAttributeInternal::IsUsableInWhereClause() {
    if (!CheckValid())
        return false;
    HQMDicPRIMITIVEType primitive = HQMDicPRIMITIVE_STRING;
    // The primitive type comes from the mask, not from Simple(), so the attribute need not be
    // simple. A record without a mask fails the check and answers false.
    const bool read = _UsingAttributeMask && SUCCEEDED(_UsingAttributeMask->GetPrimitiveType(primitive));
    if (!QEX_CHECK(read))
        return false;
    return primitive != 11;
}

bool QexPLMAttributeInternal::HasDefaultDefault() {
    if (!CheckValid())
        return false;
    // Unless this support is switched on, the answer is true without a look at the dictionary, and
    // nothing is cached.
    if (!QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported())
        return true;
    if (!_DefaultDefaultComputed) {
        if (const HQMIDicVar<HQMIDicSimple> simple = Simple()) {
            const HRESULT hr = simple->HasDefaultDefault();
            if (SUCCEEDED(hr))
                _HasDefaultDefault = hr == S_OK;
        }
        // Set even when the read failed or there was no simple interface; the preset true then
        // stays as the lasting answer. IsKeepFormat() works the same way with a preset of false.
        _DefaultDefaultComputed = true;
    }
    return _HasDefaultDefault;
}

bool QexPLMAttributeInternal::IsKeepFormat() {
    if (!CheckValid())
        return false;
    if (!_KeepFormatComputed) {
        if (const HQMIDicVar<HQMIDicSimple> simple = Simple()) {
            const HRESULT hr = simple->IsKeepFormat();
            if (SUCCEEDED(hr))
                _KeepFormat = hr == S_OK;
        }
        _KeepFormatComputed = true;
    }
    return _KeepFormat;
}

bool QexPLMAttributeInternal::HasMagnitude() {
    if (!CheckValid())
        return false;
    return _Magnitude && !_Magnitude->IsEmpty();
}

QexUnicodeString QexPLMAttributeInternal::GetMagnitude() {
    if (!CheckValid() || !_Magnitude)
        return {};
    return *_Magnitude;
}

HRESULT QexPLMAttributeInternal::GetMagnitude(QexUnicodeString** oMagnitude) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (!oMagnitude || *oMagnitude)
        return E_INVALIDARG;
    // A missing magnitude is not an error: the result is S_OK with the output still null, so
    // callers must test the pointer as well as the code.
    if (_Magnitude)
        *oMagnitude = new QexUnicodeString(*_Magnitude);
    return S_OK;
}

HRESULT QexPLMAttributeInternal::GetMaxLength(int* oLength) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (!_UsingAttributeMask)
        return E_FAIL;
    return _UsingAttributeMask->GetMaxLength(oLength);
}

namespace {

// Reads one of the simple attribute's small codes and maps it; E_FAIL for 0 or no attribute, and an
// unknown code leaves the output as the caller preset it.
template <class Out, class Read>
HRESULT MapCode(const HQMIDicVar<HQMIDicSimple>& simple, Out& out, Read read,
                std::initializer_list<std::pair<int, int>> table) {
    // This test has to come before read(), because the lambdas passed in dereference the same
    // handle.
    if (!simple)
        return E_FAIL;
    int code = 0;
    const HRESULT hr = read(code);
    if (FAILED(hr) || code == 0)
        return E_FAIL;
    for (const auto& [from, to] : table)
        if (from == code)
            out = static_cast<Out>(to);
    return S_OK;
}

} // namespace

HRESULT QexPLMAttributeInternal::GetExposition(QexPLMAttrExposition& oExposition) {
    if (!CheckValid())
        return E_UNEXPECTED;
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    // Code 3 becomes 2. Code 7 is not in the table, so oExposition keeps the caller's value and
    // the result is still S_OK.
    return MapCode(simple, oExposition, [&](int& c) { return simple->GetExposition(c); },
                   {{1, 0}, {2, 1}, {3, 2}});
}

HRESULT QexPLMAttributeInternal::GetVisibility(QexPLMAttrVisibility& oVisibility) {
    if (!CheckValid())
        return E_UNEXPECTED;
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    // The mapping runs in reverse here: code 1 gives 1 and code 2 gives 0.
    return MapCode(simple, oVisibility, [&](int& c) { return simple->GetVisibility(c); }, {{1, 1}, {2, 0}});
}

HRESULT QexPLMAttributeInternal::GetClientEditability(QexPLMAttrClientEditability& oEditability) {
    if (!CheckValid())
        return E_UNEXPECTED;
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    return MapCode(simple, oEditability, [&](int& c) { return simple->GetClientEditability(c); },
                   {{1, 0}, {2, 1}});
}

HRESULT QexPLMAttributeInternal::GetRUQExposition(QexPLMAttrRUQExposition& oExposition) {
    if (!CheckValid())
        return E_UNEXPECTED;
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    if (!simple)
        return E_FAIL;
    int code = 0;
    const HRESULT hr = simple->GetRUQExposition(code);
    // Here 0 is a valid code, which MapCode() would turn into E_FAIL, so the value is checked
    // directly. A code outside 0 to 2 leaves the output untouched while the dictionary's result is
    // still returned.
    if (SUCCEEDED(hr) && code >= 0 && code <= 2)
        oExposition = static_cast<QexPLMAttrRUQExposition>(code);
    return hr;
}

HRESULT QexPLMAttributeInternal::GetExchangeTag(QexPLMAttrExchangeTag& oTag) {
    if (!CheckValid())
        return E_UNEXPECTED;
    // The preset is written before the mask is tested, so a caller that gets E_FAIL for a missing
    // mask still holds 1. Only a successful read of false turns it into 0.
    oTag = static_cast<QexPLMAttrExchangeTag>(1);
    if (!_UsingAttributeMask)
        return E_FAIL;
    bool tag = true;
    const HRESULT hr = _UsingAttributeMask->GetExchangeTag(tag);
    if (SUCCEEDED(hr) && !tag)
        oTag = static_cast<QexPLMAttrExchangeTag>(0);
    return hr;
}

QexPLMAttrProtection QexPLMAttributeInternal::GetProtection() {
    if (!CheckValid())
        return {};
    if (!_ProtectionComputed) {
        int protection = 0;
        if (const HQMIDicVar<HQMIDicSimple> simple = Simple()) {
            HQMDicACCESSMODE mode = 0;
            // Modes 1 to 8 are taken over as they are; a mode of 9, a failed read or a missing
            // simple interface gives 0. Whichever results is cached for good.
            if (SUCCEEDED(simple->GetAccessMode(mode)) && mode >= 1 && mode <= 8)
                protection = mode;
        }
        _Protection = static_cast<QexPLMAttrProtection>(protection);
        _ProtectionComputed = true;
    }
    return _Protection;
}

HQMDicSETONLYONCE QexPLMAttributeInternal::GetSetValueOneTimeProperty() {
    if (!CheckValid())
        return 1;
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    // 1 is the answer for an invalid record and for one without the simple interface.
    HQMDicSETONLYONCE value = 1;
    if (simple)
        simple->GetSetOnlyOnce(value);
    return value;
}

HRESULT QexPLMAttributeInternal::CheckPropertyValue(const char* iName, const char* iValue) {
    if (!CheckValid())
        return E_UNEXPECTED;
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    if (!simple || !iName)
        return E_FAIL;
    QexUnicodeString text;
    const HRESULT hr = simple->GetPropertyValue(QexUnicodeString(iName), text, 0);
    // Only S_OK leads on to the comparison; other codes, successes included, go back to the caller
    // unchanged. E_FAIL therefore covers both a differing value and a missing name or simple
    // interface.
    if (hr != S_OK)
        return hr;
    return text == QexUnicodeString(iValue ? iValue : "") ? S_OK : E_FAIL;
}
