#pragma once
// The catalogue of the 31 server procedures the client calls: for each its name, the versions the client
// speaks (the first is its current one), whether the server must offer it, the server package holding
// it, and the version written into requests (its used version). Until the server level check has
// run, each procedure uses the client's first version. The catalogue object also keeps every
// procedure version the server listed.
//
// The table is built at load and only the level check writes it afterwards, each package's new levels
// at once under the catalogue's lock, so that lookups from any thread never see a row half updated.
#include <cstdint>
#include <vector>

#include <havrel/HavrelApi.h>
#include <havrel/QexxZUQProcedure.h>
#include <qex/QexHResult.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUnicodeString.h>

// Observer of the level check: (procedure name, client versions, required, used version, compatible,
// newer); its result is ignored.
typedef int (*QexYKWProcedureCB)(const char* name, const char* versions, unsigned char required,
                                 const char* usedVersion, unsigned char compatible, unsigned char newer);

class HAVREL_API QexxZUQProcedures {
public:
    enum ProcedureType : std::int32_t {
        add_set = 0,
        delete_set = 1,
        expand_bus = 2,
        expand_bus_config = 3,
        expand_bus_set = 4,
        expand_bus_set_config = 5,
        get_checkin_fileref = 6,
        get_checkout_ticket = 7,
        listPolicyStates = 8,
        print_pack = 9,
        query_bus = 10,
        query_bus_set = 11,
        query_bus_set_sr = 12,
        query_connection = 13,
        query_connection_set = 14,
        query_connection_set_sr = 15,
        query_flattablerow = 16,
        query_path = 17,
        query_path_set = 18,
        metadata_version = 19,
        unknown_procedure = 20,
        init_repo = 21,
        checkout = 22,
        checkin = 23,
        commit = 24,
        branch = 25,
        query_contentid = 26,
        LoadSession = 27,
        vc_query_bus = 28,
        vc_expand_bus = 29,
        getOOTBProcedures = 30,
    };
    static constexpr int ProcedureCount = 31;

    // One row of the catalogue; the row of type t is row t.
    struct Procedure {
        ProcedureType Type;
        const char* Name;
        const char* Versions; // separated by ","; the first is the client's current version
        bool Required;
        const char* Package;
        QexUnicodeString UsedVersion;
        std::int32_t Major, Minor, Patch; // the used version
        bool Offered;                     // the server's package listed this name
        bool Compatible;                  // a compatible server version became the used version
        bool Newer;                       // the server listed a version above the client's first one
    };

    using ProcedureMap = QexUloOMap<QexUnicodeString, QexUloOSet<QexxZUQProcedure>>;

    static QexxZUQProcedures& GetInstance();

    // The server level check: each package of the table in name order, the first failure returned at
    // once. A package is asked only while server queries are on and PLMNoProcedureCtrl is not set.
    static HRESULT CheckProceduresVersion();

    // S_OK and the type of the row of that exact name; E_FAIL when no row has it.
    static HRESULT FromString(const char* name, ProcedureType& type);
    static QexUnicodeString ToString(ProcedureType type);
    static QexUnicodeString GetUsedVersion(ProcedureType type);
    static void GetUsedVersion(ProcedureType type, int& major, int& minor, int& patch);
    // E_FAIL before any package answer was processed; E_NOTIMPL when the server does not offer the
    // procedure; S_OK when the used version is at least major.minor.patch, S_FALSE when below.
    static HRESULT IsProcedureVersionGE(ProcedureType type, int major, int minor, int patch);
    // A copy of the row of a type; a type outside 0-30 is a caller error and stops the process.
    static Procedure GetProcedure(ProcedureType type);
    // The row's name (lives as long as the process).
    static const char* GetName(ProcedureType type);

    // Whether the server listed a version of that name.
    bool IsProcedureAvailable(const QexUnicodeString& name) const;
    // E_FAIL when the server listed no version of that name; S_OK when it listed that exact version;
    // S_FALSE otherwise.
    HRESULT IsProcedureAvailable(const QexxZUQProcedure& procedure) const;
    // The caller's map receives a copy of the offered procedures; S_OK.
    HRESULT GetAvailableProcedures(ProcedureMap& out) const;
    // Records a version the server listed (the level check's entry); entries are never removed.
    void AddAvailableProcedure(const QexxZUQProcedure& procedure);

    // The observer installed by SetYKWProcedureCB, or null.
    static QexYKWProcedureCB GetObserver();

private:
    friend class ProcedureVersionCB;
    QexxZUQProcedures() = default;

    // The check of one package: S_OK also when the listing could not be asked (traced); the listing's
    // outcome otherwise.
    static HRESULT _CheckProceduresVersion(const QexUnicodeString& package);
    // Copies of the rows of a package, in table order.
    static std::vector<Procedure> _rowsOfPackage(const QexUnicodeString& package);
    // Installs the levels and flags of these rows in the table at once; sets the check-ran flag.
    static void _publishLevels(const std::vector<Procedure>& rows);

    ProcedureMap _offered;
};

// Installs the observer of the level check; null removes it.
HAVREL_EXTERN_C void SetYKWProcedureCB(QexYKWProcedureCB callback);
