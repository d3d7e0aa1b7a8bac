/*
 * Builds, reads, compares and serializes the property block that describes one stream. The
 * constructors taking separate values all go through _install, which turns them into a block with
 * BuildSDBlock; the getters then read single properties back by the keys of sd_keys(). Stream
 * checks and converts the properties before writing a counted record, and Unstream reads such a
 * record and builds a new descriptor from it through the same BuildSDBlock. The two must change
 * together, since field order, field count and the large-file codes are agreed only between them.
 * The size is not part of the record.
 */
#include <havrel/QexPLMStreamDescriptor.h>

#include <string>
#include <utility>

#include <qex/QexCheck.h>
#include <qex/QexPLMStreamDescriptorKeys.h>
#include <qex/QexUloErrorLog.h>

namespace {

QexUloAny Text(const QexUnicodeString& text) {
    QexUloAny any;
    any.SetString(text.str());
    return any;
}

QexUloAny Integer(int value) {
    QexUloAny any;
    any.SetInteger(value);
    return any;
}

void Log(const char* file, int line, const char* code, const std::string& message) {
    QexUlo::LogError(0, file, line, code, message.c_str());
}

// Equal, or one unset and the other an empty text.
bool LooselyEqual(const QexUloAny& a, const QexUloAny& b) {
    // Covers two values that are both unset or hold the same content, if Compare finds them equal;
    // the looser rule below is needed only for a mixed pair.
    if (a.Compare(b) == 0)
        return true;
    // Kind and list form are tested before the read, so a number or a list never passes for an
    // empty text.
    const auto emptyText = [](const QexUloAny& v) {
        QexUnicodeString text;
        return v.GetKind() == QexUloKind_String && !v.IsList() && SUCCEEDED(v.GetString(text)) &&
               text.IsEmpty();
    };
    return (a.IsUnset() && emptyText(b)) || (b.IsUnset() && emptyText(a));
}

// The first failure of a run of writes.
class RecordWriter {
public:
    // Only a reference is kept, so the stream must outlive the writer. After a failure the later
    // calls do nothing, which lets a caller write a whole record and test Result once; fields
    // written before the failure stay in the stream.
    explicit RecordWriter(QexWUloBinaryStream& stream) : _stream(stream) {}
    void Int(int value) {
        if (SUCCEEDED(_hr))
            _hr = _stream.WriteInt(value);
    }
    void Text(const QexUnicodeString& text) {
        if (SUCCEEDED(_hr))
            _hr = _stream.WriteString(text.str());
    }
    // Every success code is reduced to S_OK; a failure code is passed on unchanged.
    HRESULT Result() const { return FAILED(_hr) ? _hr : S_OK; }

private:
    QexWUloBinaryStream& _stream;
    HRESULT _hr = S_OK;
};

// Reads stop at the first failure, which is kept.
class RecordReader {
public:
    explicit RecordReader(QexWUloBinaryStream& stream) : _stream(stream) {}
    // After a failed read the remaining variables keep the values they had, so callers must test
    // Result before they use any of them.
    void Int(int& value) {
        if (SUCCEEDED(_hr))
            _hr = _stream.ReadInt(value);
    }
    void Text(QexUnicodeString& text) {
        if (SUCCEEDED(_hr))
            _hr = _stream.ReadString(text, 0);
    }
    HRESULT Result() const { return FAILED(_hr) ? _hr : S_OK; }

private:
    QexWUloBinaryStream& _stream;
    HRESULT _hr = S_OK;
};

} // namespace

QexPLMStreamDescriptor::QexPLMStreamDescriptor(const QexPLMStreamDescriptor& other)
    : QexPLMSDProperties(other) {}

QexPLMStreamDescriptor::QexPLMStreamDescriptor(const QexPLMSDProperties& properties)
    : QexPLMSDProperties(properties) {}

QexPLMStreamDescriptor::QexPLMStreamDescriptor(const QexUloKeyValueBlock& block) {
    SetBlock(block);
}

// The block goes straight to the base by move, without the SetBlock call that the copying form
// makes; Unstream relies on this form for the block it has just built.
QexPLMStreamDescriptor::QexPLMStreamDescriptor(QexUloKeyValueBlock&& block)
    : QexPLMSDProperties(std::move(block)) {}

