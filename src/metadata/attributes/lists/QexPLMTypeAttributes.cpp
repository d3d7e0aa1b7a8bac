// The attribute members of QexPLMType: the cache's state, adding records, and every look-up and
// list. Each question makes sure the cache is filled, then answers from it under a shared hold, so
// that it sees one whole state.
#include <havrel/QexPLMType.h>

#include <string>
#include <string_view>

#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexCheck.h>
#include <qex/QexTrace.h>

#include <havrel/QexIPLMBasicAttributes.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMAttributeInternal.h>
#include <havrel/QexPLMTypeAttributesLoader.h>
#include <havrel/QexPLMTypeAttributesLoaderAnswer.h>
#include <havrel/QexPLMUsingAttributeMaskHelpers.h>
#include <havrel/QexPLMxDicCstDefTB.h>

namespace {

// The position of the highest set bit of a mask (0 for 1, 3 for 8, 5 for 40, 6 for 64).
int HighestBit(short mask) {
    const unsigned bits = static_cast<unsigned short>(mask);
    // Stays -1 for a mask of 0, which is no valid slot.
    int bit = -1;
    for (int b = 0; b < 16; ++b)
        if (bits & (1u << b))
            bit = b;
    return bit;
}

bool SingleBit(short mask) {
    // Widening through unsigned short keeps the sign out: the mask 0x8000 is negative as a short
    // and would otherwise spread into the upper bits and no longer count as a single one.
    const unsigned bits = static_cast<unsigned short>(mask);
    // Taking 1 away clears the lowest set bit and sets those below it: 64 & 63 is 0, so 64 is
    // single, while 40 & 39 is 32, so 40 is not.
    return bits != 0 && (bits & (bits - 1)) == 0;
}

bool BelongsTo(const QexPLMAttributeInternal* record, short mask) {
    // A null record belongs to no mask, so the result of a look-up can be passed in untested. For
    // a mask of several bits, one shared bit is enough.
    return record && (record->InMask() & static_cast<unsigned short>(mask)) != 0;
}

// The order of a record in a mask: its stored order at the mask's bit when it keeps orders (no slot
// past bit 128), else its position among the records of the mask.
int OrderIn(const QexPLMAttributeInternal* record, short mask, int position) {
    if (!record->HasOrders())
        return position;
    // For a mask of several bits the highest one decides: mask 40 reads the order stored at bit 5.
    // Callers test BelongsTo first, which rules out a mask of 0 and with it a bit of -1.
    const int bit = HighestBit(mask);
    return bit < QexPLMAttributeInternal::kOrderSlots ? record->OrderAt(bit) : 0;
}

const QexTrace& DumpChannel() {
    static const QexTrace theChannel("DicoTraces", "Traces QexPLMItfTrace", "STDERR", 1024);
    return theChannel;
}

} // namespace

bool QexPLMType::IsValidAttrs() const {
    return _AttrCache.IsValid();
}

void QexPLMType::ValidateAttrs() {
    _AttrCache.SetValid(true);
}

// The records stay in the cache but are each told that they are no longer valid for use, so
// facades still holding one can notice. The flag and the records change under one exclusive hold,
// which keeps readers from seeing half of it.
void QexPLMType::InvalidateAttrs() {
    const QexPLMTypeAttrCache::Writing writing(_AttrCache);
    if (!QEX_CHECK(writing.Held()))
        return;
    _AttrCache.SetValid(false);
    for (QexPLMAttributeInternal* record : _AttrCache.Records())
        if (record)
            record->DeclareInvalidUsage();
}

// With all at 0 only the validity flag falls and the records stay; otherwise the masks and records
// are emptied too. Without the exclusive hold nothing is changed.
void QexPLMType::RemoveAllAttrs(unsigned char all) {
    const QexPLMTypeAttrCache::Writing writing(_AttrCache);
    if (!QEX_CHECK(writing.Held()))
        return;
    _AttrCache.SetValid(false);
    if (all) {
        _AttrCache.ClearMasks();
        _AttrCache.ClearRecords();
    }
}

