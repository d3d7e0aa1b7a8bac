#pragma once
// Column descriptions of answer rows for the answer parsers, from a key and a value kind or from a PLM
// type and one of its attributes. A refused argument is a failed check and gives the default
// description.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexA5FieldDescription.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKind.h>

class QexPLMAttribute;
class QexPLMType;

class HAVREL_API QexTCLFieldDescriptionHelper {
public:
    // Single-valued: kinds 14, 8 and 12 are refused; 17 and 20 need acceptEmpty, and 20 asks for the
    // form with a type and an attribute.
    static QexA5::FieldDescription CreateSingleDef(const QexUloKeyString& key, QexUloKind kind,
                                                   bool acceptEmpty, bool flag0, bool byteSetting,
                                                   int numberA);
    static QexA5::FieldDescription CreateSingleDef(QexUloKind kind, bool acceptEmpty, bool flag0,
                                                   bool byteSetting, int numberA);
    // Multi-valued: kinds 14, 8, 12 and 20 are refused.
    static QexA5::FieldDescription CreateMultiDef(const QexUloKeyString& key, QexUloKind kind,
                                                  bool acceptEmpty, bool flag0, int numberA, int numberB);
    static QexA5::FieldDescription CreateMultiDef(QexUloKind kind, bool acceptEmpty, bool flag0, int numberA,
                                                  int numberB);
    // The same for a column of a PLM type: its classification and its key in answers (from the read and
    // write tools) come with it. A null type, or tools that give no key, are refused.
    static QexA5::FieldDescription CreateSingleDef(QexPLMType* type, const QexUloKeyString& key,
                                                   QexUloKind kind, bool acceptEmpty, bool flag0,
                                                   bool byteSetting, int numberA);
    static QexA5::FieldDescription CreateMultiDef(QexPLMType* type, const QexUloKeyString& key,
                                                  QexUloKind kind, bool acceptEmpty, bool flag0, int numberA,
                                                  int numberB);
    // The column of an attribute of the type, in the kind its type is parsed in; a date column accepts
    // empty values, an enumeration column reads integers through an enumeration factory. The
    // single-valued form refuses a multi-valued attribute and the multi-valued form a single-valued one.
    static QexA5::FieldDescription CreateSingleDef(QexPLMType* type, QexPLMAttribute* attribute,
                                                   bool acceptEmpty, bool flag0, bool byteSetting,
                                                   int numberA);
    static QexA5::FieldDescription CreateSingleDef(QexPLMType* type, QexPLMAttribute* attribute, bool flag0,
                                                   bool byteSetting, int numberA);
    static QexA5::FieldDescription CreateMultiDef(QexPLMType* type, QexPLMAttribute* attribute, bool flag0,
                                                  int numberA, int numberB);
    // The kind an attribute type is parsed in: 0 -> 4, 1 -> 0, 2 -> 2, 3 -> 1, 4 -> 17, 5 -> 3, 8 -> 20;
    // any other type gives 15 and E_FAIL.
    static HRESULT SpecificConversionForTCLParser(AttrTypes type, QexUloKind& kind);

private:
    // Sets the column's classification and type key from the type; false after a failed check.
    static bool SetTypeOf(QexPLMType& type, QexA5::FieldDescription& field);
    // The enumeration column of the attribute, or the default description.
    static QexA5::FieldDescription EnumerationDef(QexPLMType& type, QexPLMAttribute& attribute, bool multi,
                                                  bool acceptEmpty, bool flag0, int numberA);
};
