/*
 * Static conversions between C++ values and tagVARIANT, with no object and no stored state. The
 * static type of the C++ argument picks the SetValue overload and so what gets written, while a
 * caller that reads must first learn the kind, through GetType, GetAttrType or
 * QexPLMVariantTypeHelpers, and then call the matching reader. Writers and readers report through
 * HRESULT; IsMulti, GetType and GetAttrType return their answer directly and so have no failure
 * code.
 */
#pragma once
// Typed values in VARIANTs: writers (a VARIANT is written once, after Init), readers, size, kind, text
// and identifier texts. A time is its seconds since 1970 in a double (code 7); a binary a QexBinary
// copy (code 0x4000); an array code 0x2000, or 27 while the variant migration ("PLM_VARIANTIMPL") is on.
// A VARIANT owns what it points to: Clear frees it.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMID.h>
#include <qex/QexRawColl.h>
#include <qex/QexTime.h>
#include <qex/QexUloArray.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexVariant.h>

class HAVREL_API QexPLMVariantHelpers {
public:
    QexPLMVariantHelpers() = delete;

    // Not interchangeable with QexPLMVariantTypeHelpers::VariantType: Int is 0 here but 1 there,
    // and String is 2 here but 0 there. A cast between the two would name the wrong kind. Arrays
    // also have no values of their own here.
    enum Type {
        Int = 0,
        Double = 1,
        String = 2,
        Time = 3,
        Binary = 4,
        Boolean = 5,
        UserDefined = 6,
        NotRecognised = 7
    };
    using BinaryWriter = HRESULT (*)(const QexBinary&, QexUnicodeString&);
    using BinaryText = QexUnicodeString (*)(const QexBinary&);

    static HRESULT Init(tagVARIANT& v);
    static HRESULT Clear(tagVARIANT& v);

    static HRESULT SetValue(const QexUnicodeString& value, tagVARIANT& out);
    // A boolean must be passed as unsigned char, as the any-value converters do. A C++ bool
    // promotes to int, so SetValue(true, out) would pick the int overload below instead of this
    // one.
    static HRESULT SetValue(unsigned char value, tagVARIANT& out);
    static HRESULT SetValue(int value, tagVARIANT& out);
    static HRESULT SetValue(double value, tagVARIANT& out);
    static HRESULT SetValue(const QexTime& value, tagVARIANT& out);
    static HRESULT SetValue(const QexBinary& value, tagVARIANT& out);
    static HRESULT SetValue(const QexListValQexUnicodeString& values, tagVARIANT& out);
    static HRESULT SetValue(const QexListValQexBoolean& values, tagVARIANT& out);
    static HRESULT SetValue(const QexListValQexTime& values, tagVARIANT& out);
    static HRESULT SetValue(const QexListValQexBinary& values, tagVARIANT& out);
    static HRESULT SetValue(const QexRawCollint& values, tagVARIANT& out);
    static HRESULT SetValue(const QexRawColldouble& values, tagVARIANT& out);
    static HRESULT SetValue(const QexUloArray<QexUnicodeString>& values, tagVARIANT& out);
    static HRESULT SetValue(const QexUloArray<unsigned char>& values, tagVARIANT& out);
    static HRESULT SetValue(const QexUloArray<int>& values, tagVARIANT& out);
    static HRESULT SetValue(const QexUloArray<double>& values, tagVARIANT& out);
    static HRESULT SetValue(const QexUloArray<QexTime>& values, tagVARIANT& out);
    static HRESULT SetValue(const QexUloArray<QexBinary>& values, tagVARIANT& out);
    static HRESULT SetValue(const tagVARIANT& value, tagVARIANT& out);
    static HRESULT Copy(const tagVARIANT& in, tagVARIANT& out);
    // The target comes first here, the reverse of Copy. Both parameters are plain tagVARIANT
    // pointers, so swapped arguments still compile.
    static HRESULT VariantCopy(tagVARIANT* out, tagVARIANT* in);

    // The converters read the value of a single VARIANT with index 1, not 0. The overloads without
    // an index fill a whole list.
    static HRESULT GetIntValue(const tagVARIANT& v, int& out, int index);
    static HRESULT GetIntValue(const tagVARIANT& v, QexRawCollint& out);
    static HRESULT GetDoubleValue(const tagVARIANT& v, double& out, int index);
    static HRESULT GetDoubleValue(const tagVARIANT& v, QexRawColldouble& out);
    static HRESULT GetStringValue(const tagVARIANT& v, QexUnicodeString& out, int index);
    static HRESULT GetStringValue(const tagVARIANT& v, QexListValQexUnicodeString& out);
    static HRESULT GetTimeValue(const tagVARIANT& v, QexTime& out, int index);
    static HRESULT GetTimeValue(const tagVARIANT& v, QexListValQexTime& out);
    static HRESULT GetBooleanValue(const tagVARIANT& v, unsigned char& out, int index);
    static HRESULT GetBooleanValue(const tagVARIANT& v, QexListValQexBoolean& out);
    // out must be empty on entry.
    static HRESULT GetBinaryValue(const tagVARIANT& v, QexBinary& out, int index);
    static HRESULT GetBinaryValue(const tagVARIANT& v, QexListValQexBinary& out);

    static HRESULT GetSize(const tagVARIANT& v, unsigned int& size);
    static unsigned char IsMulti(const tagVARIANT& v);
    // The answer is an HRESULT, not a flag as in IsMulti. S_OK is 0, so using the result directly
    // as a condition would turn success into false.
    static HRESULT IsMultiValuated(const tagVARIANT& v);
    static Type GetType(const tagVARIANT& v);
    static AttrTypes GetAttrType(const tagVARIANT& v);

    static HRESULT AsString(const tagVARIANT& v, QexUnicodeString& out, BinaryWriter writer);
    // This form takes a BinaryText, which returns the text and cannot report a failure; the single
    // form takes a BinaryWriter, which can.
    static HRESULT AsString(const tagVARIANT& v, QexListValQexUnicodeString& out, BinaryText writer);

    static HRESULT SetPhysicalId(const QexPLMID& id, tagVARIANT& out);
    static HRESULT SetLogicalId(const QexPLMID& id, tagVARIANT& out);
    static HRESULT SetMajorId(const QexPLMID& id, tagVARIANT& out);
    static HRESULT SetListOfPhysicalId(const QexListValQexPLMID& ids, tagVARIANT& out);
    static HRESULT SetListOfLogicalId(const QexListValQexPLMID& ids, tagVARIANT& out);
    static HRESULT SetListOfMajorId(const QexListValQexPLMID& ids, tagVARIANT& out);

    static HRESULT _AsString(const tagVARIANT& v, QexUnicodeString& out, BinaryText writer);
    static HRESULT _GetSimplePlmid(const QexPLMID& id, QexPLMID_Simple& out);
    static HRESULT _SetArrayType(tagVARIANT& v);
};