// Neither fills the cache nor takes a hold: the caller must have done both, and keep the hold
// while it uses the record, as no reference is added for it.
QexPLMAttributeInternal* QexPLMType::_QueryAttribute(const QexUloKeyString& iName) const {
    return _AttrCache.Find(iName);
}

// Adds the attribute to the masks in iBits, creating its record on first sight. There is one
// record per attribute, which gathers bits, order and flags as further masks are read. Answers
// S_OK when bits were added and S_FALSE when the record was already in one of them.
HRESULT QexPLMType::_AddAttribute(short iBits, HQMIDicUsingAttributeMask* iUam, int iOrder,
                                  const QexUloArray<QexUnicodeString>& iOperators) {
    if (!iUam || iBits == 0 || iOrder < 0)
        return E_INVALIDARG;
    HQMIDicElement_var element;
    element.Attach(QexPLMUsingAttributeMaskHelpers::GetAttribute(iUam));
    if (!QEX_CHECK(element))
        return E_UNEXPECTED;
    QexUnicodeString name;
    element->GetName(name);
    if (!QEX_CHECK(!name.IsEmpty()))
        return E_UNEXPECTED;
    // Look-up and insertion happen under the same exclusive hold, so two threads adding the same
    // attribute cannot both create a record. The dictionary has been asked for the name before it,
    // which keeps the hold short.
    const QexPLMTypeAttrCache::Writing writing(_AttrCache);
    if (!QEX_CHECK(writing.Held()))
        return E_UNEXPECTED;
    // Found by its text: an attribute met again in another mask interns no key.
    QexPLMAttributeInternal* record = _AttrCache.Find(std::string_view(name));
    if (!record) {
        record = new QexPLMAttributeInternal(iUam, _providerDesc, iOperators);
        // The record's own name key indexes it (the element's name when the record could read it).
        const QexUloKeyString& key = record->IdKey().IsEmpty() ? QexUloKeyString(name) : record->IdKey();
        _AttrCache.Insert(key, record);
    }
    const std::uint16_t bits = static_cast<std::uint16_t>(iBits);
    // The first description of an attribute in a mask wins. A record at 64 that is added again
    // with 64 keeps its order and flags; added with 8 it goes on below and ends at 72.
    if (record->InMask() & bits)
        return S_FALSE;
    // Both flags are read from the mask entry passed in, not from the one the record was created
    // with, because the same attribute can be writable in one mask and not in another.
    const bool writable = QexPLMUsingAttributeMaskHelpers::IsWriteEnable(iUam) == S_OK;
    const bool mandatory = QexPLMUsingAttributeMaskHelpers::IsMandatory(iUam) == S_OK;
    record->AddMaskBits(bits, iOrder, writable, mandatory);
    return S_OK;
}

HRESULT QexPLMType::AddAttribute(short iBits, HQMIDicUsingAttributeMask* iUam,
                                 const QexUloArray<QexUnicodeString>& iOperators) {
    if (!iUam)
        return E_INVALIDARG;
    // The result of GetOrder is not tested; the order starts at 0, which _AddAttribute accepts.
    int order = 0;
    iUam->GetOrder(order);
    return _AddAttribute(iBits, iUam, order, iOperators);
}

HRESULT QexPLMType::GetAttribute(short iMask, const QexUloKeyString& iName, QexPLMAttribute*& oAttribute) {
    return QexPLMTypeAttributesLoader::_getAttribute(this, iMask, iName, oAttribute);
}

// By the name's text: no key is interned for it.
HRESULT QexPLMType::GetAttribute(const QexString& iName, short iMask, QexPLMAttribute*& oAttribute) {
    return QexPLMTypeAttributesLoader::_getAttribute(this, iMask, std::string_view(iName), oAttribute);
}

