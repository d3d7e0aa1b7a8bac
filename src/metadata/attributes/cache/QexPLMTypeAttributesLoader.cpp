/*
 * Fills a type's attribute cache from its dictionary masks, under the cache's exclusive hold.
 * BuildAttributes guards the entry and _buildAttributes walks the type's mask list; for each
 * mapped mask, _ProcessAttributes lists the attribute uses and _ProcessAttribute adds them to the
 * type with the matching operators. The type is validated only after the whole walk has succeeded.
 * While the DicoTraces channel is active, an order map kept for one mask also feeds a check for
 * attributes that share an order.
 */
#include <havrel/QexPLMTypeAttributesLoader.h>

#include <cstdlib>
#include <string>

#include <qex/HQMIDicMask.h>
#include <qex/HQMIDicUsingAttributeMask.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexEnv.h>
#include <qex/QexTrace.h>

#include <havrel/HavrelToolboxEnvPrivate.h>
#include <havrel/QexPLMAttributeInternal.h>
#include <havrel/QexPLMMaskHelpers.h>
#include <havrel/QexPLMOperatorsHelpers.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeAttrCache.h>
#include <havrel/QexPLMUsingAttributeMaskHelpers.h>

namespace {

const QexTrace& DicoTraces() {
    static const QexTrace theChannel("DicoTraces", "Traces QexPLMItfTrace", "STDERR", 1024);
    return theChannel;
}

// The environment is read at the first call only; a later change of the variable has no effect.
const std::string& BreakpointTypeName() {
    static const std::string theName = [] {
        const char* text = QexGetEnv("PLM_TypeNameBreakpointDefinition");
        return std::string(text ? text : "");
    }();
    return theName;
}

std::string TypeName(QexPLMType* type) {
    QexString name;
    type->GetId(name);
    return name.str();
}

} // namespace

// The mask only has to be non-zero: it does not narrow the fill, which covers every mapped mask of
// the type.
HRESULT QexPLMTypeAttributesLoader::BuildAttributes(QexPLMType* iType, int iMode, short iMask) {
    if (!QEX_CHECK(iType))
        return E_INVALIDARG;
    if (!QEX_CHECK(iMask != 0))
        return E_UNEXPECTED;
    QexPLMTypeAttrCache& cache = iType->_AttrCache;
    {
        const QexPLMTypeAttrCache::Reading reading(cache);
        if (cache.IsValid())
            return S_OK;
    }
    // The shared hold had to end with the block above, because a thread that still reads the cache
    // is refused the exclusive one. For the same reason a caller that holds a Reading on a cache
    // not yet valid gets E_UNEXPECTED here.
    const QexPLMTypeAttrCache::Writing writing(cache);
    if (!QEX_CHECK(writing.Held()))
        return E_UNEXPECTED;
    return _buildAttributes(iType, iMode, iMask);
}

