/*
 * Writes a server instruction as a procedure call, with its named parameters, into a text stream.
 * The Stream methods share one path: check the instruction, choose the procedure, open the call
 * with its parameter list, write the parameters, close both and return the member stream. Checks
 * that can refuse the instruction mostly come before the call is opened, so a refusal there adds
 * nothing to the stream. Parameters that fail to convert to JSON are found out later, with the
 * call already open. Path and expand queries need the most preparation, as their clauses and
 * patterns are assembled here.
 */
#include <havrel/QexAsyncXZUQProcV2Streamer.h>

#include <string>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexAsyncXZUQEnv.h>
#include <havrel/QexIPLMCompContentMngtInstance.h>
#include <havrel/QexPLMConnectionTools.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMResolutionKey.h>
#include <havrel/QexPLMVault.h>
#include <havrel/QexPLMZUvadoCst.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexUloHex.h>
#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUloSR.h>

using namespace xZUQRequest;
using P = QexxZUQProcedures;

namespace {

const QexUnicodeString kStar("*");

const QexUnicodeString& TypeOrStar(const QexUloKeyString& type) {
    return type.IsEmpty() ? kStar : type.GetText();
}

} // namespace

QexAsyncXZUQProcV2Streamer::QexAsyncXZUQProcV2Streamer() = default;
QexAsyncXZUQProcV2Streamer::~QexAsyncXZUQProcV2Streamer() = default;

// Opens the call and then its parameter list; End closes them in the opposite order. Param calls
// belong between the two, and each Begin needs its End on the way out.
void QexAsyncXZUQProcV2Streamer::Begin(P::ProcedureType type) {
    BeginExecute(P::GetName(type), P::GetUsedVersion(type));
    BeginParams();
}

void QexAsyncXZUQProcV2Streamer::End() {
    EndParams();
    EndExecute();
}

// Reports E_FAIL through _refuse and returns the same stream as a successful call would, so the
// returned reference does not tell a caller that the instruction was refused.
QexUloTextStream& QexAsyncXZUQProcV2Streamer::Refused() {
    _refuse(E_FAIL);
    return _stream;
}

// Asked before the vc_ procedures are used: the search and expand methods refuse the instruction
// when the procedure is not available and do not fall back to the plain one.
bool QexAsyncXZUQProcV2Streamer::Offered(P::ProcedureType type) {
    return QEX_CHECK(P::GetInstance().IsProcedureAvailable(P::ToString(type)));
}

// The label ties the answer to a row definition; an instruction without one still gets the
// parameter, with an empty text.
void QexAsyncXZUQProcV2Streamer::ParamLabel(const Args& instruction, ParamName name) {
    const QexA5::CsvRowDefinition* definition = instruction.GetCsvRowDefinition();
    Param(name, definition ? std::string_view(definition->GetLabel().GetText()) : std::string_view());
}

// Writes the vault list in one of three ways: the named vaults as they are, "*" when none is
// named, or, in archive mode, whatever GetVaultsForArchiveMode makes of either.
void QexAsyncXZUQProcV2Streamer::ParamVaults(const Args& instruction) {
    if (instruction.Vaults.Size() > 0 && !instruction.ArchiveMode) {
        ParamList("vault", instruction.Vaults, ",", false);
        return;
    }
    // A copy, because the star and the archive vaults must not end up in the instruction itself.
    QexUloArray<QexUnicodeString> vaults = instruction.Vaults;
    if (vaults.Size() == 0)
        vaults.Append(kStar);
    if (instruction.ArchiveMode)
        vaults = QexPLMVault::GetVaultsForArchiveMode(vaults);
    ParamList("vault", vaults, ",", false);
}

// Leaves the parameter out altogether for an empty value, where a plain Param call would be made
// with the empty text.
void QexAsyncXZUQProcV2Streamer::ParamIfFilled(ParamName name, const QexUnicodeString& value) {
    if (!value.IsEmpty())
        Param(name, value);
}