QexPLMStreamDescriptor::QexPLMStreamDescriptor(int format, const QexUnicodeString& role,
                                               const QexUnicodeString& lateType,
                                               const QexUnicodeString& watermark,
                                               const QexUnicodeString& synchro,
                                               const QexUnicodeString& persistencyType,
                                               const QexUnicodeString& persistencyName) {
    // _install takes the persistency name third, ahead of the late type, while the constructors
    // take it after the persistency type. All are texts, so the compiler would not notice a swap.
    // The final -1 means that no large-file statement is made.
    _install(format, role, persistencyName, lateType, persistencyType, Text(watermark), Text(synchro), -1);
}

QexPLMStreamDescriptor::QexPLMStreamDescriptor(int format, const QexUnicodeString& role,
                                               const QexUnicodeString& lateType,
                                               const QexUnicodeString& watermark,
                                               const QexUnicodeString& synchro,
                                               const QexUnicodeString& persistencyType,
                                               const QexUnicodeString& persistencyName,
                                               unsigned char largeFile) {
    // An unsigned char widens to 0..255, so this form can never pass the -1 that stands for no
    // statement: a 0 here states that the file is not large.
    _install(format, role, persistencyName, lateType, persistencyType, Text(watermark), Text(synchro),
             largeFile);
}

QexPLMStreamDescriptor::QexPLMStreamDescriptor(int format, const QexUnicodeString& role,
                                               const QexUnicodeString& lateType,
                                               const QexUnicodeString& watermark,
                                               const QexUnicodeString& synchro,
                                               const QexUnicodeString& persistencyType,
                                               const QexUnicodeString& persistencyName,
                                               unsigned char largeFile, long long size) {
    // The address of the parameter is used only during the call; a size of 0 is still a given
    // size, unlike the null pointer of the other forms.
    _install(format, role, persistencyName, lateType, persistencyType, Text(watermark), Text(synchro),
             largeFile, &size);
}

QexPLMStreamDescriptor::QexPLMStreamDescriptor(int format, QexUnicodeString role, QexUnicodeString lateType,
                                               int watermark) {
    // The synchro stamp is passed as an unset value, whereas the text constructors pass a set
    // value even for an empty text.
    _install(format, role, QexUnicodeString(), lateType, QexUnicodeString(), Integer(watermark), QexUloAny(),
             -1);
}

QexPLMStreamDescriptor::QexPLMStreamDescriptor(int format, QexUnicodeString role, QexUnicodeString lateType,
                                               int watermark, QexUnicodeString persistencyType) {
    _install(format, role, QexUnicodeString(), lateType, persistencyType, Integer(watermark), QexUloAny(),
             -1);
}

QexPLMStreamDescriptor::QexPLMStreamDescriptor(int format, QexUnicodeString role, QexUnicodeString lateType,
                                               int watermark, QexUnicodeString persistencyType,
                                               QexUnicodeString persistencyName) {
    _install(format, role, persistencyName, lateType, persistencyType, Integer(watermark), QexUloAny(), -1);
}

QexPLMStreamDescriptor::~QexPLMStreamDescriptor() = default;

QexPLMStreamDescriptor& QexPLMStreamDescriptor::operator=(const QexPLMStreamDescriptor& other) {
    QexPLMSDProperties::operator=(other);
    return *this;
}

void QexPLMStreamDescriptor::_install(int format, const QexUnicodeString& role,
                                      const QexUnicodeString& persistencyName,
                                      const QexUnicodeString& lateType,
                                      const QexUnicodeString& persistencyType, const QexUloAny& watermark,
                                      const QexUloAny& synchro, int largeFile, const long long* size) {
    // Collected in a local block first, so that a failed build leaves the descriptor as default
    // construction made it. A constructor has no result to return, so the failure code ends here.
    QexUloKeyValueBlock block;
    const QexUloKeyString key = BuildFormat(format);
    // The pointer selects the overload: null builds a block without a size, anything else passes
    // the number on, zero included.
    const HRESULT hr = size ? BuildSDBlock(key, role, persistencyName, lateType, persistencyType, watermark,
                                           synchro, largeFile, *size, block)
                            : BuildSDBlock(key, role, persistencyName, lateType, persistencyType, watermark,
                                           synchro, largeFile, block);
    if (SUCCEEDED(hr))
        SetBlock(block);
}