// Needs the exclusive hold. Validity is tested again because another thread may have filled the
// cache between the caller's shared and exclusive holds.
HRESULT QexPLMTypeAttributesLoader::_buildAttributes(QexPLMType* iType, int iMode, short) {
    QexPLMTypeAttrCache& cache = iType->_AttrCache;
    // A question that comes back into the type while it fills answers from what is there.
    if (cache.IsValid() || cache.Building())
        return S_OK;
    // The destructor clears the flag on every return. Left set after a failure, it would make
    // later calls answer S_OK without filling anything.
    struct Building {
        QexPLMTypeAttrCache& cache;
        explicit Building(QexPLMTypeAttrCache& c) : cache(c) { cache.SetBuilding(true); }
        ~Building() { cache.SetBuilding(false); }
    } building(cache);
    if (!cache.HasMasks()) {
        const HRESULT hr = _BuildMapMaskWithDicMask(iType, iMode);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    const QexUloArray<int>& masks = QexPLMMaskHelpers::ListMask(iType);
    for (int i = 1; i <= masks.Size(); ++i) {
        HQMIDicMask* dicMask = cache.FindMask(masks[i]);
        // A listed mask number without a dictionary mask is passed over, not treated as a failure.
        if (!dicMask)
            continue;
        QexUnicodeString alias;
        HRESULT hr = dicMask->GetAlias(alias);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        hr = _ProcessAttributes(iType, dicMask);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    // An early return above skips this step, so a failed walk does not validate the type.
    iType->ValidateAttrs();
    return S_OK;
}

HRESULT QexPLMTypeAttributesLoader::_ProcessAttributes(QexPLMType* iType, HQMIDicMask* iMask) {
    if (!QEX_CHECK(iType && iMask))
        return E_INVALIDARG;
    QexUnicodeString alias;
    HRESULT hr = iMask->GetAlias(alias);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    short bits = 0;
    // An alias that maps to no mask bits contributes no attributes; S_OK lets the caller go on to
    // the next mask.
    if (FAILED(QexPLMMaskHelpers::GetPLMMaskFromMaskAlias(alias, bits)))
        return S_OK;
    HQMIDicList elements;
    hr = iMask->ListUsingAttributeMasks(elements, 0);
    if (!QEX_CHECK(SUCCEEDED(hr))) {
        HQMIDicReleaseList(elements);
        return hr;
    }
    // From here on each return path releases the list; the failure branch above had to do so by
    // itself.
    struct Release {
        HQMIDicList& list;
        ~Release() { HQMIDicReleaseList(list); }
    } release{elements};
    if (!BreakpointTypeName().empty() && TypeName(iType) == BreakpointTypeName() &&
        QexEktXmlTraces::IsActive()) {
        const std::string text =
            "QexPLMTypeAttributesLoader::_ProcessAttributes on type name: " + TypeName(iType) +
            " - mask name: " + alias.str() + " - number of Attrs: " + std::to_string(elements.Size());
        QexEktXmlTraces::Write("Dico", "Info", "ADP", text.c_str());
    }
    OrderMap orders;
    // The map starts empty for each mask, so the same order used in two different masks is not
    // reported. A null pointer turns the check off.
    OrderMap* orderMap = DicoTraces().IsActive() ? &orders : nullptr;
    for (int i = 1; i <= elements.Size(); ++i) {
        void* found = nullptr;
        if (!elements[i] || FAILED(elements[i]->QueryInterface(IID_HQMIDicUsingAttributeMask, &found)) ||
            !found) {
            QEX_CHECK(found);
            continue;
        }
        HQMIDicUsingAttributeMask_var uam;
        // QueryInterface already counted a reference, so the pointer is attached without adding
        // another.
        uam.Attach(static_cast<HQMIDicUsingAttributeMask*>(found));
        int order = 0;
        uam->GetOrder(order);
        // Order 0 is accepted; only a negative order leaves the attribute out for this mask.
        if (order < 0)
            continue;
        hr = _ProcessAttribute(iType, bits, uam.Get(), order, orderMap);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    return S_OK;
}

HRESULT QexPLMTypeAttributesLoader::_ProcessAttribute(QexPLMType* iType, short iBits,
                                                      HQMIDicUsingAttributeMask* iUam, int iOrder,
                                                      OrderMap* ioOrders) {
    if (!QEX_CHECK(iType && iUam))
        return E_UNEXPECTED;
    // Only S_OK selects the multi-valued operators; S_FALSE or a failure code selects the
    // mono-valued ones.
    const bool multi = iUam->IsMultiValuated() == S_OK;
    const QexPLMOperatorsHelpers& operators = QexPLMOperatorsHelpers::kd_env();
    const HRESULT hr = iType->_AddAttribute(
        iBits, iUam, iOrder, multi ? operators.MultiValuatedOperators : operators.MonoValuatedOperators);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (ioOrders && DicoTraces().IsActive())
        _CheckIfSameOrderAlreadyUsed(ioOrders, iType, iBits, iUam);
    return S_OK;
}

// Passes a negative order on as it is, unlike the loop in _ProcessAttributes, which drops it
// beforehand.
HRESULT QexPLMTypeAttributesLoader::_ProcessAttribute(QexPLMType* iType, short iBits,
                                                      HQMIDicUsingAttributeMask* iUam, OrderMap* ioOrders) {
    if (!iUam)
        return E_INVALIDARG;
    int order = 0;
    iUam->GetOrder(order);
    return _ProcessAttribute(iType, iBits, iUam, order, ioOrders);
}

// Must run after _AddAttribute, since it looks up the record in the type. The first attribute with
// a given order is dumped, a later one is reported as a clash. If A and then B have order 5, A is
// dumped and B's line names A.
void QexPLMTypeAttributesLoader::_CheckIfSameOrderAlreadyUsed(OrderMap* ioOrders, QexPLMType* iType,
                                                              short iBits, HQMIDicUsingAttributeMask* iUam) {
    if (!ioOrders || !iType || !iUam)
        return;
    QexPLMTypeAttrCache& cache = iType->_AttrCache;
    // The diagnostic reads the cache directly and never runs from inside itself: the type's dump
    // would otherwise ask the look-up, which fills the same cache again.
    if (cache.Diagnosing())
        return;
    const HavrelToolboxEnvPrivate& settings = HavrelToolboxEnvPrivate::s();
    if (TypeName(iType) != settings.DicoTracesForTypeName.str())
        return;
    char* end = nullptr;
    const long wanted = std::strtol(settings.DicoTracesForMask.c_str(), &end, 10);
    // Text without leading digits stops the check, as does a number sharing no bit with this mask:
    // 6 lets bits 4 through but not bits 1.
    if (end == settings.DicoTracesForMask.c_str() || !(wanted & iBits))
        return;
    QexString name;
    if (FAILED(_GetAttributeName(iUam, name)))
        return;
    const QexPLMAttributeInternal* record = iType->_QueryAttribute(QexUloKeyString(name.str()));
    if (!record || !(record->InMask() & iBits))
        return;
    // The lowest set bit picks the order slot, so bits 4 read slot 2.
    int bit = 0;
    while (bit < QexPLMAttributeInternal::kOrderSlots && !(iBits & (1 << bit)))
        ++bit;
    const int order = record->OrderAt(bit);
    struct Diagnosing {
        QexPLMTypeAttrCache& cache;
        explicit Diagnosing(QexPLMTypeAttrCache& c) : cache(c) { cache.SetDiagnosing(true); }
        ~Diagnosing() { cache.SetDiagnosing(false); }
    } diagnosing(cache);
    const auto found = ioOrders->find(order);
    if (found != ioOrders->end()) {
        static const char* const kRule = "***ERROR***********************************************************"
                                         "***********************************";
        DicoTraces().Write(kRule);
        const std::string line = "***ERROR*** typeName " + TypeName(iType) + ", attr name: " + name.str() +
                                 ", order: " + std::to_string(order) + " already used by attr " +
                                 found->second.str();
        DicoTraces().Write(line.c_str());
        DicoTraces().Write(kRule);
    } else {
        iType->_Dump(static_cast<short>(wanted), name);
    }
    (*ioOrders)[order] = name;
}
