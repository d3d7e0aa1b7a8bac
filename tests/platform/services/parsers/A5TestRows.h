/*
 * Builds the row definitions that the parser and transport tests give to their parsers. Column
 * describes one field, Definition gathers fields into a configured definition, and List packs
 * definitions in the order given, which counts when two share a label. EnumFactory can be set on a
 * column to turn integer texts into enumeration values.
 */
#pragma once
// Row definitions and an enumeration factory shared by the parser tests.
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include <qex/QexA5AnyFactory.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexA5FieldDescription.h>
#include <qex/QexUloList.h>
#include <qex/QexUloSR.h>

namespace a5test {

// Maps 1 -> "A", 2 -> "B", 3 -> "C"; other integers build nothing; a text that is not an integer fails.
class EnumFactory : public QexA5::AnyFactory {
public:
    HRESULT Build(const char* text, int length, const QexA5::FieldDescription&,
                  QexUloAny& out) const override {
        long long v = 0;
        const auto [ptr, ec] = std::from_chars(text, text + length, v);
        if (ec != std::errc() || ptr != text + length)
            return E_FAIL;
        static const char* keys[] = {"A", "B", "C"};
        // S_OK with out left untouched drops the value without failing the parse: the integers 3,
        // 7, 1 become the list C, A.
        if (v < 1 || v > 3)
            return S_OK;
        return out.AppendEnum(QexUloKeyString(keys[v - 1]), static_cast<int>(v));
    }
    const QexUnicodeString& GetIdentifier() const override { return _id; }

private:
    QexUnicodeString _id{"ENUMFactory_Test_kind"};
};

// Without a valueKind the value keeps the kind it is read as. With kind Integer and valueKind
// String, 12 is read as an integer and kept as the text "12".
inline QexA5::FieldDescription Column(const char* key, QexUloKind kind, std::uint32_t flags = 0,
                                      QexUloKind valueKind = QexUloKind_Invalid) {
    return QexA5::FieldDescription(QexUloKeyString(key), kind,
                                   valueKind == QexUloKind_Invalid ? kind : valueKind, flags);
}

inline QexUloSR<QexA5::CsvRowDefinition> Definition(const char* label,
                                                    const std::vector<QexA5::FieldDescription>& columns) {
    QexUloSR<QexA5::CsvRowDefinition> d;
    d.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString(label)));
    for (const auto& c : columns)
        d->AddFieldDescription(c);
    d->Configure();
    return d;
}

inline QexUloList<QexA5::CsvRowDefinition> List(const std::vector<QexUloSR<QexA5::CsvRowDefinition>>& defs) {
    QexUloList<QexA5::CsvRowDefinition> list;
    for (const auto& d : defs)
        list.Append(d.Get());
    return list;
}

} // namespace a5test
