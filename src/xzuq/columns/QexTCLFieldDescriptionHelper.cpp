/*
 * Builds column descriptions in layers. The forms that take only a kind check it and fill in flags
 * and numbers, the keyed forms add key and label, the forms with a type add classification and
 * type key, and the forms with an attribute derive the kind and call down through these layers.
 * Enumeration attributes leave that path for EnumerationDef, since the kind-based forms refuse
 * them. A refusal travels upwards as a default description, which the key and type layers
 * recognise by its value kind QexUloKind_Invalid before they add their part.
 */
#include <havrel/QexTCLFieldDescriptionHelper.h>

#include <havrel/QexA5EnumFactory.h>
#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMMappingRemovalOnComplexType.h>
#include <havrel/QexPLMRWxZUQTB.h>
#include <havrel/QexPLMType.h>
#include <qex/QexCheck.h>
#include <qex/QexOxDevActivation.h>
#include <qex/QexUloSR.h>

using QexA5::FieldDescription;

namespace {

// Shared by the single-valued and multi-valued base forms so that both refuse the same kinds. Enum
// passes this test because those forms answer it with a message that names the overload to use.
bool IsRefusedKind(QexUloKind kind) {
    return kind == QexUloKind_Time || kind == QexUloKind_List || kind == QexUloKind_Reference;
}

FieldDescription Refused(const char* message) {
    QexAssertionFailed(message, __FILE__, __LINE__);
    return FieldDescription();
}

} // namespace

// Base of the single-valued forms. The checks stop at the first that fails, before a description
// is filled in, so a refusal carries none of the arguments.
FieldDescription QexTCLFieldDescriptionHelper::CreateSingleDef(QexUloKind kind, bool acceptEmpty, bool flag0,
                                                               bool byteSetting, int numberA) {
    if (!QEX_CHECK(!IsRefusedKind(kind)))
        return FieldDescription();
    // A date or an enumeration without acceptEmpty stops here, so the message below is reached
    // only by an enumeration with acceptEmpty set.
    if (!QEX_CHECK(acceptEmpty || (kind != QexUloKind_Date && kind != QexUloKind_Enum)))
        return FieldDescription();
    if (kind == QexUloKind_Enum)
        return Refused(
            "***ERROR*** Please use QexTCLFieldDescriptionHelper::CreateSingleDef with QexPLMType and "
            "QexPLMAttribute.");
    FieldDescription field;
    // The kind parsed and the kind held are the same here; EnumerationDef is the one place that
    // sets them apart.
    field.SetParsedKind(kind);
    field.SetValueKind(kind);
    field.SetFlags((flag0 ? FieldDescription::kFlag0 : 0u) |
                   (acceptEmpty ? FieldDescription::kAcceptEmpty : 0u));
    field.SetByteSetting(byteSetting ? 1 : 0);
    field.SetNumberA(numberA);
    field.SetNumberB(0);
    return field;
}

FieldDescription QexTCLFieldDescriptionHelper::CreateSingleDef(const QexUloKeyString& key, QexUloKind kind,
                                                               bool acceptEmpty, bool flag0, bool byteSetting,
                                                               int numberA) {
    FieldDescription field = CreateSingleDef(kind, acceptEmpty, flag0, byteSetting, numberA);
    // The base form signals a refusal through the value kind, and such a description goes back as
    // it came. The test relies on a default-constructed description having the kind
    // QexUloKind_Invalid.
    if (field.GetValueKind() != QexUloKind_Invalid) {
        field.SetKey(key);
        field.SetLabel(key);
    }
    return field;
}

// Base of the multi-valued forms. Unlike the single-valued base it takes a date without
// acceptEmpty, and it gives the column a default value for the whole list.
FieldDescription QexTCLFieldDescriptionHelper::CreateMultiDef(QexUloKind kind, bool acceptEmpty, bool flag0,
                                                              int numberA, int numberB) {
    if (!QEX_CHECK(!IsRefusedKind(kind)))
        return FieldDescription();
    if (kind == QexUloKind_Enum)
        return Refused(
            "***ERROR*** Please use QexTCLFieldDescriptionHelper::CreateMultiDef with QexPLMType and "
            "QexPLMAttribute.");
    FieldDescription field;
    field.SetParsedKind(kind);
    field.SetValueKind(kind);
    field.SetFlags(FieldDescription::kMultiValued | FieldDescription::kMultiShape |
                   (flag0 ? FieldDescription::kFlag0 : 0u) |
                   (acceptEmpty ? FieldDescription::kAcceptEmpty : 0u));
    field.SetNumberA(numberA);
    field.SetNumberB(numberB);
    // The element kind of the default list stays Unset unless the activation answers exactly 1.
    // Then it follows the column's kind, with one exception: Integer gives a list of Integer, but
    // Column gives a list of Binary.
    QexUloKind element = QexUloKind_Unset;
    if (QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() == 1)
        element = kind == QexUloKind_Column ? QexUloKind_Binary : kind;
    field.set_mv_def_value(QexUloAny::BuildDefaultValue(QexUloKind_List, element, true));
    return field;
}

