#pragma once
// Column descriptions of answer rows for the answer parsers, from a key and a value kind. A refused
// argument is a failed check and gives the default description.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexA5FieldDescription.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKind.h>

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
    // The kind an attribute type is parsed in: 0 -> 4, 1 -> 0, 2 -> 2, 3 -> 1, 4 -> 17, 5 -> 3, 8 -> 20;
    // any other type gives 15 and E_FAIL.
    static HRESULT SpecificConversionForTCLParser(AttrTypes type, QexUloKind& kind);
};
