/*
 * Answers the dictionary interfaces for attributes and for what describes their values, from the
 * node behind each element. A read method pairs its operation id with a slot key and leaves the
 * work to a helper inherited from the element base. Methods with a longer body call Enter with
 * their operation id and go on only when it gives S_OK. Those that change the store then take its
 * creation lock before they look up argument nodes or write. A mask is filled in two calls:
 * CreateAttributeMask makes the node, CreateUsingAttributeMask puts it to use.
 */
#include <qex/QexDicAttributeImpl.h>

#include <qex/HQMIDicGenericClass.h>
#include <qex/QexDicCreation.h>

HRESULT QexDicAttributeImpl::GetAccessMode(HQMDicACCESSMODE& out) {
    return ReadInt(QexDicOp::GetAccessMode, QexDicInt::AccessMode, out);
}
HRESULT QexDicAttributeImpl::GetMagnitude(QexUnicodeString& out) {
    return ReadText(QexDicOp::GetMagnitude, QexDicText::Magnitude, out);
}
HRESULT QexDicAttributeImpl::GetPrimitiveType(HQMDicPRIMITIVEType& out) {
    return ReadInt(QexDicOp::GetPrimitiveType, QexDicInt::PrimitiveType, out);
}
// There is no out argument: the HRESULT carries the answer. GetFlag is the one yes-or-no method of
// this class that fills a bool instead.
HRESULT QexDicAttributeImpl::IsPLMImpacting() {
    return Ask(QexDicOp::IsPLMImpacting, QexDicFlag::PlmImpacting);
}
HRESULT QexDicAttributeImpl::IsMultiValuated() {
    return Ask(QexDicOp::IsMultiValuated, QexDicFlag::MultiValued);
}
HRESULT QexDicAttributeImpl::IsEnumeration() {
    return Ask(QexDicOp::IsEnumeration, QexDicFlag::Enumeration);
}
HRESULT QexDicAttributeImpl::GetRange(HQMIDicRange** out) {
    return HandLink(QexDicOp::GetRange, QexDicLink::Range, out);
}
HRESULT QexDicAttributeImpl::IsResetOnCloning() {
    return Ask(QexDicOp::IsResetOnCloning, QexDicFlag::ResetOnCloning);
}
HRESULT QexDicAttributeImpl::IsResetOnNewVersion() {
    return Ask(QexDicOp::IsResetOnNewVersion, QexDicFlag::ResetOnNewVersion);
}
HRESULT QexDicAttributeImpl::HasDefaultDefault() {
    return Ask(QexDicOp::HasDefaultDefault, QexDicFlag::DefaultDefault);
}
HRESULT QexDicAttributeImpl::IsKeepFormat() {
    return Ask(QexDicOp::IsKeepFormat, QexDicFlag::KeepFormat);
}
HRESULT QexDicAttributeImpl::GetExposition(int& out) {
    return ReadInt(QexDicOp::GetExposition, QexDicInt::Exposition, out);
}
HRESULT QexDicAttributeImpl::GetVisibility(int& out) {
    return ReadInt(QexDicOp::GetVisibility, QexDicInt::Visibility, out);
}
HRESULT QexDicAttributeImpl::GetClientEditability(int& out) {
    return ReadInt(QexDicOp::GetClientEditability, QexDicInt::ClientEditability, out);
}
HRESULT QexDicAttributeImpl::GetRUQExposition(int& out) {
    return ReadInt(QexDicOp::GetRUQExposition, QexDicInt::RuqExposition, out);
}
HRESULT QexDicAttributeImpl::GetSetOnlyOnce(HQMDicSETONLYONCE& out) {
    return ReadInt(QexDicOp::GetSetOnlyOnce, QexDicInt::SetOnlyOnce, out);
}
HRESULT QexDicAttributeImpl::ListAuthorizedValues(QexListValQexUnicodeString& out, int mode) {
    // Only mode 0 picks the declared values; another number, 2 or -1 as much as 1, picks the
    // display texts.
    return ReadList(QexDicOp::ListAuthorizedValues,
                    mode == 0 ? QexDicTexts::AuthorizedValues : QexDicTexts::AuthorizedDisplays, out);
}
// The unnamed flag has no effect on the result.
HRESULT QexDicAttributeImpl::GetDefaultValue(QexUnicodeString& out, int) {
    return ReadText(QexDicOp::GetDefaultValue, QexDicText::Default, out);
}
HRESULT QexDicAttributeImpl::GetSimpleType(HQMIDicElement** out) {
    return HandLink(QexDicOp::GetSimpleType, QexDicLink::SimpleType, out);
}
HRESULT QexDicAttributeImpl::GetFlag(bool& out) {
    return ReadFlag(QexDicOp::GetFlag, QexDicFlag::Flag, out);
}

HRESULT QexDicSimpleTypeImpl::GetPrimitiveType(HQMDicPRIMITIVEType& out) {
    return ReadInt(QexDicOp::GetPrimitiveType, QexDicInt::PrimitiveType, out);
}