FieldDescription QexTCLFieldDescriptionHelper::CreateMultiDef(const QexUloKeyString& key, QexUloKind kind,
                                                              bool acceptEmpty, bool flag0, int numberA,
                                                              int numberB) {
    FieldDescription field = CreateMultiDef(kind, acceptEmpty, flag0, numberA, numberB);
    if (field.GetValueKind() != QexUloKind_Invalid) {
        field.SetKey(key);
        field.SetLabel(key);
    }
    return field;
}

HRESULT QexTCLFieldDescriptionHelper::SpecificConversionForTCLParser(AttrTypes type, QexUloKind& kind) {
    // Set before the switch, so that a type without a case leaves Invalid in the caller's variable
    // and not a value from earlier.
    kind = QexUloKind_Invalid;
    switch (type) {
    case AttrTypes_String:
        kind = QexUloKind_String;
        return S_OK;
    case AttrTypes_Integer:
        kind = QexUloKind_Integer;
        return S_OK;
    case AttrTypes_Binary:
        kind = QexUloKind_Binary;
        return S_OK;
    case AttrTypes_Double:
        kind = QexUloKind_Double;
        return S_OK;
    case AttrTypes_Date:
        kind = QexUloKind_Date;
        return S_OK;
    case AttrTypes_Boolean:
        kind = QexUloKind_Boolean;
        return S_OK;
    case AttrTypes_Enum:
        kind = QexUloKind_Enum;
        return S_OK;
    default:
        return E_FAIL;
    }
}

// The classification is written before the key is asked for, so a false answer leaves the field
// half filled. A caller must drop the field then, as the three callers here do by returning a
// default description.
bool QexTCLFieldDescriptionHelper::SetTypeOf(QexPLMType& type, FieldDescription& field) {
    field.SetClassification(QexPLMMappingRemovalOnComplexType::Convert(type.GetMetaType()));
    QexUloKeyString key;
    if (!QEX_CHECK(SUCCEEDED(QexPLMRWxZUQTB::GetToolsFactory().GetTypeKey(&type, key))))
        return false;
    field.AddTypeKey(key);
    return true;
}

FieldDescription QexTCLFieldDescriptionHelper::CreateSingleDef(QexPLMType* type, const QexUloKeyString& key,
                                                               QexUloKind kind, bool acceptEmpty, bool flag0,
                                                               bool byteSetting, int numberA) {
    if (!QEX_CHECK(type))
        return FieldDescription();
    FieldDescription field = CreateSingleDef(key, kind, acceptEmpty, flag0, byteSetting, numberA);
    // The order of the two tests matters: for a description already refused, the tools are not
    // asked for a type key.
    if (field.GetValueKind() == QexUloKind_Invalid || !SetTypeOf(*type, field))
        return FieldDescription();
    return field;
}

FieldDescription QexTCLFieldDescriptionHelper::CreateMultiDef(QexPLMType* type, const QexUloKeyString& key,
                                                              QexUloKind kind, bool acceptEmpty, bool flag0,
                                                              int numberA, int numberB) {
    if (!QEX_CHECK(type))
        return FieldDescription();
    FieldDescription field = CreateMultiDef(key, kind, acceptEmpty, flag0, numberA, numberB);
    if (field.GetValueKind() == QexUloKind_Invalid || !SetTypeOf(*type, field))
        return FieldDescription();
    return field;
}