HRESULT QexPLMType::GetAttribute(short iMask, const QexString* iName, QexPLMAttribute** oAttribute) {
    if (!iName || !oAttribute)
        return E_INVALIDARG;
    return GetAttribute(*iName, iMask, *oAttribute);
}

// Finds the attribute with a given order in the mask. The output must be null on entry so that no
// facade held by the caller is overwritten, and the caller releases the one returned.
HRESULT QexPLMType::GetAttribute(short iMask, int iOrder, QexPLMAttribute** oAttribute) {
    if (!oAttribute || *oAttribute)
        return E_INVALIDARG;
    const short mask = _ReplaceNULLByDefaultMask(iMask);
    return QexPLMTypeAttributesLoader::_withBuiltCache(this, 0, mask, [&]() -> HRESULT {
        if (_AttrCache.Records().empty())
            return E_FAIL;
        int position = 0;
        for (QexPLMAttributeInternal* record : _AttrCache.Records()) {
            if (!BelongsTo(record, mask))
                continue;
            // Counts only records of the mask. With records A and C in mask 64 and B between them
            // in mask 8, none keeping orders, order 2 in mask 64 gives C.
            ++position;
            if (OrderIn(record, mask, position) == iOrder) {
                *oAttribute = new QexPLMAttribute(record, mask);
                return S_OK;
            }
        }
        return E_FAIL;
    });
}

// Looks up several names under a single hold, so that all answers come from the same state of the
// cache. The map holds plain pointers: the caller releases each facade in it.
HRESULT QexPLMType::GetAttributes(short iMask, const QexUloArray<QexUloKeyString>& iNames,
                                  QexUloOMap<QexUloKeyString, QexPLMAttribute*>& oAttributes) {
    if (!oAttributes.IsEmpty())
        return E_INVALIDARG;
    const short mask = _ReplaceNULLByDefaultMask(iMask);
    return QexPLMTypeAttributesLoader::_withBuiltCache(this, 0, mask, [&]() -> HRESULT {
        for (int i = 1; i <= iNames.Size(); ++i) {
            QexPLMAttributeInternal* record = _AttrCache.Find(iNames[i]);
            // A name given twice is skipped the second time; inserting it again would need a
            // second facade that the map has no place for.
            if (!BelongsTo(record, mask) || oAttributes.Find(iNames[i]))
                continue;
            oAttributes.Insert(iNames[i], new QexPLMAttribute(record, mask));
        }
        // Compares with the number of names asked for, so repeated names also give S_FALSE: for
        // {a, a} the map has 1 entry against 2 names.
        return oAttributes.Size() == iNames.Size() ? S_OK : S_FALSE;
    });
}

HRESULT QexPLMType::GetAttributes(short iMask, const QexListValQexString& iNames,
                                  QexUloOMap<QexString, QexPLMAttribute*>& oAttributes) {
    if (!oAttributes.IsEmpty())
        return E_INVALIDARG;
    const short mask = _ReplaceNULLByDefaultMask(iMask);
    return QexPLMTypeAttributesLoader::_withBuiltCache(this, 0, mask, [&]() -> HRESULT {
        for (int i = 1; i <= iNames.Size(); ++i) {
            // Searching by text avoids interning a key for names that may not exist.
            QexPLMAttributeInternal* record = _AttrCache.Find(std::string_view(iNames[i]));
            if (!BelongsTo(record, mask) || oAttributes.Find(iNames[i]))
                continue;
            oAttributes.Insert(iNames[i], new QexPLMAttribute(record, mask));
        }
        return oAttributes.Size() == iNames.Size() ? S_OK : S_FALSE;
    });
}

