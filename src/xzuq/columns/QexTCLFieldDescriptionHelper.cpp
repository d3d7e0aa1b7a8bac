#include <havrel/QexTCLFieldDescriptionHelper.h>

#include <qex/QexCheck.h>
#include <qex/QexOxDevActivation.h>

using QexA5::FieldDescription;

namespace {

bool IsRefusedKind(QexUloKind kind) {
    return kind == QexUloKind_Time || kind == QexUloKind_List || kind == QexUloKind_Reference;
}

FieldDescription Refused(const char* message) {
    QexAssertionFailed(message, __FILE__, __LINE__);
    return FieldDescription();
}

} // namespace

FieldDescription QexTCLFieldDescriptionHelper::CreateSingleDef(QexUloKind kind, bool acceptEmpty, bool flag0,
                                                               bool byteSetting, int numberA) {
    if (!QEX_CHECK(!IsRefusedKind(kind)))
        return FieldDescription();
    if (!QEX_CHECK(acceptEmpty || (kind != QexUloKind_Date && kind != QexUloKind_Enum)))
        return FieldDescription();
    if (kind == QexUloKind_Enum)
        return Refused(
            "***ERROR*** Please use QexTCLFieldDescriptionHelper::CreateSingleDef with QexPLMType and "
            "QexPLMAttribute.");
    FieldDescription field;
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
    if (field.GetValueKind() != QexUloKind_Invalid) {
        field.SetKey(key);
        field.SetLabel(key);
    }
    return field;
}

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