// Fetches the resolution key of the connected content manager and gives its extension and
// intension parts as JSON array texts. The result is true only if both texts were written; after
// false the two outputs must not be used. It writes nothing to the stream, so callers can run it
// before they open the call.
bool QexAsyncXZUQProcV2Streamer::ResolutionKeys(QexUnicodeString& extension, QexUnicodeString& intension) {
    QexIPLMCompContentMngtInstance* raw = nullptr;
    if (!QEX_CHECK(SUCCEEDED(QexPLMConnectionTools::GetConnectedContentMngtInstance(raw)) && raw))
        return false;
    QexUloSR<QexIPLMCompContentMngtInstance> content;
    // Handed to the smart pointer at once, so that the early returns below need no release of
    // their own.
    content.Attach(raw);
    QexPLMResolutionKey key;
    if (!QEX_CHECK(SUCCEEDED(content->GetResolutionKey(key))))
        return false;
    const QexPLMZUvadoCst& cst = QexPLMZUvadoCst::s();
    QexUloJsonObject extensionObject, intensionObject;
    QexUloJsonArray extensionArray, intensionArray;
    // The order matters: each GetArray reads the object that the call before it filled, and the
    // first failure stops the chain.
    if (!QEX_CHECK(SUCCEEDED(key.GetExtensionKeyAsJson(extensionObject)) &&
                   SUCCEEDED(extensionObject.GetArray(cst.ResolutionExtension, extensionArray)) &&
                   SUCCEEDED(key.GetIntensionKeyAsJson(intensionObject)) &&
                   SUCCEEDED(intensionObject.GetArray(cst.ResolutionIntension, intensionArray))))
        return false;
    return QEX_CHECK(SUCCEEDED(extensionArray.WriteString(extension)) &&
                     SUCCEEDED(intensionArray.WriteString(intension)));
}

// Writes both keys or neither. ok is false when the instruction does not use resolution keys and
// also when fetching them failed; in both cases the call goes out without them.
void QexAsyncXZUQProcV2Streamer::ParamResolutionKeys(bool ok, const QexUnicodeString& extension,
                                                     const QexUnicodeString& intension) {
    if (!ok)
        return;
    const QexPLMZUvadoCst& cst = QexPLMZUvadoCst::s();
    Param(ParamName::FromText(cst.ResolutionExtension), extension);
    Param(ParamName::FromText(cst.ResolutionIntension), intension);
}

QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamAddSet(const QexUuid& set,
                                                           const QexUnicodeString& label) {
    Begin(P::add_set);
    Param("label", label);
    Param("setname", GetSetName(set), false);
    End();
    return _stream;
}

QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamDeleteSet(const QexUuid& set,
                                                              const QexUnicodeString& label) {
    Begin(P::delete_set);
    Param("label", label);
    Param("setname", GetSetName(set), false);
    End();
    return _stream;
}

// Streams a query on business objects or connections that runs without a server-side set.
// Sub-instructions are not accepted here. A business object query that supports resolution keys
// uses vc_query_bus; others use query_bus, and connections use query_connection.
QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamSearch(const Args& instruction) {
    if (!QEX_CHECK(instruction.MultiRequests.Size() == 0) ||
        !QEX_CHECK(instruction.Type == Bus || instruction.Type == Conn))
        return Refused();
    const bool zuvado = instruction.IsZUvadoSupported();
    P::ProcedureType procedure = instruction.Type == Conn ? P::query_connection : P::query_bus;
    if (zuvado && instruction.Type == Bus) {
        procedure = P::vc_query_bus;
        if (!Offered(procedure))
            return Refused();
    }
    QexUnicodeString extension, intension;
    // Fetched before Begin, and only when supported: the && skips the connection lookup otherwise.
    const bool keys = zuvado && ResolutionKeys(extension, intension);

    Begin(procedure);
    ParamLabel(instruction);
    Param("type", TypeOrStar(instruction.TypeName));
    // Name and revision are parameters of business object queries only. Both are left open with
    // "*", so the type, vaults and where clause do the selecting.
    if (instruction.Type == Bus) {
        Param("name", kStar, false);
        Param("revision", kStar, false);
    }
    ParamVaults(instruction);
    if (instruction.Escape)
        Param("escape", "true", false);
    ParamIfFilled("where", instruction.WhereClause);
    if (instruction.OrderBy.Size() > 0)
        ParamStringArray("orderby", instruction.OrderBy);
    ParamSelect("select", instruction.Select);
    ParamIfFilled("dump", instruction.DumpSeparator);
    ParamFormat(instruction);
    ParamResolutionKeys(keys, extension, intension);
    End();
    return _stream;
}