HRESULT QexPLMType::AttributeCount(short iMask, int* oCount) {
    const short mask = _ReplaceNULLByDefaultMask(iMask);
    if (!oCount)
        return E_INVALIDARG;
    return QexPLMTypeAttributesLoader::_withBuiltCache(this, 0, mask, [&]() -> HRESULT {
        int count = 0;
        for (const QexPLMAttributeInternal* record : _AttrCache.Records())
            if (BelongsTo(record, mask))
                ++count;
        *oCount = count;
        return S_OK;
    });
}

// The inverse of the look-up by order: both use OrderIn and count positions in the same way, so an
// index from here finds the same attribute there, as long as the orders in the mask are distinct.
HRESULT QexPLMType::GetIndexAttribute(QexPLMAttribute* iAttribute, short iMask, int* oIndex) {
    if (!iAttribute || !oIndex)
        return E_INVALIDARG;
    const short mask = _ReplaceNULLByDefaultMask(iMask);
    QexPLMAttributeInternal* wanted = nullptr;
    // This adds a reference to the record, which keeps it alive while the cache is built and
    // searched; it is released after the search, whatever its outcome.
    const HRESULT hr = iAttribute->GetAttributeInternal(&wanted);
    if (FAILED(hr))
        return hr;
    const HRESULT result = QexPLMTypeAttributesLoader::_withBuiltCache(this, 0, mask, [&]() -> HRESULT {
        int position = 0;
        *oIndex = 0; // a record outside the mask has no index
        for (const QexPLMAttributeInternal* record : _AttrCache.Records()) {
            if (!BelongsTo(record, mask))
                continue;
            ++position;
            // Compared by identity, not by name: a facade whose record has since been replaced in
            // the cache, or belongs to another type, is not found and gives S_FALSE with index 0.
            if (record == wanted) {
                *oIndex = OrderIn(record, mask, position);
                return S_OK;
            }
        }
        return S_FALSE;
    });
    wanted->Release();
    return result;
}

// Lists the attributes of a mask by placing each one at its order and then closing the gaps. The
// list must be empty on entry, because it is resized and filled by place.
HRESULT QexPLMType::ListAttributes(short iMask, QexUloList<QexPLMAttribute>& oAttributes) {
    if (!QEX_CHECK(oAttributes.Size() == 0))
        return E_INVALIDARG;
    const short mask = _ReplaceNULLByDefaultMask(iMask);
    return QexPLMTypeAttributesLoader::_withBuiltCache(this, mask == 64 ? 0 : 1, mask, [&]() -> HRESULT {
        const std::vector<QexPLMAttributeInternal*>& records = _AttrCache.Records();
        const int n = static_cast<int>(records.size());
        // One place for each record of the cache, not just those of the mask, since places are
        // written directly and may be anywhere from 1 to n.
        oAttributes.SetSize(n);
        const bool single = SingleBit(mask);
        const int bit = HighestBit(mask);
        for (int i = 1; i <= n; ++i) {
            QexPLMAttributeInternal* record = records[static_cast<std::size_t>(i - 1)];
            if (!BelongsTo(record, mask))
                continue;
            // Without a usable order a record keeps its place in the whole cache. With 5 records
            // of which the second and fourth are in mask 64, at orders 2 and 1, the fourth goes to
            // place 1 and the second to place 2; without orders they take places 2 and 4 and move
            // up to 1 and 2 at the end.
            int place = i;
            if (record->HasOrders() && single && bit < QexPLMAttributeInternal::kOrderSlots &&
                record->OrderAt(bit) > 0)
                place = record->OrderAt(bit);
            // Places outside 1..n, and places taken again by a later record, drop a record: reported.
            if (place < 1 || place > n) {
                QEX_CHECK(place >= 1 && place <= n);
                continue;
            }
            if (oAttributes[place])
                QEX_CHECK(!oAttributes[place]);
            QexPLMAttribute* facade = new QexPLMAttribute(record, mask);
            oAttributes.Set(place, facade);
            // The list holds its own reference after Set, so the one from creation is given back.
            facade->Release();
        }
        // Places of records outside the mask are still empty; callers can then walk the list
        // without testing for null.
        oAttributes.RemoveEmptyPlaces();
        return S_OK;
    });
}