// Fills the description itself instead of going through the kind-based forms, so a change to the
// flags or numbers of those forms does not reach enumeration columns.
FieldDescription QexTCLFieldDescriptionHelper::EnumerationDef(QexPLMType& type, QexPLMAttribute& attribute,
                                                              bool multi, bool acceptEmpty, bool flag0,
                                                              int numberA) {
    FieldDescription field;
    field.SetKey(attribute.GetId());
    field.SetLabel(attribute.GetId());
    if (!SetTypeOf(type, field))
        return FieldDescription();
    // The parser reads an Integer while the column's value is an Enum; the factory built below
    // from the attribute's values and keys links the two.
    field.SetParsedKind(QexUloKind_Integer);
    field.SetValueKind(QexUloKind_Enum);
    QexRawCollint values;
    QexListValQexString keys;
    if (!QEX_CHECK(SUCCEEDED(attribute.GetEnumerationInfo(values, keys))))
        return FieldDescription();
    QexUloSR<QexA5EnumFactory> factory;
    // The name joins both ids, so attributes with the same id on two types get different factory
    // names: type Part with attribute Status gives ENUMFactory_Part_Status.
    factory.Attach(new QexA5EnumFactory("ENUMFactory_" + type.GetId(0).GetText().str() + "_" +
                                            attribute.GetId().GetText().str(),
                                        values, keys));
    field.SetFactory(factory.Get());
    if (!multi) {
        field.SetFlags(FieldDescription::kFlag0 | (acceptEmpty ? FieldDescription::kAcceptEmpty : 0u));
        field.SetNumberA(numberA);
        field.SetNumberB(0);
        return field;
    }
    field.SetFlags(FieldDescription::kMultiValued | FieldDescription::kMultiShape |
                   FieldDescription::kAcceptEmpty | (flag0 ? FieldDescription::kFlag0 : 0u));
    field.SetNumberA(1);
    field.SetNumberB(2);
    // The element kind is Enum whatever the activation says, unlike in CreateMultiDef, where it
    // may stay Unset.
    field.set_mv_def_value(QexUloAny::BuildDefaultValue(QexUloKind_List, QexUloKind_Enum, true));
    return field;
}

FieldDescription QexTCLFieldDescriptionHelper::CreateSingleDef(QexPLMType* type, QexPLMAttribute* attribute,
                                                               bool acceptEmpty, bool flag0, bool byteSetting,
                                                               int numberA) {
    // The pointers are checked first because the second check calls the attribute. IsMultiValuated
    // answers an HRESULT, and S_FALSE is a success code too, hence the comparison with S_OK. Any
    // other answer, a failure included, counts as single-valued here.
    if (!QEX_CHECK(type && attribute) || !QEX_CHECK(attribute->IsMultiValuated() != S_OK))
        return FieldDescription();
    const AttrTypes attributeType = attribute->GetAttributeType();
    QexUloKind kind = QexUloKind_Invalid;
    if (!QEX_CHECK(SUCCEEDED(SpecificConversionForTCLParser(attributeType, kind))))
        return FieldDescription();
    // Enumerations must branch off before the call below, which would refuse them.
    if (kind == QexUloKind_Enum)
        return EnumerationDef(*type, *attribute, false, acceptEmpty, flag0, numberA);
    // The base form refuses a date without acceptEmpty, so it is forced on for dates: with
    // acceptEmpty false, a Date attribute is still built with true, an Integer one with false.
    return CreateSingleDef(type, attribute->GetId(), kind, acceptEmpty || attributeType == AttrTypes_Date,
                           flag0, byteSetting, numberA);
}

// Short form for columns that take no empty values; a date still does, through the form it calls.
FieldDescription QexTCLFieldDescriptionHelper::CreateSingleDef(QexPLMType* type, QexPLMAttribute* attribute,
                                                               bool flag0, bool byteSetting, int numberA) {
    return CreateSingleDef(type, attribute, false, flag0, byteSetting, numberA);
}

FieldDescription QexTCLFieldDescriptionHelper::CreateMultiDef(QexPLMType* type, QexPLMAttribute* attribute,
                                                              bool flag0, int numberA, int numberB) {
    // Only S_OK lets the attribute through, so a failed answer is refused here, where the
    // single-valued form goes on with it.
    if (!QEX_CHECK(type && attribute) || !QEX_CHECK(attribute->IsMultiValuated() == S_OK))
        return FieldDescription();
    QexUloKind kind = QexUloKind_Invalid;
    if (!QEX_CHECK(SUCCEEDED(SpecificConversionForTCLParser(attribute->GetAttributeType(), kind))))
        return FieldDescription();
    if (kind == QexUloKind_Enum)
        return EnumerationDef(*type, *attribute, true, true, flag0, numberA);
    // Empty values are accepted whatever the kind, so dates need no case of their own as in the
    // single-valued form.
    return CreateMultiDef(type, attribute->GetId(), kind, true, flag0, numberA, numberB);
}
