#pragma once
// The XML level of the body writer: the "executeSequence" envelope, the "execute" elements of calls and
// their parameter elements, and the operations that need no procedure catalogue. Values are written
// XML-escaped; array items are JSON-escaped first, so that no value can change the document or the
// arrays the server decodes from it.
#include <string_view>

#include <havrel/QexAsyncXZUQStreamer.h>
#include <qex/QexString.h>
#include <qex/QexUloAny.h>

class HAVREL_API QexAsyncXZUQXmlStreamer : public QexAsyncXZUQStreamer {
public:
    QexAsyncXZUQXmlStreamer();
    ~QexAsyncXZUQXmlStreamer() override;

    QexUloTextStream& Header() override;
    QexUloTextStream& StreamSetComment(const QexUuid& set) override;
    QexUloTextStream& StreamAddSets(const QexUloArray<QexUuid>& sets, const QexUnicodeString& label) override;
    QexUloTextStream& StreamDeleteSets(const QexUloArray<QexUuid>& sets,
                                       const QexUnicodeString& label) override;
    QexUloTextStream& Footer() override;

protected:
    void BeginExecute(std::string_view name, std::string_view version);
    void BeginParams();
    void EndParams();
    void EndExecute();
    void Param(std::string_view name, std::string_view value, bool escape = true);
    void ParamList(std::string_view name, const QexUloArray<QexString>& values, std::string_view separator,
                   bool onePerLine);
    void ParamList(std::string_view name, const QexUloArray<QexUnicodeString>& values,
                   std::string_view separator, bool onePerLine);
    void ParamUuid(std::string_view name, const QexUuid& id);
    void ParamInt(std::string_view name, long long value);
    void ParamStringArray(std::string_view name, const QexUloArray<QexUnicodeString>& texts);
    void ParamSelect(std::string_view name, const xZUQRequest::Selects& select);
    void ParamUuidArray(std::string_view name, const QexUloArray<QexUuid>& ids);
    // The value's JSON text; XML-escaped when asked. E_FAIL (nothing written) for a value JSON cannot hold.
    HRESULT ParamJson(std::string_view name, const QexUloAny& value, bool escape);
    // "format": "json" for answer format 1, "tcl" otherwise.
    void ParamFormat(const xZUQRequest::Args& instruction);

    // Writes text with the stream's XML-escape mode on.
    void WriteEscaped(std::string_view text);
    // The opening tag of a parameter; the name is written escaped.
    void OpenParam(std::string_view name);
    void CloseParam();

private:
    template <class Texts>
    void ParamListOf(std::string_view name, const Texts& values, std::string_view separator, bool onePerLine);
    template <class Texts> void ParamQuotedArray(std::string_view name, const Texts& texts);
};
