/*
 * Extends a stream descriptor with ways to give it a URL at construction. Each constructor that
 * takes a URL first lets the base class set up the descriptor, from a block, from single values or
 * from another descriptor, and then calls SetUrl. Copy construction and assignment leave
 * everything to the base class and never call SetUrl. The remaining functions give the class its
 * runtime identity through a meta object that is built on demand.
 */
#include <havrel/QexPLMGRDStreamDesc.h>

#include <atomic>

#include <havrel/QexPLMMetaObjectBuilder.h>

namespace {
// Published once under the runtime's guard; read without it (acquire).
std::atomic<QexMetaClass*> s_meta{nullptr};
} // namespace

// Only the base is copied, so a member added to this class would have to be copied here and in
// operator= as well.
QexPLMGRDStreamDesc::QexPLMGRDStreamDesc(const QexPLMGRDStreamDesc& other) : QexPLMStreamDescriptor(other) {}

QexPLMGRDStreamDesc::QexPLMGRDStreamDesc(const QexUloKeyValueBlock& block, const QexUnicodeString& url)
    : QexPLMStreamDescriptor(block) {
    // The block constructor takes no URL, so it is set once the base is complete; the argument is
    // applied last, after anything read from the block.
    SetUrl(url);
}

// Watermark and synchro are both texts in this form; apart from the URL, the arguments reach the
// base constructor in the same order.
QexPLMGRDStreamDesc::QexPLMGRDStreamDesc(int format, const QexUnicodeString& role,
                                         const QexUnicodeString& lateType, const QexUnicodeString& watermark,
                                         const QexUnicodeString& synchro,
                                         const QexUnicodeString& persistencyType,
                                         const QexUnicodeString& persistencyName, const QexUnicodeString& url)
    : QexPLMStreamDescriptor(format, role, lateType, watermark, synchro, persistencyType, persistencyName) {
    SetUrl(url);
}

// The same as the form above with the large-file flag added just before the URL; the flag goes to
// the base constructor, the URL to SetUrl.
QexPLMGRDStreamDesc::QexPLMGRDStreamDesc(int format, const QexUnicodeString& role,
                                         const QexUnicodeString& lateType, const QexUnicodeString& watermark,
                                         const QexUnicodeString& synchro,
                                         const QexUnicodeString& persistencyType,
                                         const QexUnicodeString& persistencyName, unsigned char largeFile,
                                         const QexUnicodeString& url)
    : QexPLMStreamDescriptor(format, role, lateType, watermark, synchro, persistencyType, persistencyName,
                             largeFile) {
    SetUrl(url);
}

// The integer watermark selects a base constructor that takes no synchro, so no synchro value is
// given here.
QexPLMGRDStreamDesc::QexPLMGRDStreamDesc(int format, const QexUnicodeString& role,
                                         const QexUnicodeString& lateType, int watermark,
                                         const QexUnicodeString& persistencyType,
                                         const QexUnicodeString& persistencyName, const QexUnicodeString& url)
    : QexPLMStreamDescriptor(format, role, lateType, watermark, persistencyType, persistencyName) {
    SetUrl(url);
}

// Without a persistency name the sixth argument is the URL, whereas in the seven-argument form the
// sixth is the persistency name. Both are texts, so the compiler cannot notice a mix-up.
QexPLMGRDStreamDesc::QexPLMGRDStreamDesc(int format, const QexUnicodeString& role,
                                         const QexUnicodeString& lateType, int watermark,
                                         const QexUnicodeString& persistencyType, const QexUnicodeString& url)
    : QexPLMStreamDescriptor(format, role, lateType, watermark, persistencyType) {
    SetUrl(url);
}

// The base is default-constructed first, and a null descriptor leaves it that way, giving a
// descriptor with only its URL set.
QexPLMGRDStreamDesc::QexPLMGRDStreamDesc(const QexPLMStreamDescriptor* descriptor,
                                         const QexUnicodeString& url) {
    // Must come before SetUrl, so that the url argument is applied last rather than whatever the
    // source descriptor brings.
    if (descriptor)
        QexPLMStreamDescriptor::operator=(*descriptor);
    SetUrl(url);
}

QexPLMGRDStreamDesc::~QexPLMGRDStreamDesc() = default;

QexPLMGRDStreamDesc& QexPLMGRDStreamDesc::operator=(const QexPLMGRDStreamDesc& other) {
    // Assigning an object to itself gets no check here; the base operator handles that case.
    QexPLMStreamDescriptor::operator=(other);
    return *this;
}

QexMetaClass* QexPLMGRDStreamDesc::MetaObject() {
    // The meta base handed over is that of QexBaseUnknown, not of the C++ parent
    // QexPLMStreamDescriptor, and GetMetaObject falls back to the same one.
    return QexPLMMetaObjectBuilder::Implementation(s_meta, "QexPLMGRDStreamDesc", &QexBaseUnknown::MetaObject,
                                                   "0", sizeof(QexPLMGRDStreamDesc));
}

const GUID& QexPLMGRDStreamDesc::ClassId() {
    const QexMetaClass* meta = MetaObject();
    // Returns a reference in both cases, to GUID_NULL when there is no meta object.
    return meta ? meta->ClassId() : GUID_NULL;
}

const char* QexPLMGRDStreamDesc::ClassName() {
    return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMGRDStreamDesc");
}

QexMetaClass* QexPLMGRDStreamDesc::GetMetaObject() const {
    QexMetaClass* meta = MetaObject();
    // The qualified call avoids virtual dispatch, which would lead straight back into this
    // function.
    return meta ? meta : QexBaseUnknown::GetMetaObject();
}