HRESULT QexPLMType::ListAttributes(short iMask, QexListPtrQexPLMAttribute** oAttributes) {
    if (!oAttributes || *oAttributes)
        return E_INVALIDARG;
    QexUloList<QexPLMAttribute> listed;
    // Each failure of the listing is reported as E_FAIL, and no list is created for it.
    if (FAILED(ListAttributes(iMask, listed)))
        return E_FAIL;
    auto* out = new QexListPtrQexPLMAttribute();
    for (int i = 1; i <= listed.Size(); ++i) {
        // One reference per attribute for the returned list, since listed releases its own at the
        // end of this method.
        listed[i]->AddRef();
        out->Append(listed[i]);
    }
    *oAttributes = out;
    return S_OK;
}

// Adds an attribute known from a facade, possibly one of another type, to this type's cache. Its
// mask entry and operators are taken from the record behind the facade, and the order is read
// again from that entry.
HRESULT QexPLMType::AddAttribute(short iMask, QexPLMAttribute* iAttribute) {
    if (!iAttribute || iMask == 0)
        return E_INVALIDARG;
    QexPLMAttributeInternal* record = nullptr;
    if (FAILED(iAttribute->GetAttributeInternal(&record)) || !record)
        return E_FAIL;
    HQMIDicUsingAttributeMask* uam = record->GetUsingAttributeMask();
    // The answer for a record that has no mask entry, from which nothing could be added.
    HRESULT hr = E_INVALIDARG;
    if (uam) {
        int order = 0;
        uam->GetOrder(order);
        hr = _AddAttribute(iMask, uam, order, record->Operators());
    }
    // Given back only here because the mask entry and the operators are read through the record.
    record->Release();
    return hr;
}

// Stops at the first null or failing attribute, and those added before it stay in the cache.
// Otherwise the answer is that of the last one: S_FALSE if it was already in the mask, even when
// earlier ones were new. An empty list gives S_OK.
HRESULT QexPLMType::AddAttributes(short iMask, QexListPtrQexPLMAttribute* iAttributes) {
    if (!iAttributes || iMask == 0)
        return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (int i = 1; i <= iAttributes->Size(); ++i) {
        QexPLMAttribute* attribute = (*iAttributes)[i];
        if (!attribute)
            return E_INVALIDARG;
        hr = AddAttribute(iMask, attribute);
        if (FAILED(hr))
            return hr;
    }
    return hr;
}

HRESULT QexPLMType::GetAttributeListForOperation(const QexString& iOperation, QexListValQexString& oNames) {
    HQMIDicGenericClass* dicClass = GenericClass();
    if (!dicClass)
        return E_FAIL;
    HQMIDicList listed;
    const HRESULT hr = dicClass->ListAttributesForOperation(QexUnicodeString(iOperation), listed);
    if (SUCCEEDED(hr))
        for (int i = 1; i <= listed.Size(); ++i) {
            QexUnicodeString name;
            // Elements that are null or cannot tell their name are left out without making the
            // call fail.
            if (listed[i] && SUCCEEDED(listed[i]->GetName(name)))
                oNames.Append(name.ToQexString());
        }
    // Released on failure as well, in case the list was partly filled.
    HQMIDicReleaseList(listed);
    return hr;
}

unsigned char QexPLMType::IsBasicAttribute(const QexUloKeyString& iName) {
    return QexPLMxDicCstDefTB::GetToolsFactory().IsBasicAttribute(this, iName) ? 1 : 0;
}

HRESULT QexPLMType::GetBasicAttributeProperties(const QexUloKeyString& iName, QexUloKind& oKind,
                                                unsigned char& oFlag1, unsigned char& oFlag2,
                                                unsigned char& oFlag3) {
    return QexPLMxDicCstDefTB::GetToolsFactory().GetBasicAttributeInfo(this, iName, oKind, oFlag1, oFlag2,
                                                                       oFlag3);
}

