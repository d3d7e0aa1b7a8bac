#pragma once
// Diagnostic dumps written while queries run: the XML expression of a query filter, and any text a
// caller hands over, into the dump directory of the virtual vault. Dump files are named
//     <directory>/<name>[_<suffix>].<extension>
// and, when that file exists already (two queries dumping at once), with one UUID shared by all the
// clashing dumps until the next record-read-set path uses it:
//     <directory>/<name>_<UUID>_Intertwined_Queries[_<suffix>].<extension>
// (a numeric "_2", "_3", ... before the extension when even that file exists). Of two dumps that build
// one name at the same moment, the second takes the clash name. Separators and ".." in the names,
// suffixes and extensions that callers give are replaced by "_", and a file name of only "." or ".."
// by underscores, so that every dump stays inside its directory; an empty directory is the current
// one; a NUL byte in a name is replaced by "_" as well. Dump files are created new, never through a file
// or link already there; past "_1000" a dump gives up with a failed check. A file that cannot be created
// is skipped silently.
#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

class QexIPLMQueryFilter;

class HAVREL_API HavrelDebug {
public:
    // The words that dump names are made of.
    static const HavrelDebug& s();

    // "REAL_NAVIGATE" or "REAL_EXPAND".
    static QexUnicodeString BuildExpandOrNavigateName(bool navigate);

    // Each form does nothing for a null filter or while the vault switches dumps off.
    // Into the dump directory (when there is one), named after the vault's trace counter.
    static void DumpQueryFilter(QexIPLMQueryFilter* filter);
    // Into the dump directory (when there is one) under the name; nothing for an empty name.
    static void DumpQueryFilter(QexIPLMQueryFilter* filter, const QexUnicodeString& name);
    // Into directory under the name, suffix "QueryFilter", extension "xml"; nothing when either is empty.
    static void DumpQueryFilter(QexIPLMQueryFilter* filter, const QexUnicodeString& directory,
                                const QexUnicodeString& name);

    // Replaces the content of the file at path with text.
    static void WriteTraces(const QexUnicodeString& path, const QexUnicodeString& text);
    static void WriteTraces(const QexUnicodeString& directory, const QexUnicodeString& name,
                            const QexUnicodeString& suffix, const QexUnicodeString& extension,
                            const QexUnicodeString& text);

    // The path of a record-read-set dump. After a clash it carries the shared UUID once, then the UUID is
    // dropped: <directory>/<name>_<UUID>_Intertwined_<suffix>.<extension>.
    static QexUnicodeString BuildRRSFilePath(const QexUnicodeString& directory, const QexUnicodeString& name,
                                             const QexUnicodeString& suffix,
                                             const QexUnicodeString& extension);
    // The same, named after the vault's trace counter (after a clash, with "_Intertwined_Queries").
    static QexUnicodeString BuildRRSFilePath(const QexUnicodeString& directory,
                                             const QexUnicodeString& suffix,
                                             const QexUnicodeString& extension);

    const QexUnicodeString HumanReadable{"HumanReadable"};
    const QexUnicodeString QueryFilter{"QueryFilter"};
    const QexUnicodeString Xml{"xml"};
    const QexUnicodeString Json{"json"};
    const QexUnicodeString Txt{"txt"};
    const QexUnicodeString Separator{"_"};
    const QexUnicodeString Dot{"."};
    const QexUnicodeString RealNavigate{"REAL_NAVIGATE"};
    const QexUnicodeString RealExpand{"REAL_EXPAND"};
    const QexUnicodeString RealBasic{"REAL_BASIC"};
    const QexUnicodeString BasicEnd{"BASIC_END"};
    const QexUnicodeString FetchQueryOnL1Cache{"FetchQueryOnL1Cache"};
    const QexUnicodeString Start{"Start"};
    const QexUnicodeString End{"End"};
    const QexUnicodeString Decorate{"Decorate"};
    const QexUnicodeString GetUpdateStamp{"GET_UPDATE_STAMP"};

    HavrelDebug(const HavrelDebug&) = delete;
    HavrelDebug& operator=(const HavrelDebug&) = delete;

private:
    HavrelDebug() = default;

    // The path of a query-filter dump named after the trace counter, advanced past existing files.
    static QexUnicodeString _BuildQFFilePath(const QexUnicodeString& directory,
                                             const QexUnicodeString& suffix,
                                             const QexUnicodeString& extension);
    // Gives the fallback UUID a new value when it is null; called with the UUID's lock held.
    static void _SetUuidDedicatedToFallback();
};
