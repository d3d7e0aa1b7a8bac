#pragma once
// Typed PLM values in any-values: the plain accessors (forwarded to the platform's typed accessors),
// identifiers in holder objects, identifier texts, typed empty values, classification by attribute
// type and by attribute kind, and the text forms of a value.
//
// Classification answers S_QEX_EMPTY_VALUE (0x00040B40) for a value without typed content while the
// developer switch IsAttrWithoutDfltOfDfltSupported is on, S_OK in its place while it is off. A value
// marked as a list classifies as multi-valued whatever its length.
#include <cstdint>

#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMUloAttr.h>
#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMID.h>
#include <qex/QexPLMSemanticRelation.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexRawColl.h>
#include <qex/QexString.h>
#include <qex/QexTime.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUnicodeString.h>

class QexPLMAttribute;
class QexPLMType;
class QexPLMTypeH;

class HAVREL_API QexPLMUloHelpers {
public:
    QexPLMUloHelpers() = delete;

    // Converters of the text forms.
    using BinaryToText = QexUnicodeString (*)(const QexBinary&);
    using TimeToText = QexUnicodeString (*)(const QexTime&);
    using EnumToText = QexUnicodeString (*)(const QexUloAny&);

    // --- plain accessors ---------------------------------------------------------------------------
    static HRESULT AppendBinary(QexUloAny& any, const QexBinary& value);
    static HRESULT AppendBoolean(QexUloAny& any, unsigned char value);
    static HRESULT AppendBoolean(QexUloAny& any, bool value);
    static HRESULT AppendDouble(QexUloAny& any, double value);
    static HRESULT AppendInteger(QexUloAny& any, int value);
    static HRESULT AppendString(QexUloAny& any, const QexUnicodeString& value);
    static HRESULT AppendTime(QexUloAny& any, const QexTime& value);

    static HRESULT GetBinary(const QexUloAny& any, QexBinary& out, int index);
    static HRESULT GetBinary(const QexUloAny& any, QexListValQexBinary& out);
    static HRESULT GetBinary(const QexUloAny& any, QexUloArray<QexBinary>& out);
    static HRESULT GetBoolean(const QexUloAny& any, unsigned char& out, int index);
    static HRESULT GetBoolean(const QexUloAny& any, bool& out, int index);
    static HRESULT GetBoolean(const QexUloAny& any, QexListValQexBoolean& out);
    static HRESULT GetBoolean(const QexUloAny& any, QexUloArray<unsigned char>& out);
    static HRESULT GetBoolean(const QexUloAny& any, QexUloArray<bool>& out);
    static HRESULT GetDouble(const QexUloAny& any, double& out, int index);
    static HRESULT GetDouble(const QexUloAny& any, QexRawColldouble& out);
    static HRESULT GetDouble(const QexUloAny& any, QexUloArray<double>& out);
    static HRESULT GetEnum(const QexUloAny& any, int& out, int index);
    static HRESULT GetEnum(const QexUloAny& any, QexUloKeyString& out, int index);
    static HRESULT GetEnum(const QexUloAny& any, QexRawCollint& out);
    static HRESULT GetEnum(const QexUloAny& any, QexUloArray<int>& out);
    static HRESULT GetEnum(const QexUloAny& any, QexUloArray<QexUloKeyString>& out);
    static HRESULT GetInteger(const QexUloAny& any, int& out, int index);
    static HRESULT GetInteger(const QexUloAny& any, QexRawCollint& out);
    static HRESULT GetInteger(const QexUloAny& any, QexUloArray<int>& out);
    static HRESULT GetLong(const QexUloAny& any, std::int64_t& out, int index);
    static HRESULT GetString(const QexUloAny& any, QexUnicodeString& out, int index);
    static HRESULT GetString(const QexUloAny& any, QexListValQexUnicodeString& out);
    static HRESULT GetString(const QexUloAny& any, QexUloArray<QexUnicodeString>& out);
    static HRESULT GetString(const QexUloAny& any, QexUloOrderedOSet<QexUnicodeString>& out);
    static HRESULT GetTime(const QexUloAny& any, QexTime& out, int index);
    static HRESULT GetTime(const QexUloAny& any, QexListValQexTime& out);
    static HRESULT GetTime(const QexUloAny& any, QexUloArray<QexTime>& out);