// Streams a query over the members of a server-side set, in one of two shapes. Without
// sub-instructions the instruction describes the objects itself; with exactly two, the first
// describes the objects and the second the path or semantic-relation objects, which may have a set
// of their own. An order by is refused.
QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamSetQuery(const Args& instruction, const QexUuid& set,
                                                             const QexUuid& set2) {
    const int n = instruction.MultiRequests.Size();
    // Stands for the instruction that describes the objects, so the code below serves both shapes.
    // The root identifiers, escape, dump and format still come from the outer instruction.
    const Args& first = n > 0 ? instruction.MultiRequests[1] : instruction;
    if (!QEX_CHECK(instruction.Type == Bus || instruction.Type == Conn) || !QEX_CHECK(n == 0 || n == 2) ||
        !QEX_CHECK(!set.IsNull()) || !QEX_CHECK(instruction.OrderBy.Size() == 0))
        return Refused();
    // The _sr procedures are needed as soon as path data is asked for, either by a second
    // sub-instruction or by selects in SelectPath.
    const bool plain = n == 0 && first.SelectPath.Set.IsEmpty();
    if (instruction.Type == Bus)
        Begin(plain ? P::query_bus_set : P::query_bus_set_sr);
    else
        Begin(plain ? P::query_connection_set : P::query_connection_set_sr);
    Param("setname", GetSetName(set), false);
    ParamUuidArray("rootids", instruction.GetObjectIdsList().Ids);
    ParamLabel(first);
    Param("type", TypeOrStar(first.TypeName));
    if (first.Type == Bus) {
        Param("name", kStar, false);
        Param("revision", kStar, false);
    }
    ParamVaults(first);
    if (instruction.Escape)
        Param("escape", "true", false);
    ParamIfFilled("where", first.WhereClause);
    ParamSelect("select", first.Select);
    if (n > 0) {
        const Args& path = instruction.MultiRequests[2];
        ParamIfFilled("setname2", GetSetName(set2));
        ParamLabel(path, "labelSR");
        ParamSelect("selectpath", path.Select);
        ParamIfFilled("pathwhere", path.WhereClause);
    }
    if (!first.SelectPath.Set.IsEmpty())
        ParamSelect("selectpath", first.SelectPath);
    ParamIfFilled("dump", instruction.DumpSeparator);
    ParamFormat(instruction);
    End();
    return _stream;
}