HRESULT QexPLMStreamDescriptor::GetFormat(QexUnicodeString& format) const {
    return GetPropertyAsString(sd_keys().Format, 0, format);
}

HRESULT QexPLMStreamDescriptor::GetFormat(int* format) const {
    if (!format)
        return E_INVALIDARG;
    return GetPropertyAsInt(sd_keys().Format, *format);
}

HRESULT QexPLMStreamDescriptor::GetRole(QexUnicodeString* role) const {
    if (!role)
        return E_INVALIDARG;
    return GetPropertyAsString(sd_keys().Role, 1, *role);
}

HRESULT QexPLMStreamDescriptor::GetTypeLate(QexUnicodeString* lateType) const {
    if (!lateType)
        return E_INVALIDARG;
    return GetPropertyAsString(sd_keys().LateType, 0, *lateType);
}

HRESULT QexPLMStreamDescriptor::GetPersistancyType(QexUnicodeString& type) const {
    return GetPropertyAsString(sd_keys().PersistencyType, 1, type);
}

HRESULT QexPLMStreamDescriptor::GetPersistancyName(QexUnicodeString& name) const {
    return GetPropertyAsString(sd_keys().PersistencyName, 1, name);
}

// The stamp is read as text and then converted, because the constructors store it either as a text
// or as an integer. A text of "12" gives 12; a text that does not convert gives E_FAIL, while a
// failed property read returns its own code.
HRESULT QexPLMStreamDescriptor::GetWaterMarkStamp(int* stamp) const {
    if (!stamp)
        return E_INVALIDARG;
    QexUnicodeString text;
    if (const HRESULT hr = GetPropertyAsString(sd_keys().WatermarkStamp, 0, text); FAILED(hr))
        return hr;
    return SUCCEEDED(ToInt(text, *stamp)) ? S_OK : E_FAIL;
}

void QexPLMStreamDescriptor::GetWaterMarkStamp(QexUnicodeString& stamp) const {
    // Cleared first, and the result of the read is ignored, so that the caller's earlier text
    // cannot be taken for the stamp.
    stamp = QexUnicodeString();
    GetPropertyAsString(sd_keys().WatermarkStamp, 0, stamp);
}

void QexPLMStreamDescriptor::GetSynchroStamp(QexUnicodeString& stamp) const {
    stamp = QexUnicodeString();
    GetPropertyAsString(sd_keys().SynchroStamp, 1, stamp);
}

HRESULT QexPLMStreamDescriptor::IsLargeFile(unsigned char& largeFile) const {
    largeFile = 0;
    QexUloAny value;
    bool flag = false;
    // A value of any kind other than boolean counts as no statement at all, the same as a missing
    // property.
    if (FAILED(GetProperty(sd_keys().LargeFile, value)) || value.GetKind() != QexUloKind_Boolean ||
        FAILED(value.GetBoolean(flag)))
        return E_FAIL;
    largeFile = flag ? 1 : 0;
    return S_OK;
}

HRESULT QexPLMStreamDescriptor::IsLargeFileManaged(unsigned char& managed) const {
    unsigned char ignored = 0;
    // Only the result code matters here: a descriptor that states "not large" still yields 1,
    // because the statement exists.
    managed = SUCCEEDED(IsLargeFile(ignored)) ? 1 : 0;
    return S_OK;
}

HRESULT QexPLMStreamDescriptor::GetSize(long long& size) const {
    // The property call needs a std::int64_t reference, which on some platforms is a different
    // type from long long, hence the local. The caller's size is left untouched on failure.
    std::int64_t value = 0;
    if (const HRESULT hr = GetPropertyAsInt64(sd_keys().Size, value); FAILED(hr))
        return hr;
    size = value;
    return S_OK;
}

HRESULT QexPLMStreamDescriptor::SetSize(long long size) {
    QexUloAny value;
    value.SetInteger(size);
    return SetProperty(sd_keys().Size, value);
}

// The text is only read, though the reference is not const, so callers must pass a variable. An
// empty late type is not refused here, but Stream will later refuse the descriptor for it.
HRESULT QexPLMStreamDescriptor::OverrideLateType(QexUnicodeString& lateType) {
    return SetProperty(sd_keys().LateType, Text(lateType));
}

