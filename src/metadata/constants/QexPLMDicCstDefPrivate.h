#pragma once
// The dictionary constants only the library itself uses: the keys of the value block that carries a
// double with its text form, unit and dimension, the attribute names the dictionary does not declare,
// and the translation between modeler names and package names. Immutable once built; any thread may
// read it.
#include <havrel/HavrelApi.h>
#include <qex/QexString.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMDicCstDefPrivate {
public:
    // The single table, built on first use (after the public table, whose keys it reads).
    static const QexPLMDicCstDefPrivate& s();

    QexPLMDicCstDefPrivate(const QexPLMDicCstDefPrivate&) = delete;
    QexPLMDicCstDefPrivate& operator=(const QexPLMDicCstDefPrivate&) = delete;

    // True for "plmid", "physicalid", "logicalid", "vault" and "repoprivilege".
    bool IsAttrNotDeclaredInDictionary(const QexUloKeyString& key) const;

    // Modeler name to package name and back ("PRODUCT" and "PRODUCTCFG", ...); a name the table does
    // not hold comes back unchanged. Exact, case-sensitive comparison of the whole text.
    static void ConvertModelerNameToPackageName(const QexUnicodeString& name, QexUnicodeString& out);
    static void ConvertPackageNameToModelerName(const QexUnicodeString& name, QexUnicodeString& out);

    const QexString sMetadataSuffix{".metadata"};
    const QexUnicodeString usSRonAttribute{"SRonAttribute"};
    const QexUnicodeString usBadValue{"**BAD VALUE**"};
    // Entries of a double's value block: value, text form, unit, dimension.
    const QexUloKeyString ksVal{"val"};
    const QexUloKeyString ksStr{"str"};
    const QexUloKeyString ksUnit{"unit"};
    const QexUloKeyString ksDim{"dim"};
    // In insertion order.
    const QexUloOrderedOSet<QexUloKeyString> UndeclaredAttributes;

private:
    QexPLMDicCstDefPrivate();
};