// Streams a path query. PathOption 0 works on a server-side set and so needs one; other values use
// query_path, with the identifiers as a condition, inside the where clause, or not at all. The
// where clause is completed before Begin, so an unusable role or identifier is refused with
// nothing written.
QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamPath(const Args& instruction, const QexUuid& set) {
    if (!QEX_CHECK(instruction.Type == Path) || !QEX_CHECK(instruction.PathOption != 0 || !set.IsNull()))
        return Refused();
    const QexUloArray<QexUuid>& ids = instruction.GetObjectIdsList().Ids;
    QexUnicodeString where = instruction.WhereClause;
    // The combined attribute is used only when the setting is on and the operator is number 3; all
    // other cases send the identifiers in "physicalids".
    const bool lastPidAndRole = HavrelToolboxEnv::s().PLMX_LASTPIDAndRole && instruction.PathOption == 3;
    // With a where clause but neither identifiers nor roles, the clause alone selects the paths,
    // and an empty identifier list is not sent.
    const bool noCondition =
        lastPidAndRole && ids.Size() == 0 && !where.IsEmpty() && instruction.PathRoles.Size() == 0;
    // Identifiers and a role but no where clause: the two are joined into one clause here. It
    // cannot hold together with noCondition, which needs an empty identifier list.
    const bool roleClause =
        lastPidAndRole && ids.Size() > 0 && where.IsEmpty() && instruction.PathRoles.Size() > 0;
    if (roleClause) {
        // The first role serves all identifiers. It goes into the quoted clause as it is, so it
        // must pass IsSafeRole first.
        const std::string_view role = instruction.PathRoles[1];
        if (!QEX_CHECK(IsSafeRole(role)))
            return Refused();
        where = "(attribute[LastPIDAndRole] matchlist '";
        // Builds the matchlist as identifier, bar, role, with commas between: identifiers A and B
        // with role r give A|r,B|r.
        for (int i = 1; i <= ids.Size(); ++i) {
            const QexUnicodeString id = GetIdText(ids[i]);
            // An identifier text must be exactly 32 bytes long; any other length refuses the whole
            // instruction.
            if (!QEX_CHECK(id.GetLengthInByte() == 32))
                return Refused();
            if (i > 1)
                where += ",";
            where += id;
            where += "|";
            where += role;
        }
        where += "''')";
    }

    Begin(instruction.PathOption != 0 ? P::query_path : P::query_path_set);
    if (instruction.PathOption == 0) {
        Param("setname", GetSetName(set), false);
        ParamUuidArray("rootids", ids);
    }
    ParamLabel(instruction);
    if (instruction.PathTypes.Size() > 0) {
        QexUloArray<QexUnicodeString> types;
        for (const QexUloKeyString& type : instruction.PathTypes)
            types.Append(type.GetText());
        ParamList("type", types, ",", false);
    } else {
        Param("type", kStar);
    }
    ParamVaults(instruction);
    // Options 1 to 7 send the operator name with the identifiers. Option 0 has already sent them
    // as "rootids", 8 asks for no condition, and roleClause has them in the where clause.
    if (!noCondition && !roleClause && instruction.PathOption != 0 && instruction.PathOption != 8) {
        Param("condition", GetMatchlistOperatorName(instruction.PathOption), false);
        ParamUuidArray("physicalids", ids);
    }
    if (instruction.Escape)
        Param("escape", "true", false);
    ParamIfFilled("where", where);
    if (instruction.OrderBy.Size() > 0)
        ParamStringArray("orderby", instruction.OrderBy);
    ParamSelect("select", instruction.Select);
    ParamIfFilled("dump", instruction.DumpSeparator);
    if (instruction.OwnerKind == 1)
        Param("ownerkind", "connection", false);
    End();
    return _stream;
}

