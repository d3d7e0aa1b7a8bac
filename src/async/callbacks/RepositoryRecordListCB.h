#pragma once
// The answers read as one record per row (check-in and commit give branch definitions, checkout its
// results, query_contentid content items). A row that does not read is skipped and fails the status,
// so that a partial list is never reported as a success.
#include <havrel/RepositoryRowsCB.h>
#include <qex/QexUloArray.h>

template <class Record> class RepositoryRecordListCB : public RepositoryRowsCB {
public:
    HRESULT OnAnswer(QexIXZUQAnswer* iAnswer) override {
        QexUnicodeString tag;
        QexUloKeyValueBlock values;
        bool skipped = false, read = false;
        while (iAnswer->GetNextRow(tag, values) == S_OK) {
            read = true;
            Record record;
            if (SUCCEEDED(record.FromKVB(values)))
                _records.Append(record);
            else
                skipped = true;
        }
        if (read)
            _status = skipped ? E_FAIL : S_OK;
        return S_OK;
    }
    const QexUloArray<Record>& GetRecords() const { return _records; }

private:
    QexUloArray<Record> _records;
};
