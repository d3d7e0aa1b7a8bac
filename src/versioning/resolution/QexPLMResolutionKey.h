#pragma once
// The resolution key of a request: the commit references (extension resolutions) and the tags
// (intension resolutions) the server resolves versioned data by, each kept in the order of addition,
// and written as two JSON objects, {"resolution_extension": [...]} and {"resolution_intension": [...]}.
// Every addition, accepted or not, empties the process's from/to identifier maps. Not guarded: a key is
// used from one thread at a time.
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMExtensionResolution.h>
#include <havrel/QexPLMIntensionResolution.h>
#include <havrel/QexPLMObservable.h>
#include <qex/QexUloOrderedOSet.h>

class QexUloJsonObject;

class HAVREL_API QexPLMResolutionKey : public QexPLMObservable {
public:
    using ExtensionSet = QexUloOrderedOSet<QexPLMExtensionResolution>;
    using IntensionSet = QexUloOrderedOSet<QexPLMIntensionResolution>;

    QexPLMResolutionKey() = default;
    QexPLMResolutionKey(const QexPLMResolutionKey&) = default;
    QexPLMResolutionKey& operator=(const QexPLMResolutionKey& other);
    ~QexPLMResolutionKey() override;

    // Appends a copy (an equal resolution held already stays the only one); S_OK.
    HRESULT AddExtensionCommitReference(const QexPLMExtensionResolution& resolution);
    HRESULT AddExtensionCommitReference(const QexUnicodeString& iterationRef,
                                        const QexUnicodeString& branchId,
                                        const QexUnicodeString& repositoryId);
    // Appends a copy of a valid resolution; returns the resolution's status.
    HRESULT AddIntensionSubKey(const QexPLMIntensionResolution& resolution);
    HRESULT AddIntensionSubKey(QexPLMResolutionKeyNameSpace::tagType type, const QexUnicodeString& tagValue,
                               const QexUnicodeString& branchName);

    HRESULT GetExtension(ExtensionSet& out) const;
    HRESULT GetIntension(IntensionSet& out) const;

    // E_INVALIDARG when target has members; else one object per extension resolution under
    // "resolution_extension".
    HRESULT GetExtensionKeyAsJson(QexUloJsonObject& target) const;
    // E_INVALIDARG when target has members; else one text per intension resolution under
    // "resolution_intension". A failing entry's code is returned and target stays empty.
    HRESULT GetIntensionKeyAsJson(QexUloJsonObject& target) const;

    // A key keeps no observers: E_NOTIMPL.
    HRESULT AddObserver(QexPLMObserver* observer) override;
    HRESULT DeleteObserver(QexPLMObserver* observer) override;

private:
    HRESULT _NotifyObersvers() override;

    ExtensionSet _extension;
    IntensionSet _intension;
};
