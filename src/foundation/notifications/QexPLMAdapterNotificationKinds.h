/*
 * Holds the operation list once, as a macro that applies another macro to each pair of name and
 * bit, and expands it into class declarations. The source file expands the same list into
 * definitions, so declarations, bits and meta-class names stay in step. The classes add no data of
 * their own; timing, status and provider events are handled by the base. A receiver can tell
 * operations apart by class, through IsAKindOf, or by mask, through GetAdapterEvent().
 */
#pragma once
// One notification class per adapter operation: each only gives its operation's bit to the base and
// has a meta class of its own.
#include <havrel/QexPLMAdapterNotification.h>

// Declares one class; bit is unused here because only the constructor's definition needs it. The
// static functions answer for the class they are called on, while GetMetaObject, IsA and IsAKindOf
// are virtual and answer for the object's real class even through a base pointer. Each class has
// to override these three, or its objects would give the base's answers. The protected destructor
// rules out local objects and a delete from outside, so holders let go of an instance through
// Release(). Kind is pasted into the class name: SPD_Query yields
// QexPLMAdapterNotification_SPD_Query.
#define HAVREL_ADAPTER_NOTIFICATION_KIND(Kind, bit)                                                          \
    class HAVREL_API QexPLMAdapterNotification_##Kind : public QexPLMAdapterNotification {                   \
    public:                                                                                                  \
        QexPLMAdapterNotification_##Kind();                                                                  \
        static QexMetaClass* MetaObject();                                                                   \
        static const char* ClassName();                                                                      \
        static const GUID& ClassId();                                                                        \
        QexMetaClass* GetMetaObject() const override;                                                        \
        const char* IsA() const override;                                                                    \
        int IsAKindOf(const char* name) const override;                                                      \
                                                                                                             \
    protected:                                                                                               \
        ~QexPLMAdapterNotification_##Kind() override;                                                        \
    };

// The number is a bit position, not a mask: PrepareConnect, 0, gives mask 1; Query, 2, gives 4;
// CompletionSuggestion, 35, gives 34359738368. Positions must differ, or two operations would
// share one mask, and must stay within 0 to 62 to give a positive value in the signed 64-bit type.
// They are not consecutive: 34 and 44 to 47 have no class here, so an entry's place in the list
// does not give its bit. A new entry needs a trailing backslash on the line before it, or the
// macro ends early.
#define HAVREL_ADAPTER_NOTIFICATION_KINDS(X)                                                                 \
    X(PrepareConnect, 0)                                                                                     \
    X(Connect, 1)                                                                                            \
    X(Query, 2)                                                                                              \
    X(Expand, 3)                                                                                             \
    X(Open, 4)                                                                                               \
    X(FetchQuery, 5)                                                                                         \
    X(QueryCount, 6)                                                                                         \
    X(Save, 7)                                                                                               \
    X(NewVersion, 8)                                                                                         \
    X(CheckEdit, 9)                                                                                          \
    X(DeleteRef, 10)                                                                                         \
    X(Maturity, 11)                                                                                          \
    X(Clone, 12)                                                                                             \
    X(LockUnlock, 13)                                                                                        \
    X(Navigate, 14)                                                                                          \
    X(LoadSecurityEnv, 15)                                                                                   \
    X(Disconnect, 16)                                                                                        \
    X(LoadEnvironment, 17)                                                                                   \
    X(LoadDomain, 18)                                                                                        \
    X(Import, 19)                                                                                            \
    X(Commit, 20)                                                                                            \
    X(Rollback, 21)                                                                                          \
    X(PushExpand, 22)                                                                                        \
    X(LoadModeler, 23)                                                                                       \
    X(AutoNaming, 24)                                                                                        \
    X(Versioning, 25)                                                                                        \
    X(ProcedureCall, 26)                                                                                     \
    X(ChangeControl, 27)                                                                                     \
    X(History, 28)                                                                                           \
    X(Copy, 29)                                                                                              \
    X(QueryValidity, 30)                                                                                     \
    X(WspMngt, 31)                                                                                           \
    X(Refresh, 32)                                                                                           \
    X(SearchQuery, 33)                                                                                       \
    X(CompletionSuggestion, 35)                                                                              \
    X(WspReservation, 36)                                                                                    \
    X(SPD_Query, 37)                                                                                         \
    X(SPD_Expand, 38)                                                                                        \
    X(SPD_Open, 39)                                                                                          \
    X(SPD_PushExpand, 40)                                                                                    \
    X(SPD_SearchQuery, 41)                                                                                   \
    X(Reconnect, 42)                                                                                         \
    X(SwitchCollabSpace, 43)                                                                                 \
    X(CuttingXZUQRequest, 48)                                                                                \
    X(XZUQRequest, 49)

// The declaring macro is passed by name as X, so the list itself knows nothing of what is
// generated from it. The expansion must come after both macros and after the include, because
// deriving a class needs the base's full definition.
HAVREL_ADAPTER_NOTIFICATION_KINDS(HAVREL_ADAPTER_NOTIFICATION_KIND)