    static HRESULT SetBinary(QexUloAny& any, const QexBinary& value);
    static HRESULT SetBinary(QexUloAny& any, const QexListValQexBinary& values);
    static HRESULT SetBinary(QexUloAny& any, const QexUloArray<QexBinary>& values);
    static HRESULT SetBoolean(QexUloAny& any, unsigned char value);
    static HRESULT SetBoolean(QexUloAny& any, bool value);
    static HRESULT SetBoolean(QexUloAny& any, const QexListValQexBoolean& values);
    static HRESULT SetBoolean(QexUloAny& any, const QexUloArray<unsigned char>& values);
    static HRESULT SetBoolean(QexUloAny& any, const QexUloArray<bool>& values);
    static HRESULT SetDouble(QexUloAny& any, double value);
    static HRESULT SetDouble(QexUloAny& any, const QexRawColldouble& values);
    static HRESULT SetDouble(QexUloAny& any, const QexUloArray<double>& values);
    static HRESULT SetInteger(QexUloAny& any, int value);
    static HRESULT SetInteger(QexUloAny& any, const QexRawCollint& values);
    static HRESULT SetInteger(QexUloAny& any, const QexUloArray<int>& values);
    static HRESULT SetString(QexUloAny& any, const QexUnicodeString& value);
    static HRESULT SetString(QexUloAny& any, const QexListValQexUnicodeString& values);
    static HRESULT SetString(QexUloAny& any, const QexUloArray<QexUnicodeString>& values);
    static HRESULT SetString(QexUloAny& any, const QexUloOrderedOSet<QexUnicodeString>& values);
    static HRESULT SetTime(QexUloAny& any, const QexTime& value);
    static HRESULT SetTime(QexUloAny& any, const QexListValQexTime& values);
    static HRESULT SetTime(QexUloAny& any, const QexUloArray<QexTime>& values);

    // --- enumerations: (key, index) pairs checked against the attribute's enumeration --------------
    static HRESULT SetEnum(QexPLMAttribute* attribute, const QexUloKeyString& key, QexUloAny& out);
    static HRESULT SetEnum(QexPLMAttribute* attribute, int index, QexUloAny& out);
    static HRESULT SetEnum(QexPLMType* type, const QexString& attrName, const QexUloKeyString& key,
                           QexUloAny& out);
    static HRESULT SetEnum(QexPLMType* type, const QexString& attrName, int index, QexUloAny& out);
    static HRESULT SetEnum(QexPLMType* type, const QexString& attrName, const QexUloArray<int>& indices,
                           QexUloAny& out);
    static HRESULT SetEnum(QexPLMType* type, const QexString& attrName, const QexRawCollint& indices,
                           QexUloAny& out);
    static HRESULT SetEnum(QexPLMType* type, const QexString& attrName,
                           const QexUloArray<QexUloKeyString>& keys, QexUloAny& out);
    static HRESULT AppendEnum(QexPLMAttribute* attribute, const QexUnicodeString& key, QexUloAny& list);
    static HRESULT AppendEnum(QexPLMAttribute* attribute, int index, QexUloAny& list);
    static HRESULT AppendEnum(QexPLMType* type, const QexString& attrName, const QexUnicodeString& key,
                              QexUloAny& list);
    static HRESULT AppendEnum(QexPLMType* type, const QexString& attrName, int index, QexUloAny& list);

    // --- identifiers in holders ----------------------------------------------------------------
    static HRESULT SetPLMID(QexUloAny& any, const QexPLMID& id);
    // An empty list leaves the value as it was.
    static HRESULT SetPLMID(QexUloAny& any, const QexListValQexPLMID& ids);
    static HRESULT GetPLMID(const QexUloAny& any, QexPLMID& out, int index);
    // The list is emptied first; on failure it keeps the identifiers read so far.
    static HRESULT GetPLMID(const QexUloAny& any, QexListValQexPLMID& out);
    static HRESULT SetPLMTypeId(QexUloAny& any, const QexPLMTypeId& id);
    static HRESULT SetPLMTypeId(QexUloAny& any, const QexListValQexPLMTypeId& ids);
    static HRESULT GetPLMTypeId(const QexUloAny& any, QexPLMTypeId& out, int index);
    static HRESULT GetPLMTypeId(const QexUloAny& any, QexListValQexPLMTypeId& out);
    static HRESULT SetSemanticRelation(QexUloAny& any, const QexPLMSemanticRelation& relation);
    // out must be null on entry; on success it receives a new object that the caller deletes.
    static HRESULT GetSemanticRelation(const QexUloAny& any, QexPLMSemanticRelation*& out, int index);

    // --- identifier texts ----------------------------------------------------------------------
    static HRESULT SetPhysicalId(QexUloAny& any, const QexPLMID& id);
    static HRESULT SetPhysicalId(QexUloAny& any, const QexListValQexPLMID& ids);
    static HRESULT SetLogicalId(QexUloAny& any, const QexPLMID& id);
    static HRESULT SetMajorId(QexUloAny& any, const QexPLMID& id);

