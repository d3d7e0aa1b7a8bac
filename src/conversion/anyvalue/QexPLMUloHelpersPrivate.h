#pragma once
// Conversions of any-values to and from the library's other carriers: rich doubles (a plain double or
// a map of "val", "str", "unit", "dim"), arrays of VARIANTs and of byte strings, and XML value texts.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMAttributeRichDouble.h>
#include <qex/QexPLMAttributeValue.h>
#include <qex/QexString.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexVariant.h>

class QexIDOMNode;
class QexPLMAttribute;
class QexPLMType;
class QexUloJsonObject;
class QexPLMAttributeValues;
class QexPLMTypeH;

class HAVREL_API QexPLMUloHelpersPrivate {
public:
    QexPLMUloHelpersPrivate() = delete;

    // --- rich doubles ------------------------------------------------------------------------------
    // A single map with at least one item.
    static bool IsPureSingleRichDoubleFormat(const QexUloAny& any);
    // A non-empty list whose elements are all single rich doubles.
    static bool IsPureListRichDoubleFormat(const QexUloAny& any);
    static bool IsValidKeepFormat(const QexUloAny& any);
    static HRESULT GetDoubleAndUnitAndDimUsingKeepFormat(const QexUloAny& any, double& value,
                                                         QexUnicodeString& text, QexUloKeyString& unit,
                                                         QexUloKeyString& dimension);
    static HRESULT GetDoubleAsStrUsingKeepFormat(const QexUloAny& any, QexUnicodeString& text);
    static HRESULT GetDoubleUsingKeepFormat(const QexUloAny& any, double& value);
    static HRESULT ConvertAnyRemovingRichDoubleFormat(QexUloAny& any, bool& changed);
    static HRESULT ConvertAnyRemovingRichDoubleFormat(QexUloAny& any);
    static HRESULT ConvertKvbRemovingRichDoubleFormat(QexUloKeyValueBlock& block);
    static HRESULT SetAnyUsingRichDouble(const QexPLMAttributeRichDouble& value, unsigned char keep,
                                         QexUloAny& out);
    static HRESULT SetAnyUsingRichDoubles(const QexUloArray<QexPLMAttributeRichDouble>& values,
                                          unsigned char keep, QexUloAny& out);

    // --- arrays ------------------------------------------------------------------------------------
    // A new array (new[]) of one VARIANT per value, handed over only on success; on failure out is null
    // and count -1. No value: S_OK, no array, count -1.
    static HRESULT Convert(const QexUloAny& any, tagVARIANT*& out, int& count);
    // The same with byte strings.
    static HRESULT Convert(const QexUloAny& any, QexString*& out, int& count);
    // --- attribute values and blocks, typed by attributes ---------------------------------------------
    static HRESULT ConvertAnyToPLMAttributeValue(QexPLMAttributeValue& out, QexPLMAttribute* attribute,
                                                 const QexUloAny& any, bool keepRich);
    static HRESULT ConvertAnyToPLMAttributeValue(QexPLMAttributeValue& out, QexPLMType* type,
                                                 const QexString& attrName, const QexUloAny& any,
                                                 bool keepRich);
    static HRESULT ConvertAnyToPLMAttributeValue(QexPLMAttributeValue& out, const QexPLMTypeH& typeH,
                                                 const QexString& attrName, const QexUloAny& any,
                                                 bool keepRich);
    static HRESULT ConvertPLMAttributeValueToAny(QexUloAny& out, QexPLMAttribute* attribute,
                                                 const QexPLMAttributeValue& value, bool keepRich);
    static HRESULT ConvertPLMAttributeValueToAny(QexUloAny& out, const QexPLMTypeH& typeH,
                                                 const QexString& attrName, const QexPLMAttributeValue& value,
                                                 bool keepRich);
    static HRESULT ConvertKvbToPLMAttributeValues(QexPLMType* type, const QexUloKeyValueBlock& block,
                                                  QexPLMAttributeValues& values, bool keepRich);
    static HRESULT ConvertPLMAttributeValuesToKvb(QexPLMType* type, const QexPLMAttributeValues& values,
                                                  QexUloKeyValueBlock& block, bool keepRich);
    static HRESULT _CheckIntegrity(QexPLMAttribute* attribute, const QexUloAny& any);

    // An any-value into an attribute value of the type and shape given (E_UNEXPECTED when the
    // any-value has another); keep format, magnitude and keep-rich are not used on this road.
    static HRESULT _ConvertAnyToPLMAttributeValue(QexPLMAttributeValue& out, AttrTypes type,
                                                  unsigned char multi, bool keepFormat, bool magnitude,
                                                  const QexUloAny& any, bool keepRich);
    // An attribute value into an any-value of the type and shape given; doubles of an attribute with a
    // keep format or a magnitude are rich doubles, kept whole when keepRich is set.
    static HRESULT _ConvertPLMAttributeValueToAny(QexUloAny& out, AttrTypes type, unsigned char multi,
                                                  bool keepFormat, bool magnitude,
                                                  const QexPLMAttributeValue& value, bool keepRich);
    // S_OK when the two (type, multi-valued) pairs agree, else a failed check and E_UNEXPECTED.
    static HRESULT _CheckIntegrity(AttrTypes type1, unsigned char multi1, AttrTypes type2,
                                   unsigned char multi2);

    // --- JSON members [value, flags] --------------------------------------------------------------------
    static HRESULT ConvertToJson(QexPLMAttribute* attribute, unsigned int flags, const QexUloAny& value,
                                 QexUloJsonObject& object);
    static HRESULT ConvertToJson(QexPLMType* type, const QexUloKeyString& attrName, unsigned int flags,
                                 const QexUloAny& value, QexUloJsonObject& object);
    // Every member, in the object's order, into the block; the first failure stops, entries set stay.
    static HRESULT ConvertFromJson(QexPLMType* type, const QexUloJsonObject& object,
                                   QexUloKeyValueBlock& block);

    // --- XML value texts ------------------------------------------------------------------------------
    static HRESULT ConvertToXML(const QexUloAny& any, AttrTypes& type, unsigned char multi,
                                QexUnicodeString& out);
    static HRESULT ConvertFromXML(QexIDOMNode* node, AttrTypes& type, unsigned char multi, QexUloAny& out);
    static HRESULT _ConvertMono(const QexUnicodeString& text, AttrTypes& type, QexUloAny& out);
    static HRESULT _ConvertMulti(const QexListValQexUnicodeString& texts, AttrTypes& type, QexUloAny& out);
    // By the type of the named attribute of a type. An element without content gives the empty string to
    // a string attribute and is refused for any other.
    static HRESULT ConvertFromXML(QexIDOMNode* node, QexPLMType* type, const QexString& attrName,
                                  unsigned char multi, QexUloAny& out);
    static HRESULT _ConvertMono(const QexUnicodeString& text, QexPLMType* type, const QexString& attrName,
                                QexUloAny& out);
    static HRESULT _ConvertMulti(const QexListValQexUnicodeString& texts, QexPLMType* type,
                                 const QexString& attrName, QexUloAny& out);
    static HRESULT _Unstream(const QexUnicodeString& text, QexListValQexUnicodeString& out);
    static const QexUnicodeString _cusCOMMA;
    static const QexUnicodeString _cusFALSE;
    static const QexUnicodeString _cusTRUE;
};
