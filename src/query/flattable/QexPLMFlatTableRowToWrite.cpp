/*
 * Builds and validates one row to create, update or delete in a flat table. Init clones the
 * filter, checks it against the operation, checks the values against the registered columns, then
 * stores them and clears _notInitialised; the getters read what it stored. Copied handles share
 * one body, so an Init through one handle shows through its copies, and it can succeed just once
 * for them all.
 */
#include <havrel/QexPLMFlatTableRowToWrite.h>

#include <havrel/AttrTypes.h>
#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexPLMAttrDescManager.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMFlatTableRowToWriteInt.h>
#include <havrel/QexPLMUloHelpers.h>
#include <qex/QexCheck.h>
#include <qex/QexSysLog.h>

QexPLMFlatTableRowToWrite::QexPLMFlatTableRowToWrite() : _body(new QexPLMFlatTableRowToWriteInt) {}

QexPLMFlatTableRowToWrite::QexPLMFlatTableRowToWrite(const QexPLMFlatTableRowToWrite& other)
    : _body(other._body) {
    // There is a body in every handle: the default constructor allocates one and nothing resets
    // the pointer, so the members use it without a test.
    _body->AddRef();
}

QexPLMFlatTableRowToWrite& QexPLMFlatTableRowToWrite::operator=(const QexPLMFlatTableRowToWrite& other) {
    other._body->AddRef();
    _body->Release();
    _body = other._body;
    return *this;
}

QexPLMFlatTableRowToWrite::~QexPLMFlatTableRowToWrite() {
    _body->Release();
}

HRESULT QexPLMFlatTableRowToWrite::Init(const QexUloKeyString& table, eOperation operation,
                                        TableViewsCRUD::eProp view, const QexUloKeyValueBlock& valuesToWrite,
                                        const QexPLMFTFilterOnAttrNodeDesc& filter,
                                        const QexUloArray<QexUloKeyString>& selectConditions) {
    // Cloning separates the row from the caller's tree: Init does not freeze the caller's filter,
    // and later changes to that filter do not reach the row.
    QexPLMFTFilterOnAttrNodeDesc copy;
    if (const HRESULT hr = copy.Clone(filter); !QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(_body->_notInitialised))
        return E_UNEXPECTED;
    const QexPLMAttrDescManager& registry = QexPLMAttrDescManager::s();
    switch (operation) {
    case eCreate:
        // The clone is null exactly when the given filter is, so a create is refused even with a
        // node that holds nothing.
        if (!QEX_CHECK(copy.IsNull()))
            return E_UNEXPECTED;
        break;
    case eUpdate:
    case eDelete: {
        // An update states in its filter the stamp it expects and writes a new one; a delete states it.
        const QexPLMAttrDesc& stamp = registry.LocateAttrNameUsedForConcurrentEngineering(table, view);
        // With no stamp column registered for this table and view, the environment switch alone
        // decides whether the operation goes on, and the stamp checks below are skipped.
        if (stamp.IsNull()) {
            if (!QEX_CHECK(HavrelToolboxEnv::s().NO_PLM_ACCEPT_UPDATE_DELETE_OF_FT_WITHOUT_CES))
                return E_UNEXPECTED;
            break;
        }
        if (!QEX_CHECK(!copy.IsNull()))
            return E_UNEXPECTED;
        const QexUloAny expected = copy._Search(stamp);
        // A stamp leaf that was never given a value counts as missing, since _Search returns unset
        // for both.
        if (!QEX_CHECK(!expected.IsUnset()))
            return E_UNEXPECTED;
        if (operation == eUpdate) {
            QexUloAny written;
            if (const HRESULT hr = valuesToWrite.GetValue(stamp.GetAttrName(), written);
                !QEX_CHECK(SUCCEEDED(hr)))
                return hr;
            // Expecting 7 and writing 8 passes; expecting 7 and writing 7 is refused, because the
            // stamp would stay the same and another writer still expecting 7 would not notice the
            // change.
            if (!QEX_CHECK(written.Compare(expected) != 0))
                return E_UNEXPECTED;
        }
        break;
    }
    default:
        // Any other code would pass as a row that neither creates, updates nor deletes.
        QEX_CHECK(!"operation create, update or delete");
        return E_INVALIDARG;
    }
    switch (view) {
    case TableViewsCRUD::eNone:
    case TableViewsCRUD::eMaster:
    case TableViewsCRUD::eDetail:
        // This does not look at the operation, so a delete must carry the row's key among its
        // values too.
        if (!QEX_CHECK(valuesToWrite.KeyExists(QexPLMDicCstDef::s().ksrowuuid)))
            return E_UNEXPECTED;
        break;
    default:
        QexSysLogAbend("***ERROR*** unknown enum eNone/eMaster/eDetail expected.");
        return E_FAIL;
    }
    if (!QEX_CHECK(!table.IsEmpty()))
        return E_UNEXPECTED;
    _body->_table = table;
    // Entries count from 1. Each must name a registered column and agree with it in type and
    // multivalued flag: a value with multi 1 is refused for a column registered with 0.
    for (int i = 1; i <= valuesToWrite.GetCount(); ++i) {
        QexUloKeyString name;
        QexUloAny value;
        unsigned int flags = 0;
        valuesToWrite.GetEntry(i, name, value, flags);
        const QexPLMAttrDesc& column = registry.Locate(table, name);
        if (!QEX_CHECK(!column.IsNull()))
            return E_UNEXPECTED;
        AttrTypes type = AttrTypes_None;
        unsigned char multi = 0;
        if (const HRESULT hr = QexPLMUloHelpers::GetType(value, type, multi); !QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        if (!QEX_CHECK(type == column.GetAttrType()))
            return E_UNEXPECTED;
        if (!QEX_CHECK(multi == column.IsMultivaluated()))
            return E_UNEXPECTED;
    }
    // Apart from the table name, nothing is stored until every check has passed. A refused Init
    // leaves _notInitialised set, so it can be called again.
    _body->_operation = operation;
    _body->_view = view;
    // The assignment freezes the tree, and it stays frozen after copy is gone, so the row's filter
    // can no longer be edited.
    _body->_filter = copy;
    _body->_values = valuesToWrite;
    _body->_selectConditions = selectConditions;
    _body->_notInitialised = 0;
    return S_OK;
}

const QexUloKeyString& QexPLMFlatTableRowToWrite::GetTableName() const {
    return _body->_table;
}

QexPLMFlatTableRowToWrite::eOperation QexPLMFlatTableRowToWrite::GetOperationValue() const {
    // Init lets only create, update and delete through, so after a successful Init the cast gives
    // one of these three.
    return static_cast<eOperation>(_body->_operation);
}

TableViewsCRUD::eProp QexPLMFlatTableRowToWrite::GetTableViewValue() const {
    return _body->_view;
}

const QexUloKeyValueBlock& QexPLMFlatTableRowToWrite::GetAttrsToWrite() const {
    return _body->_values;
}

const QexPLMFTFilterOnAttrNodeDesc& QexPLMFlatTableRowToWrite::GetAttrFilterDesc() const {
    return _body->_filter;
}

const QexUloArray<QexUloKeyString>& QexPLMFlatTableRowToWrite::GetListOfSelectCond() const {
    return _body->_selectConditions;
}