HRESULT QexDicMaskImpl::SetAlias(const QexUnicodeString& alias) {
    // A result other than S_OK, S_FALSE included, ends the call before the lock is taken and
    // leaves the alias as it was.
    if (HRESULT hr = Enter(QexDicOp::SetAlias); hr != S_OK)
        return hr;
    std::lock_guard<std::mutex> guard(_store.CreationLock());
    _node.SetText(QexDicText::Alias, alias.str());
    return S_OK;
}

// Binds the mask to a class once and does not move it later. The argument must resolve to a node
// of one of the four class-like types below, else the result is E_INVALIDARG. For a mask already
// bound, the same class gives S_FALSE and another class E_FAIL.
HRESULT QexDicMaskImpl::AttachToClass(HQMIDicGenericClass* owner) {
    if (HRESULT hr = Enter(QexDicOp::AttachToClass); hr != S_OK)
        return hr;
    std::lock_guard<std::mutex> guard(_store.CreationLock());
    QexDicNode* cls = _store.NodeOf(owner);
    if (!cls || (cls->type != HQMDicCLASS && cls->type != HQMDicINTERFACE && cls->type != HQMDicEXTENSION &&
                 cls->type != HQMDicRELATIONCLASS))
        return E_INVALIDARG;
    // This test and the attach share one hold of the lock; without it two threads could both find
    // the mask unbound and attach it to different classes.
    if (QexDicNode* current = _node.Link(QexDicLink::MaskClass))
        return current == cls ? S_FALSE : E_FAIL;
    QexDicAttachMask(_node, *cls);
    return S_OK;
}

HRESULT QexDicMaskImpl::ListUsingAttributeMasks(HQMIDicList& out, int) {
    return HandList(QexDicOp::ListUsingAttributeMasks, QexDicChildren::UsingAttributeMasks, out);
}

// Makes an attribute mask for a simple or volatile attribute. The new node is not added to this
// mask's list: the caller passes the result on to CreateUsingAttributeMask for that. out is set to
// null before Enter and the type check, so a failure there leaves no stale pointer.
HRESULT QexDicMaskImpl::CreateAttributeMask(HQMIDicSimple* attribute, HQMIDicAttributeMask** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (HRESULT hr = Enter(QexDicOp::CreateAttributeMask); hr != S_OK)
        return hr;
    std::lock_guard<std::mutex> guard(_store.CreationLock());
    QexDicNode* simple = _store.NodeOf(attribute);
    if (!simple || (simple->type != HQMDicSIMPLE && simple->type != HQMDicVOLATILE))
        return E_INVALIDARG;
    QexDicNode* am = _store.NewNode(HQMDicATTRIBUTEMASK, simple->name);
    am->Link(QexDicLink::Attribute) = simple;
    // The owner is copied from the mask, so the new node belongs to whatever owns the mask, not to
    // the mask itself.
    am->owner = _node.owner;
    return Give(am, out);
}

// Appends one entry to this mask's children on each call, without looking for an earlier entry of
// the same attribute mask. def.order is stored but does not place the entry: calls with orders 20
// and 10 leave the children as 20, 10.
HRESULT QexDicMaskImpl::CreateUsingAttributeMask(HQMIDicAttributeMask* attributeMask,
                                                 const HQMDicUsingAttributeMaskDef& def) {
    if (HRESULT hr = Enter(QexDicOp::CreateUsingAttributeMask); hr != S_OK)
        return hr;
    std::lock_guard<std::mutex> guard(_store.CreationLock());
    QexDicNode* am = _store.NodeOf(attributeMask);
    if (!am || am->type != HQMDicATTRIBUTEMASK)
        return E_INVALIDARG;
    const QexDicNode* attribute = am->Link(QexDicLink::Attribute);
    // The entry is named after the attribute behind the attribute mask; the attribute mask's own
    // name serves when that link is null.
    QexDicNode* uam = _store.NewNode(HQMDicUSINGATTRIBUTEMASK, attribute ? attribute->name : am->name);
    uam->Link(QexDicLink::AttributeMask) = am;
    uam->SetInt(QexDicInt::Order, def.order);
    uam->SetInt(QexDicInt::AccessMode, def.accessMode);
    uam->SetFlag(QexDicFlag::Visible, def.visible != 0);
    uam->SetFlag(QexDicFlag::Mandatory, def.mandatory != 0);
    uam->owner = _node.owner;
    _node.ChildrenToFill(QexDicChildren::UsingAttributeMasks).push_back(uam);
    return S_OK;
}