// Gives the type pattern of an expand for one kind. Names or exclusions of that kind win. Without
// either, names of the other kind that carry the flag give the default types of this kind, and
// failing that the pattern is "*".
QexUnicodeString QexAsyncXZUQProcV2Streamer::Pattern(const Args& instruction, int kind) {
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    const auto joined = [&cst](const QexUloOSet<QexUnicodeString>& names) {
        QexUnicodeString text;
        bool first = true;
        for (const QexUnicodeString& name : names) {
            if (!first)
                text += ",";
            first = false;
            // The two base types stand for everything of their kind and are written as a star.
            text += name == cst.usBusinessType || name == cst.usRelationType ? kStar : name;
        }
        return text;
    };
    // Returns a set by value, so a kind without an entry reads as an empty set and needs no null
    // test.
    const auto included = [&instruction](int k) {
        const TypePattern* pattern = instruction.TypePatterns.Find(k);
        return pattern ? pattern->Names : QexUloOSet<QexUnicodeString>();
    };
    // An exclusion entry without any name is no exclusion.
    const auto excluded = [&instruction](int k) -> const QexUloOSet<QexUnicodeString>* {
        const auto* byInner = instruction.ExcludedTypePatterns.Find(k);
        const QexUloOSet<QexUnicodeString>* names = byInner ? byInner->Find(0) : nullptr;
        return names && !names->IsEmpty() ? names : nullptr;
    };
    // Included names come first, then a single "!" and the excluded names: A and B without C give
    // "A,B,!C", and exclusions C and D alone give "!C,D".
    const auto text = [&](int k) {
        const QexUloOSet<QexUnicodeString> inc = included(k);
        QexUnicodeString t = joined(inc);
        if (const auto* exc = excluded(k)) {
            if (!inc.IsEmpty())
                t += ",";
            t += "!";
            t += joined(*exc);
        }
        return t;
    };
    const auto flag = [&instruction](int k) {
        const TypePattern* pattern = instruction.TypePatterns.Find(k);
        return pattern && pattern->DefaultForOtherKind;
    };
    const int other = kind == BusinessObjects ? Relations : BusinessObjects;
    if (!included(kind).IsEmpty() || excluded(kind))
        return text(kind);
    // For example, relations without names of their own, while the business objects have some and
    // set the flag, get the instance type and the two owner relations, not "*".
    if (!included(other).IsEmpty() && flag(other)) {
        if (kind == BusinessObjects)
            return cst.usPLMEntity;
        return cst.usPLMInstance + "," + cst.usZNDRrel_PLMConnection_V_Owner.str() + "," +
               cst.usZNDRrel_PLMPort_V_Owner.str();
    }
    return kStar;
}