// Gives the record itself instead of a facade. The caller must pass a null pointer and release
// what it gets; an unknown name is S_FALSE, not a failure.
HRESULT QexPLMType::_GetMaskedAttr(const QexUloKeyString& iName, QexPLMAttributeInternal*& oRecord) {
    if (iName.IsEmpty() || oRecord)
        return E_INVALIDARG;
    return QexPLMTypeAttributesLoader::_withBuiltCache(this, 0, 64, [&]() -> HRESULT {
        QexPLMAttributeInternal* record = _AttrCache.Find(iName);
        if (!record)
            return S_FALSE;
        // The reference is taken while the cache is still held; afterwards a writer could remove
        // the record before the caller uses it.
        record->AddRef();
        oRecord = record;
        return S_OK;
    });
}

// Asks the dictionary class and not the cache, so the attribute is found without regard to masks
// and the cache need not be built. The reference that comes with the element passes to the caller.
HRESULT QexPLMType::_GetMaskedAndUnmaskedAttr(const QexUloKeyString& iName, HQMIDicElement*& oElement) {
    if (oElement)
        return E_INVALIDARG;
    HQMIDicGenericClass* dicClass = GenericClass();
    if (!dicClass)
        return E_FAIL;
    HQMIDicAttribute* attribute = nullptr;
    if (FAILED(dicClass->GetAttribute(iName.GetText(), &attribute)) || !attribute)
        return E_FAIL;
    oElement = attribute;
    return S_OK;
}

HRESULT QexPLMType::GetReservedAttributeType(AttrTypes& oType) {
    QexString name;
    const HRESULT hr = GetReservedAttributeName(name);
    if (FAILED(hr))
        return hr;
    QexPLMAttribute* attribute = nullptr;
    // The facade is created under the hold and read after it; it keeps what it needs, so the type
    // can be asked for once the cache is free again.
    const HRESULT found = QexPLMTypeAttributesLoader::_withBuiltCache(this, 0, 64, [&]() -> HRESULT {
        QexPLMAttributeInternal* record = _AttrCache.Find(QexUloKeyString(QexUnicodeString(name)));
        if (!BelongsTo(record, 64))
            return S_FALSE;
        attribute = new QexPLMAttribute(record, 64);
        return S_OK;
    });
    // S_FALSE for a reserved name that is not in mask 64 goes back to the caller with oType
    // unchanged, so a test for success alone is not enough.
    if (found != S_OK)
        return found;
    oType = attribute->GetAttributeType();
    attribute->Release();
    return S_OK;
}

void QexPLMType::_Dump(short iMask, const QexString& iAttributeName) {
    // Tested first so that a dump costs next to nothing while the channel is off.
    if (!DumpChannel().IsActive() || iAttributeName.IsEmpty())
        return;
    // Read from the cache directly: the dump runs while the cache fills.
    const QexPLMTypeAttrCache::Reading reading(_AttrCache);
    const QexPLMAttributeInternal* record =
        _AttrCache.Find(QexUloKeyString(QexUnicodeString(iAttributeName)));
    const short mask = _ReplaceNULLByDefaultMask(iMask);
    if (!BelongsTo(record, mask))
        return;
    int order = 0;
    // Only a single mask has one stored order to show; for a mask such as 40 the line says 0.
    if (SingleBit(mask) && HighestBit(mask) < QexPLMAttributeInternal::kOrderSlots)
        order = record->OrderAt(HighestBit(mask));
    QexString typeName;
    GetId(typeName);
    const std::string line = "->QexPLMType::_Dump(): typeName " + typeName.str() +
                             "attr name: " + iAttributeName.str() + " order: " + std::to_string(order);
    DumpChannel().Write(line.c_str());
}