HRESULT QexDicAttributeMaskImpl::GetAttribute(HQMIDicElement** out) {
    return HandLink(QexDicOp::GetAttribute, QexDicLink::Attribute, out);
}
HRESULT QexDicAttributeMaskImpl::GetEnum(HQMIDicEnumeration** out) {
    return HandLink(QexDicOp::GetEnum, QexDicLink::Enum, out);
}
HRESULT QexDicAttributeMaskImpl::GetHelpEnum(HQMIDicEnumeration** out) {
    return HandLink(QexDicOp::GetHelpEnum, QexDicLink::HelpEnum, out);
}

HRESULT QexDicUsingAttributeMaskImpl::GetAttributeMask(HQMIDicAttributeMask** out) {
    return HandLink(QexDicOp::GetAttributeMask, QexDicLink::AttributeMask, out);
}
HRESULT QexDicUsingAttributeMaskImpl::GetOrder(int& out) {
    return ReadInt(QexDicOp::GetOrder, QexDicInt::Order, out);
}
HRESULT QexDicUsingAttributeMaskImpl::GetAccessMode(HQMDicACCESSMODE& out) {
    return ReadInt(QexDicOp::GetAccessMode, QexDicInt::AccessMode, out);
}
HRESULT QexDicUsingAttributeMaskImpl::IsMandatory() {
    return Ask(QexDicOp::IsMandatory, QexDicFlag::Mandatory);
}
HRESULT QexDicUsingAttributeMaskImpl::IsMultiValuated() {
    return Ask(QexDicOp::IsMultiValuated, QexDicFlag::MultiValued);
}
HRESULT QexDicUsingAttributeMaskImpl::GetMaxLength(int* out) {
    // The length comes back through a pointer, so null must be refused before *out is formed for
    // the helper.
    if (!out)
        return E_INVALIDARG;
    return ReadInt(QexDicOp::GetMaxLength, QexDicInt::MaxLength, *out);
}
HRESULT QexDicUsingAttributeMaskImpl::GetExchangeTag(bool& out) {
    return ReadFlag(QexDicOp::GetExchangeTag, QexDicFlag::ExchangeTag, out);
}
HRESULT QexDicUsingAttributeMaskImpl::GetPrimitiveType(HQMDicPRIMITIVEType& out) {
    return ReadInt(QexDicOp::GetPrimitiveType, QexDicInt::PrimitiveType, out);
}
// Chooses by mode as the attribute class does, but names the slots of the using-attribute mask's
// own node.
HRESULT QexDicUsingAttributeMaskImpl::ListAuthorizedValues(QexListValQexUnicodeString& out, int mode) {
    return ReadList(QexDicOp::ListAuthorizedValues,
                    mode == 0 ? QexDicTexts::AuthorizedValues : QexDicTexts::AuthorizedDisplays, out);
}
HRESULT QexDicUsingAttributeMaskImpl::GetDefaultValue(QexUnicodeString& out, int) {
    return ReadText(QexDicOp::GetDefaultValue, QexDicText::Default, out);
}
HRESULT QexDicUsingAttributeMaskImpl::ListHelpValues(QexListValQexUnicodeString& out) {
    return ReadList(QexDicOp::ListHelpValues, QexDicTexts::HelpValues, out);
}

HRESULT QexDicEnumerationImpl::ListEnumerators(HQMIDicList& out) {
    return HandList(QexDicOp::ListEnumerators, QexDicChildren::Enumerators, out);
}
// Appends the enumerators' names in the order of the child list. out is not cleared here, so
// entries already in it stay.
HRESULT QexDicEnumerationImpl::ListEnumeratorNames(QexListValQexUnicodeString& out) {
    if (HRESULT hr = Enter(QexDicOp::ListEnumeratorNames); hr != S_OK)
        return hr;
    for (const QexDicNode* e : _node.Children(QexDicChildren::Enumerators))
        out.Append(QexUnicodeString(e->name));
    return S_OK;
}
// Searches the enumerators in order for an equal name. One without a value is passed over and the
// search goes on: with A unset followed by A = 4, the key A gives 4. Without a match the result is
// E_FAIL and out keeps its old value.
HRESULT QexDicEnumerationImpl::GetValueOfKey(const QexUnicodeString& name, int& out) {
    if (HRESULT hr = Enter(QexDicOp::GetValueOfKey); hr != S_OK)
        return hr;
    for (const QexDicNode* e : _node.Children(QexDicChildren::Enumerators))
        if (e->name == name.str() && e->Int(QexDicInt::Value)) {
            out = *e->Int(QexDicInt::Value);
            return S_OK;
        }
    return E_FAIL;
}

HRESULT QexDicEnumeratorImpl::GetValue(int& out) {
    return ReadInt(QexDicOp::GetValue, QexDicInt::Value, out);
}

HRESULT QexDicRangeImpl::ListRangeClauses(HQMIDicList& out) {
    return HandList(QexDicOp::ListRangeClauses, QexDicChildren::RangeClauses, out);
}

HRESULT QexDicRangeClauseImpl::GetValue(QexUnicodeString& out) {
    return ReadText(QexDicOp::GetValue, QexDicText::Value, out);
}
