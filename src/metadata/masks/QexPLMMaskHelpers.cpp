/*
 * Translates between mask numbers and aliases and supplies the ordered mask lists per kind of
 * type. The two translations are not inverses: READ gives 40, the bits 8 and 32 together, while 40
 * itself has no alias. The lists are function-local statics returned by reference, so callers
 * share them and the environment switch is read only while an extension list is being built.
 */
#include <havrel/QexPLMMaskHelpers.h>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexPLMMaskCstDef.h>
#include <havrel/QexPLMType.h>
#include <qex/QexCheck.h>

namespace {

// Each list is complete before anyone reads it: built inside its own static initialisation.
QexUloArray<int> Masks(bool extension, bool withDefault) {
    QexUloArray<int> masks{1, 8, 32, 2, 4};
    if (!extension || HavrelToolboxEnv::s().NOPLM_COMPUTE_TREE_MASK_FOR_EXTENSION)
        masks.Append(128);
    masks.Append(16);
    if (withDefault)
        masks.Append(64);
    return masks;
}

// The lists are returned by reference, so the empty one must also outlive the call.
const QexUloArray<int>& Empty() {
    static const QexUloArray<int> none;
    return none;
}

// A type whose meta type cannot be read counts as no extension and gets the other list. The
// callers have already ruled out null.
bool IsExtension(QexPLMType* type) {
    QexPLMType::PLMMetaType metaType = QexPLMType::UnknownMetaType;
    return SUCCEEDED(type->GetMetaType(metaType)) && metaType == QexPLMType::ExtensionType;
}

} // namespace

QexUnicodeString QexPLMMaskHelpers::GetMaskAliasFromPLMMask(short mask) {
    const QexPLMMaskCstDef& m = QexPLMMaskCstDef::s();
    // Matches whole numbers, not bits: 8 and 32 each give READ, but 9 (1 and 8) falls to the
    // default.
    switch (mask) {
    case 1:
        return m.WRITE;
    case 8:
    case 32:
        return m.READ;
    case 2:
        return m.QUERY;
    case 4:
        return m.EZQUERY;
    case 128:
        return m.TREE;
    case 16:
        return m.CREATE;
    case 64:
        return m.DEFAULT;
    default:
        return QexUnicodeString();
    }
}

HRESULT QexPLMMaskHelpers::GetPLMMaskFromMaskAlias(const QexUnicodeString& alias, short& mask) {
    const QexPLMMaskCstDef& m = QexPLMMaskCstDef::s();
    struct Entry {
        const QexUnicodeString& alias;
        short mask;
    };
    // The entries refer to the strings of the static alias table, so building this array on each
    // call copies no alias.
    const Entry entries[] = {{m.WRITE, 1},  {m.READ, 40},   {m.QUERY, 2},   {m.EZQUERY, 4},
                             {m.TREE, 128}, {m.CREATE, 16}, {m.DEFAULT, 64}};
    for (const Entry& e : entries) {
        if (alias.Compare(e.alias) > 0) {
            mask = e.mask;
            return S_OK;
        }
    }
    return E_FAIL;
}

const QexUloArray<int>& QexPLMMaskHelpers::ListMask(QexPLMType* type) {
    if (!QEX_CHECK(type))
        return Empty();
    // Both lists are built on the first call with a non-null type, whatever its kind; a later
    // change of the environment switch does not reach them.
    static const QexUloArray<int> extension = Masks(true, true);
    static const QexUloArray<int> other = Masks(false, true);
    return IsExtension(type) ? extension : other;
}

const QexUloArray<int>& QexPLMMaskHelpers::ListMaskLessDefault(QexPLMType* type) {
    if (!QEX_CHECK(type))
        return Empty();
    static const QexUloArray<int> extension = Masks(true, false);
    static const QexUloArray<int> other = Masks(false, false);
    return IsExtension(type) ? extension : other;
}
