#pragma once
// Two flat tables registered once per process for the tests: "FtParts", whose master view carries the
// concurrent-engineering stamp "stamp", and "FtPlain", which has no stamp column.
#include <havrel/QexPLMAttrDescInitializer.h>
#include <qex/QexUloKeyString.h>

namespace FlatTableTestSchema {

inline const char* const kParts = "FtParts";
inline const char* const kPlain = "FtPlain";

inline void Register() {
    static const bool registered = [] {
        QexPLMAttrDescInitializer& init = QexPLMAttrDescInitializer::s();
        for (const char* table : {kParts, kPlain}) {
            const QexUloKeyString t(table);
            init.Init(t, QexUloKeyString("rowuuid"), AttrTypes_String, 0, 0, 1, 0, TableViewsCRUD::eNone);
            init.Init(t, QexUloKeyString("name"), AttrTypes_String, 0, 1, 1, 0, TableViewsCRUD::eNone);
            init.Init(t, QexUloKeyString("count"), AttrTypes_Integer, 0, 1, 1, 0, TableViewsCRUD::eNone);
            init.Init(t, QexUloKeyString("tags"), AttrTypes_String, 1, 1, 1, 0, TableViewsCRUD::eNone);
        }
        init.Init(QexUloKeyString(kParts), QexUloKeyString("stamp"), AttrTypes_String, 0, 0, 1, 1,
                  TableViewsCRUD::eMaster);
        return true;
    }();
    (void)registered;
}

} // namespace FlatTableTestSchema
