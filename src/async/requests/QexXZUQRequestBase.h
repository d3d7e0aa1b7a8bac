#pragma once
// A caller-facing server request: its type, the label its answer rows carry and the attributes it
// selects. Immutable once built but for the label and the selectors; the services copy what they need.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestSelector.h>
#include <havrel/QexXZUQRequestType.h>
#include <qex/QexHResult.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloSharable.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexXZUQRequestBase : public QexUloSharable {
public:
    QexXZUQRequestBase(const QexXZUQRequestBase& other);
    ~QexXZUQRequestBase() override;

    QexXZUQRequestType GetType() const { return _type; }
    QexUnicodeString GetLabel() const { return _label; }
    void SetLabel(const QexUnicodeString& iLabel) { _label = iLabel; }
    void AddSelector(const QexXZUQRequestSelector& iSelector) { _selectors.Append(iSelector); }
    const QexUloArray<QexXZUQRequestSelector>& GetSelectors() const { return _selectors; }
    // 2: not set; 0 TCL rows, 1 JSON.
    std::int32_t GetAnswerFormat() const { return _answerFormat; }

    // One selector per flat-table column, appended in order; those appended before a failure stay.
    static HRESULT _BuildSelectables(const QexUnicodeString& iTable,
                                     const QexUloArray<QexUloKeyString>& iNames,
                                     QexUloArray<QexXZUQRequestSelector>& oSelectors);

protected:
    explicit QexXZUQRequestBase(QexXZUQRequestType iType);
    // The label is a new identifier in 32 hexadecimal digits.
    QexXZUQRequestBase(QexXZUQRequestType iType, const QexUloArray<QexXZUQRequestSelector>& iSelectors);
    // The selectors of the table's columns; the label stays empty when they cannot be built.
    QexXZUQRequestBase(QexXZUQRequestType iType, const QexUnicodeString& iTable,
                       const QexUloArray<QexUloKeyString>& iNames);

private:
    QexXZUQRequestType _type;
    QexUnicodeString _label;
    QexUloArray<QexXZUQRequestSelector> _selectors;
    std::int32_t _answerFormat = 2;
};
