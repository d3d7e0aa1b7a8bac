/*
 * Turns the operation list into the member definitions of the notification classes, with one
 * meta-object slot for each class. A constructor hands the base a 64-bit mask with a single bit
 * set. The type queries all lead to the class's own MetaObject(): ClassName, ClassId,
 * GetMetaObject and IsAKindOf call it directly, and IsA goes through ClassName. The meta object is
 * therefore built on the first such query, not by the constructors defined here, and after a
 * failed build the next query tries again.
 */
#include <havrel/QexPLMAdapterNotificationKinds.h>

#include <atomic>

#include <havrel/QexPLMMetaObjectBuilder.h>

// The slot is constant-initialised to null, so a query made during another file's static
// initialisation already finds it usable. The cast comes before the shift because a 32-bit int
// can't hold the higher bits: Refresh, bit 32, gives 4294967296. Without a meta object, ClassName
// still gives the literal name, ClassId gives GUID_NULL and IsAKindOf gives 0.
#define HAVREL_DEFINE_ADAPTER_NOTIFICATION_KIND(Kind, bit)                                                   \
    namespace {                                                                                              \
    std::atomic<QexMetaClass*> s_meta_##Kind{nullptr};                                                       \
    }                                                                                                        \
    QexPLMAdapterNotification_##Kind::QexPLMAdapterNotification_##Kind()                                     \
        : QexPLMAdapterNotification(static_cast<std::int64_t>(1) << (bit)) {}                                \
    QexPLMAdapterNotification_##Kind::~QexPLMAdapterNotification_##Kind() = default;                         \
    QexMetaClass* QexPLMAdapterNotification_##Kind::MetaObject() {                                           \
        return QexPLMMetaObjectBuilder::Implementation(s_meta_##Kind, "QexPLMAdapterNotification_" #Kind,    \
                                                       &QexPLMAdapterNotification::MetaObject, "QexNull",    \
                                                       sizeof(QexPLMAdapterNotification_##Kind));            \
    }                                                                                                        \
    const char* QexPLMAdapterNotification_##Kind::ClassName() {                                              \
        return QexPLMMetaObjectBuilder::NameOf(MetaObject(), "QexPLMAdapterNotification_" #Kind);            \
    }                                                                                                        \
    const GUID& QexPLMAdapterNotification_##Kind::ClassId() {                                                \
        const QexMetaClass* meta = MetaObject();                                                             \
        return meta ? meta->ClassId() : GUID_NULL;                                                           \
    }                                                                                                        \
    QexMetaClass* QexPLMAdapterNotification_##Kind::GetMetaObject() const {                                  \
        return MetaObject();                                                                                 \
    }                                                                                                        \
    const char* QexPLMAdapterNotification_##Kind::IsA() const {                                              \
        return ClassName();                                                                                  \
    }                                                                                                        \
    int QexPLMAdapterNotification_##Kind::IsAKindOf(const char* name) const {                                \
        const QexMetaClass* meta = MetaObject();                                                             \
        return meta && meta->IsAKindOf(name) ? 1 : 0;                                                        \
    }

// An operation added to the list in the header gets its definitions here without a change to this
// file.
HAVREL_ADAPTER_NOTIFICATION_KINDS(HAVREL_DEFINE_ADAPTER_NOTIFICATION_KIND)