// Late type and persistency name are left out: two descriptors with the same format and role but
// late types "A" and "B" give 1 here and S_FALSE from isEquivalent.
int QexPLMStreamDescriptor::operator==(const QexPLMStreamDescriptor& other) const {
    Log(__FILE__, __LINE__, "AZR_SD_COMPARE", "operator== called instead of isEquivalent");
    QexUnicodeString format, otherFormat, role, otherRole;
    GetPropertyAsString(sd_keys().Format, 0, format);
    other.GetPropertyAsString(sd_keys().Format, 0, otherFormat);
    GetPropertyAsString(sd_keys().Role, 1, role);
    other.GetPropertyAsString(sd_keys().Role, 1, otherRole);
    return format == otherFormat && role == otherRole ? 1 : 0;
}

// S_FALSE is a success code, so SUCCEEDED holds for both answers and callers must compare with
// S_OK. Persistency type, stamps, size and the large-file statement play no part in the result.
HRESULT QexPLMStreamDescriptor::isEquivalent(const QexPLMStreamDescriptor& other) const {
    const QexPLMStreamDescriptorKeys& keys = sd_keys();
    QexUnicodeString format, otherFormat, role, otherRole;
    GetPropertyAsString(keys.Format, 0, format);
    other.GetPropertyAsString(keys.Format, 0, otherFormat);
    GetPropertyAsString(keys.Role, 1, role);
    other.GetPropertyAsString(keys.Role, 1, otherRole);
    if (format != otherFormat || role != otherRole)
        return S_FALSE;
    // These two are fetched as raw values instead of texts, so that LooselyEqual can tell an unset
    // property from an empty text.
    for (const QexUloKeyString* key : {&keys.PersistencyName, &keys.LateType}) {
        QexUloAny mine, theirs;
        GetProperty(*key, mine);
        other.GetProperty(*key, theirs);
        if (!LooselyEqual(mine, theirs))
            return S_FALSE;
    }
    return S_OK;
}

HRESULT QexPLMStreamDescriptor::Stream(const QexPLMStreamDescriptor& descriptor,
                                       QexWUloBinaryStream& stream) {
    const QexPLMStreamDescriptorKeys& keys = sd_keys();
    unsigned char largeFile = 0;
    // Three states go into one field: 0 for not large, 1 for large and 2 for no statement.
    // Unstream turns 2 back into the -1 that BuildSDBlock is given for no statement.
    const int largeFileField = SUCCEEDED(descriptor.IsLargeFile(largeFile)) ? largeFile : 2;

    QexUnicodeString format, role, lateType, persistencyName, persistencyType;
    // All reads and conversions come before the first write, so a refused descriptor leaves the
    // stream as it was.
    if (FAILED(descriptor.GetPropertyAsString(keys.Format, 0, format)) ||
        FAILED(descriptor.GetPropertyAsString(keys.Role, 1, role)) ||
        FAILED(descriptor.GetPropertyAsString(keys.LateType, 0, lateType)) ||
        FAILED(descriptor.GetPropertyAsString(keys.PersistencyName, 1, persistencyName)) ||
        FAILED(descriptor.GetPropertyAsString(keys.PersistencyType, 1, persistencyType)))
        return E_FAIL;

    QexUnicodeString watermarkText;
    int watermark = 0;
    if (FAILED(descriptor.GetPropertyAsString(keys.WatermarkStamp, 0, watermarkText)) ||
        FAILED(ToInt(watermarkText, watermark))) {
        Log(__FILE__, __LINE__, "AZRxSDWS01", "Failed getting WatermarkStamp at SD stream");
        return E_FAIL;
    }
    // A zero watermark is only logged and still written; one that cannot be read or converted ends
    // the call above.
    if (watermark == 0)
        Log(__FILE__, __LINE__, "AZRxSDWS02", "Getting null WatermarkStamp at SD stream");

    if (lateType.IsEmpty())
        return E_FAIL;

    // The result is not checked because the stamp is optional: an empty text drops the eighth
    // field, while a text that is present but not numeric fails the call.
    QexUnicodeString synchroText;
    descriptor.GetPropertyAsString(keys.SynchroStamp, 1, synchroText);
    // Counts the fields after the two leading integers: format, role, late type, watermark,
    // persistency type, persistency name and large-file code make 7, and a synchro stamp makes 8.
    int fieldCount = 7;
    int synchro = 0;
    if (synchroText.IsEmpty()) {
        Log(__FILE__, __LINE__, "AZRxSDSS01", "Getting empty SynchroStamp at SD stream");
    } else {
        if (FAILED(ToInt(synchroText, synchro))) {
            Log(__FILE__, __LINE__, "AZRxSDSS02",
                "Failed getting numeric SynchroStamp at SD stream: " + synchroText.str());
            return E_FAIL;
        }
        if (synchro == 0)
            Log(__FILE__, __LINE__, "AZRxSDSS03", "Getting null SynchroStamp at SD stream");
        fieldCount = 8;
    }

    RecordWriter w(stream);
    // Record version first, then the count. With watermark "12", synchro "5" and no large-file
    // statement the record is 1, 8, format, role, late type, 12, persistency type, persistency
    // name, 2, 5.
    w.Int(1);
    w.Int(fieldCount);
    w.Text(format);
    w.Text(role);
    w.Text(lateType);
    w.Int(watermark);
    w.Text(persistencyType);
    w.Text(persistencyName);
    w.Int(largeFileField);
    if (fieldCount == 8)
        w.Int(synchro);
    return w.Result();
}