// Streams an expand that starts from a server-side set or from one root object. The set name, the
// filter name and the support for resolution keys together choose the procedure, and the later
// parameters follow these same three values.
QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamExpand(const Args& instruction, const QexUuid& set) {
    const QexUloArray<QexUuid>& ids = instruction.GetObjectIdsList().Ids;
    if (!QEX_CHECK(instruction.Type == Bus) ||
        !QEX_CHECK(instruction.ExpandDirection >= 1 && instruction.ExpandDirection <= 3))
        return Refused();
    const bool zuvado = instruction.IsZUvadoSupported();
    // A root path normally makes the expand work without a set; the _XZUQ_UseSet setting keeps the
    // set even then.
    const QexUnicodeString setName = instruction.RootPath.Size() > 0 && !QexAsyncXZUQEnv::s()._XZUQ_UseSet
                                         ? QexUnicodeString()
                                         : GetSetName(set);
    // Without a set name the root is sent as a single identifier, so there must be exactly one;
    // this also makes ids[1] below valid.
    if (!QEX_CHECK(!setName.IsEmpty() || ids.Size() == 1))
        return Refused();
    QexUnicodeString filterName;
    if (instruction.FilterContents.Size() > 0 || instruction.StaticMapping)
        GetStaticMappingName(instruction.StaticMapping, filterName);
    P::ProcedureType procedure;
    // Resolution keys take precedence: vc_expand_bus serves both set and single root. Otherwise
    // the set name decides on the _set form and the filter name on the _config form.
    if (zuvado) {
        procedure = P::vc_expand_bus;
        if (!Offered(procedure))
            return Refused();
    } else if (setName.IsEmpty()) {
        procedure = filterName.IsEmpty() ? P::expand_bus : P::expand_bus_config;
    } else {
        procedure = filterName.IsEmpty() ? P::expand_bus_set : P::expand_bus_set_config;
    }
    QexUnicodeString extension, intension;
    const bool keys = zuvado && ResolutionKeys(extension, intension);

    Begin(procedure);
    if (!filterName.IsEmpty()) {
        Param("filterName", filterName);
        if (instruction.FilterContents.Size() > 0) {
            // Writes the filters as a JSON array of hexadecimal strings: the byte 01 and the bytes
            // 23 45 give ["01","2345"]. Hexadecimal digits need no escaping inside the quotes.
            QexUnicodeString contents("[");
            for (int i = 1; i <= instruction.FilterContents.Size(); ++i) {
                const QexBinary& content = instruction.FilterContents[i];
                if (i > 1)
                    contents += ",";
                contents += "\"";
                contents += QexUlo::BytesToHex(content.Bytes().data(), content.Bytes().size());
                contents += "\"";
            }
            contents += "]";
            Param("filterContent", contents, false);
        }
    }
    if (!setName.IsEmpty()) {
        Param("setname", setName);
        // The vc_ procedure calls its roots "rootpids", whether there is a set or a single object;
        // the others tell "rootids" from "rootid".
        ParamUuidArray(zuvado ? ParamName("rootpids") : ParamName("rootids"), ids);
    } else {
        ParamUuid(zuvado ? ParamName("rootpids") : ParamName("rootid"), ids[1]);
    }
    if (instruction.RootPath.Size() > 0)
        ParamUuidArray("rootpath", instruction.RootPath);
    ParamLabel(instruction);
    // Direction 3, both ways, writes no direction parameter at all. The vc_ procedure takes one
    // "direction" text where the others take a flag named after the direction.
    if (instruction.ExpandDirection == 1)
        zuvado ? Param("direction", "from") : Param("from", "true");
    else if (instruction.ExpandDirection == 2)
        zuvado ? Param("direction", "to") : Param("to", "true");
    Param("typepattern", Pattern(instruction, BusinessObjects));
    Param("relpattern", Pattern(instruction, Relations));
    if (instruction.FixedPointIds.Size() > 0)
        ParamUuidArray("fixedpointids", instruction.FixedPointIds);
    Param("withroots", "true", false);
    if (instruction.PreventDuplicates)
        Param("preventduplicates", "true", false);
    if (instruction.ExpandLevel < 1)
        Param("recurselevel", "all", false);
    else
        ParamInt("recurselevel", instruction.ExpandLevel);
    if (instruction.Escape)
        Param("escape", "true", false);
    // Runs once for business objects and once for relations. A kind without an entry in ByKind
    // gets neither selects nor a where clause.
    for (const auto& [kind, selectName, whereName] :
         {std::tuple{BusinessObjects, ParamName("selectbo"), ParamName("wherebo")},
          std::tuple{Relations, ParamName("selectrel"), ParamName("whererel")}}) {
        const QexUloArray<QexUnicodeString>* selects = instruction.Select.ByKind.Find(kind);
        if (!selects)
            continue;
        ParamStringArray(selectName, *selects);
        const QexUnicodeString* where = instruction.WhereByKind.Find(kind);
        // The where clause of a kind is sent only along with at least one select of that kind.
        if (selects->Size() > 0 && where)
            ParamIfFilled(whereName, *where);
    }
    ParamIfFilled("dump", instruction.DumpSeparator);
    ParamFormat(instruction);
    ParamResolutionKeys(keys, extension, intension);
    Param("terse", "true", false);
    End();
    return _stream;
}

QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamCheckoutTicket(const Args& instruction) {
    Begin(P::get_checkout_ticket);
    ParamLabel(instruction);
    Param("mcsurl", instruction.StoreName);
    // The call is already open here, so a failure is reported and End still runs to close the
    // elements.
    if (!QEX_CHECK(SUCCEEDED(ParamJson("bops", instruction.StoreInfos, true))))
        _refuse(E_FAIL);
    End();
    return _stream;
}

// Mirrors StreamCheckoutTicket, but the store information goes out as "stores" instead of "bops".
QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamCheckinFileRef(const Args& instruction) {
    Begin(P::get_checkin_fileref);
    ParamLabel(instruction);
    Param("mcsurl", instruction.StoreName);
    if (!QEX_CHECK(SUCCEEDED(ParamJson("stores", instruction.StoreInfos, true))))
        _refuse(E_FAIL);
    End();
    return _stream;
}

QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamListPolicyStates(const Args& instruction) {
    Begin(P::listPolicyStates);
    ParamLabel(instruction);
    End();
    return _stream;
}

QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamFlatTableRow(const Args& instruction) {
    Begin(P::query_flattablerow);
    ParamLabel(instruction);
    Param("type", instruction.TableName.GetText());
    Param("view", instruction.View);
    ParamSelect("select", instruction.Select);
    ParamIfFilled("where", instruction.WhereClause);
    ParamIfFilled("dump", instruction.DumpSeparator);
    End();
    return _stream;
}

QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamPrintPackage(const Args& instruction) {
    Begin(P::print_pack);
    ParamLabel(instruction);
    Param("name", instruction.TypeName.GetText());
    // Here the select parameter is left out when no select is given, unlike in the queries above.
    if (!instruction.Select.Set.IsEmpty())
        ParamSelect("select", instruction.Select);
    ParamIfFilled("dump", instruction.DumpSeparator);
    ParamFormat(instruction);
    End();
    return _stream;
}

// Calls the procedure named in the instruction itself, with one parameter per key of JSParams.
// Plain strings are written as text and everything else as JSON.
QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamJSProcedure(const Args& instruction) {
    BeginExecute(instruction.Procedure.GetName(), instruction.Procedure.GetVersionAsString());
    BeginParams();
    QexUloOrderedOSet<QexUnicodeString> keys;
    instruction.JSParams.GetKeys(keys);
    for (const QexUnicodeString& key : keys) {
        QexUloAny item;
        HRESULT hr = instruction.JSParams.GetItem(key, item);
        // A list is kept out of this branch even if its kind is String, so a list of strings is
        // written as JSON.
        if (SUCCEEDED(hr) && item.GetKind() == QexUloKind_String && !item.IsList()) {
            QexUnicodeString text;
            item.GetString(text);
            Param(ParamName::FromText(key), text);
            continue;
        }
        if (SUCCEEDED(hr))
            hr = ParamJson(ParamName::FromText(key), item, true);
        // A parameter that cannot be read or written does not refuse the call: it is traced when
        // traces are active, and the loop goes on with the next key.
        if (FAILED(hr) && QexEktXmlTraces::IsActive())
            QexEktXmlTraces::Write("JSProcedure", "Error", "ADP",
                                   ("QexAsyncXZUQProcV2Streamer::StreamJSProcedure - Parameter " + key.str() +
                                    " is not a valid Json Object")
                                       .c_str());
    }
    End();
    return _stream;
}

QexUloTextStream& QexAsyncXZUQProcV2Streamer::StreamRepository(const Args& instruction) {
    // Kept in the order of the enumeration from init_repo, 10, to LoadSession, 16, because the
    // type minus init_repo is the index: checkin, 12, takes entry 2.
    static constexpr P::ProcedureType procedures[] = {
        P::init_repo, P::checkout, P::checkin, P::commit, P::branch, P::query_contentid, P::LoadSession};
    // The range check keeps the table index valid, and the equal counts let the loop below read
    // names and values with one index.
    if (!QEX_CHECK(instruction.Type >= init_repo && instruction.Type <= LoadSession) ||
        !QEX_CHECK(instruction.PParams.Size() == instruction.PValues.Size()))
        return Refused();
    Begin(procedures[instruction.Type - init_repo]);
    for (int i = 1; i <= instruction.PParams.Size(); ++i)
        Param(ParamName::FromText(instruction.PParams[i]), instruction.PValues[i]);
    // The structured parameter is optional: without a name it is skipped and is no failure.
    if (!instruction.StructParamName.IsEmpty() &&
        !QEX_CHECK(SUCCEEDED(
            ParamJson(ParamName::FromText(instruction.StructParamName), instruction.StructParamValue, true))))
        _refuse(E_FAIL);
    End();
    return _stream;
}
