#pragma once
// The XML level of the body writer: the "executeSequence" envelope, the "execute" elements of calls and
// their parameter elements, and the operations that need no procedure catalogue. Values are written
// XML-escaped; array items are JSON-escaped first, so that no value can change the document or the
// arrays the server decodes from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <havrel/QexAsyncXZUQStreamer.h>
#include <qex/QexString.h>
#include <qex/QexUloAny.h>

// The name of a parameter element: a literal of the writer, whose need of escaping is known when
// compiled, or a text from outside (FromText), escaped as it is written.
class ParamName {
public:
    template <std::size_t N>
    consteval ParamName(const char (&literal)[N])
        : _text(literal), _size(N - 1), _plain(_isPlain(std::string_view(literal, N - 1))) {}
    static ParamName FromText(std::string_view text) { return ParamName(text, false); }
    std::string_view Text() const { return std::string_view(_text, _size); }
    bool IsPlain() const { return _plain; }

private:
    constexpr ParamName(std::string_view text, bool plain)
        : _text(text.data()), _size(static_cast<std::uint32_t>(text.size())), _plain(plain) {}
    static constexpr bool _isPlain(std::string_view text) {
        for (const char c : text)
            if (c == '&' || c == '"' || c == '<' || c == '>')
                return false;
        return true;
    }

    // Sixteen bytes, so that a name travels in registers.
    const char* _text;
    std::uint32_t _size;
    bool _plain;
};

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
    void Param(ParamName name, std::string_view value, bool escape = true);
    void ParamList(ParamName name, const QexUloArray<QexString>& values, std::string_view separator,
                   bool onePerLine);
    void ParamList(ParamName name, const QexUloArray<QexUnicodeString>& values, std::string_view separator,
                   bool onePerLine);
    void ParamUuid(ParamName name, const QexUuid& id);
    void ParamInt(ParamName name, long long value);
    void ParamStringArray(ParamName name, const QexUloArray<QexUnicodeString>& texts);
    void ParamSelect(ParamName name, const xZUQRequest::Selects& select);
    void ParamUuidArray(ParamName name, const QexUloArray<QexUuid>& ids);
    // The value's JSON text; XML-escaped when asked. E_FAIL (nothing written) for a value JSON cannot hold.
    HRESULT ParamJson(ParamName name, const QexUloAny& value, bool escape);
    // "format": "json" for answer format 1, "tcl" otherwise.
    void ParamFormat(const xZUQRequest::Args& instruction);

    // Writes text with the stream's XML-escape mode on.
    void WriteEscaped(std::string_view text);
    // The opening tag of a parameter; a name from outside is written escaped.
    void OpenParam(ParamName name);
    void CloseParam();

private:
    template <class Texts>
    void ParamListOf(ParamName name, const Texts& values, std::string_view separator, bool onePerLine);
    template <class Texts> void ParamQuotedArray(ParamName name, const Texts& texts);
};