HRESULT QexPLMStreamDescriptor::Unstream(QexWUloBinaryStream& stream, QexPLMStreamDescriptor*& out) {
    // A non-null pointer is refused before anything is read, so a descriptor the caller already
    // holds is not overwritten and the stream does not advance.
    if (out)
        return E_FAIL;
    RecordReader r(stream);
    int version = 0;
    r.Int(version);
    // The version is tested before the fields, since a later version could lay them out
    // differently.
    if (FAILED(r.Result()) || stream.HasError() || version > 1)
        return E_FAIL;

    int NbElem = 0, watermark = 0, largeFileField = 0;
    QexUnicodeString format, role, lateType, persistencyType, persistencyName;
    // The seven fields common to both record forms are read before the count is judged; the count
    // only decides whether a synchro stamp follows.
    r.Int(NbElem);
    r.Text(format);
    r.Text(role);
    r.Text(lateType);
    r.Int(watermark);
    r.Text(persistencyType);
    r.Text(persistencyName);
    r.Int(largeFileField);
    // A short record would build a descriptor from nothing.
    if (FAILED(r.Result()))
        return r.Result();
    if (watermark == 0)
        Log(__FILE__, __LINE__, "AZRxUDWS01", "Getting null WatermarkStamp at SD unstream");
    if (!QEX_CHECK(NbElem >= 7))
        return E_FAIL;
    // Fields past the eighth would stay unread and the next record be misread.
    if (!QEX_CHECK(NbElem <= 8))
        return E_FAIL;

    QexUnicodeString synchroText;
    // The stamp goes back to text, as the text constructors store it. A stored 0 becomes "0",
    // which is not empty, so writing the descriptor again still gives eight fields; a record of
    // seven leaves the text empty and gives seven again.
    if (NbElem == 8) {
        int synchro = 0;
        r.Int(synchro);
        if (FAILED(r.Result()))
            return r.Result();
        if (synchro == 0)
            Log(__FILE__, __LINE__, "AZRxUDSS01", "Getting null SynchroStamp at SD unstream");
        synchroText = QexUnicodeString(std::to_string(synchro));
    }
    // Reverses the codes used by Stream: 1 stays 1, 2 becomes -1, and any other number is taken as
    // 0, not large.
    const int largeFile = largeFileField == 1 ? 1 : (largeFileField == 2 ? -1 : 0);

    QexUloKeyValueBlock block;
    if (const HRESULT hr =
            BuildSDBlock(QexUloKeyString(format), role, persistencyName, lateType, persistencyType,
                         Integer(watermark), Text(synchroText), largeFile, block);
        FAILED(hr))
        return hr;
    // The only assignment to out, reached after every check has passed, which is why a failure
    // leaves the caller's pointer null. The caller owns the new object.
    out = new QexPLMStreamDescriptor(std::move(block));
    return S_OK;
}