    // --- classification, size, empty values -----------------------------------------------------
    static HRESULT GetType(const QexUloAny& any, AttrTypes& type, unsigned char& multi);
    static HRESULT GetType(const QexUloAny& any, QexPLMUloAttr& kind);
    // size starts at -1 and kind at 9; size is the platform's count after a classification.
    static HRESULT GetType(const QexUloAny& any, QexPLMUloAttr& kind, int& size);
    // -1 and E_FAIL for a value that does not classify.
    static HRESULT GetSize(const QexUloAny& any, int& size);
    static void SpecifyEmptyType(AttrTypes type, unsigned char multi, QexUloAny& out);
    static QexUloAny SpecifyEmptyValue(AttrTypes type, unsigned char multi);
    // For the attribute's type, multi-valued when its multi-valued test answers S_OK.
    static HRESULT SpecifyEmptyType(QexPLMAttribute* attribute, QexUloAny& out);
    static QexUloAny SpecifyEmptyValue(QexPLMAttribute* attribute);

    // --- text to typed value, by the attribute's dictionary type ------------------------------------
    // One value of the text: set for a single-valued attribute, appended for a multi-valued one. Convert
    // reads an enumeration text as an index, Convert2 as a key. attrName receives the attribute's name.
    static HRESULT Convert(const QexPLMTypeH& typeH, QexPLMAttribute* attribute, const QexUnicodeString& text,
                           QexUloKeyString& attrName, QexUloAny& out);
    static HRESULT Convert(const QexPLMTypeH& typeH, QexPLMAttribute* attribute, const QexUnicodeString& text,
                           QexUloAny& out);
    static HRESULT Convert(const QexPLMTypeH& typeH, const QexString& attrName, const QexUnicodeString& text,
                           QexUloKeyString& outName, QexUloAny& out);
    static HRESULT Convert(const QexPLMTypeH& typeH, const QexString& attrName, const QexUnicodeString& text,
                           QexUloAny& out);
    static HRESULT Convert2(const QexPLMTypeH& typeH, QexPLMAttribute* attribute,
                            const QexUnicodeString& text, QexUloKeyString& attrName, QexUloAny& out);
    static HRESULT Convert2(const QexPLMTypeH& typeH, QexPLMAttribute* attribute,
                            const QexUnicodeString& text, QexUloAny& out);
    static HRESULT Convert2(const QexPLMTypeH& typeH, const QexString& attrName, const QexUnicodeString& text,
                            QexUloKeyString& outName, QexUloAny& out);
    static HRESULT Convert2(const QexPLMTypeH& typeH, const QexString& attrName, const QexUnicodeString& text,
                            QexUloAny& out);

    // --- text forms -------------------------------------------------------------------------------
    // All values joined by the separator.
    static HRESULT AsString(const QexUloAny& any, QexUnicodeString& out, const QexUnicodeString& separator,
                            BinaryToText binary, TimeToText time, EnumToText enumeration);
    // A list gives its first value only.
    static HRESULT AsStringLegacy(const QexUloAny& any, QexUnicodeString& out, BinaryToText binary,
                                  TimeToText time, EnumToText enumeration);
    // One text per value appended to out; the value must be multi-valued.
    static HRESULT AsListOfString(const QexUloAny& any, QexUloArray<QexUnicodeString>& out,
                                  BinaryToText binary, TimeToText time, EnumToText enumeration);
    // A readable dump appended to text; never fails.
    static void Dump(const QexUloAny& any, QexUnicodeString& text, BinaryToText binary, TimeToText time,
                     EnumToText enumeration);
    static QexUnicodeString Dump(const QexUloAny& any, BinaryToText binary, TimeToText time,
                                 EnumToText enumeration);
    // The items of the map at a position (1 to the size), appended as "(key: value)".
    static void DumpMap(const QexUloAny& any, QexUnicodeString& text, int position);
    // The items of the first map of each element, elements separated by ", ".
    static void DumpListContainingMap(const QexUloArray<QexUloAny>& values, QexUnicodeString& text);
    static QexUnicodeString ExtractIntFromEnum(const QexUloAny& any);
    static QexUnicodeString ExtractKeyFromEnum(const QexUloAny& any);
    static QexUnicodeString ConvertTime_t(const QexTime& time);

    // --- shared with the private helpers ------------------------------------------------------------
    // The text of the value at index; a multi-valued value only when allowMulti is set.
    static HRESULT _AsString(const QexUloAny& any, QexUnicodeString& out, int index, BinaryToText binary,
                             TimeToText time, EnumToText enumeration, unsigned char allowMulti);
    // The declared type of an unset value or an empty list.
    static HRESULT _GetEmptyType(const QexUloAny& any, AttrTypes& type, unsigned char& multi);
    // The attribute kind of one element, of the expected any-value kind.
    static HRESULT _GetSubType(const QexUloAny& any, QexPLMUloAttr& kind, QexUloKind expected);
    static HRESULT _GetSimplePlmid(const QexPLMID& id, QexPLMID_Simple& out);
};
