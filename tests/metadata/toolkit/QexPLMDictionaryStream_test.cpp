// Partial metadata loading. PLM1_LOAD_LIST_OF_METADATAS is read once per process: each case gives it
// before the first read (ctest runs each case in a process of its own).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <havrel/QexPLMDictionaryStream.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexTraceCapture.h>

struct QexPLMDictionaryStreamPeer {
    static QexPLMDictionaryStream Make() { return QexPLMDictionaryStream(); }
    static HRESULT SetRepository(QexPLMDictionaryStream& s, const char* r) {
        return s.SetRepository(QexPLMRepositoryName(r));
    }
    // The answer has three states, as the tests show: E_UNEXPECTED before a repository is set,
    // E_FAIL for a partial load, and S_OK when everything is loaded.
    static HRESULT AllLoaded(const QexPLMDictionaryStream& s) { return s.IsAllStreamLoaded(); }
    static HRESULT Available(const QexPLMDictionaryStream& s, const char* p) {
        return s.IsAvailablePackage(QexUnicodeString(p));
    }
    static HRESULT Available(const QexPLMDictionaryStream& s, const QexListValQexString& p) {
        return s.IsAvailablePackage(p);
    }
    static HRESULT List(const QexPLMDictionaryStream& s, const QexListValQexUnicodeString& in,
                        QexListValQexUnicodeString& out, unsigned char flag) {
        return s.ListAvailablePackages(in, out, flag);
    }
    static HRESULT Partial(const QexPLMDictionaryStream& s, QexListValQexString& out) {
        return s.ListAvailablePackagesInPartialStream(out);
    }
};

namespace {

using P = QexPLMDictionaryStreamPeer;

// Once the setting has been read, an override would come too late to have an effect, so this
// returns false and the test skips itself. A null value stands for a setting that is not there.
bool Given(const char* value) {
    if (QexEnvOverride::WasRead("PLM1_LOAD_LIST_OF_METADATAS"))
        return false;
    return QexEnvOverride::Set("PLM1_LOAD_LIST_OF_METADATAS", value);
}

std::vector<std::string> Texts(const QexListValQexUnicodeString& list) {
    std::vector<std::string> out;
    for (const QexUnicodeString& s : list)
        out.push_back(s.str());
    return out;
}

// The unlisted "Other" sits between two listed packages on purpose: it shows whether a listing
// goes on past it or stops there.
const QexListValQexUnicodeString kInput{"PkgA", "Other", "PkgB", "ERCoreModeler"};

TEST(QexPLMDictionaryStream, PartialLoadKeepsTheListedPackagesOfPLM1) {
    if (!Given("PkgA,PkgB"))
        GTEST_SKIP() << "the settings were read earlier in this process";
    QexTraceCapture capture;
    QexPLMDictionaryStream stream = P::Make();
    QexCheckCapture checks;
    EXPECT_EQ(P::AllLoaded(stream), E_UNEXPECTED);
    // An empty repository name is refused, and the valid one set next still works on the same
    // stream.
    EXPECT_EQ(P::SetRepository(stream, ""), E_UNEXPECTED);
    ASSERT_EQ(P::SetRepository(stream, "PLM1"), S_OK);
    EXPECT_EQ(P::AllLoaded(stream), E_FAIL);
    QexListValQexUnicodeString out;
    // With flag 0 unlisted packages are skipped and the call succeeds: of the four names, PkgA and
    // PkgB remain.
    EXPECT_EQ(P::List(stream, kInput, out, 0), S_OK);
    EXPECT_EQ(Texts(out), (std::vector<std::string>{"PkgA", "PkgB"}));
    out.RemoveAll();
    // With flag 1 the first unlisted package ends the call. PkgA is copied, Other fails, and PkgB
    // is never reached, so the output holds the part done before the failure.
    EXPECT_EQ(P::List(stream, kInput, out, 1), E_FAIL);
    EXPECT_EQ(Texts(out), (std::vector<std::string>{"PkgA"}));
    EXPECT_EQ(P::Available(stream, "PkgB"), S_OK);
    // ERCoreModeler is not in the setting but still counts as available, although the listing with
    // flag 0 left it out. The two questions are therefore not interchangeable.
    EXPECT_EQ(P::Available(stream, "ERCoreModeler"), S_OK);
    EXPECT_EQ(P::Available(stream, "Other"), E_FAIL);
    // One unavailable package is enough to fail the whole list, while an empty list succeeds.
    EXPECT_EQ(P::Available(stream, QexListValQexString{"PkgA", "Other", "PkgB"}), E_FAIL);
    EXPECT_EQ(P::Available(stream, QexListValQexString{}), S_OK);
    QexListValQexString partial;
    EXPECT_EQ(P::Partial(stream, partial), S_OK);
    EXPECT_EQ(partial.Size(), 2);
    EXPECT_EQ(P::Partial(stream, partial), E_UNEXPECTED); // not empty
    const std::vector<std::string> abends = capture.Abends();
    ASSERT_EQ(abends.size(), 3u);
    EXPECT_EQ(
        abends[0],
        "***ERROR*** Partial stream loaded. Metadata Other don't belong to the list of metadata to load.");
    EXPECT_EQ(abends[1], "***ERROR*** IsAvailablePackage has failed on package: Other");

    // Another repository loads everything.
    QexPLMDictionaryStream other(stream);
    // The copy gets its own repository. The setting is still in force in this process, but it does
    // not limit TST, so even flag 1 lets all four names through.
    ASSERT_EQ(P::SetRepository(other, "TST"), S_OK);
    out.RemoveAll();
    EXPECT_EQ(P::List(other, kInput, out, 1), S_OK);
    EXPECT_EQ(Texts(out), Texts(kInput));
    partial.RemoveAll();
    // The list was emptied first, so this refusal is not the one for a filled output: a stream
    // that loads everything has no partial list to give.
    EXPECT_EQ(P::Partial(other, partial), E_UNEXPECTED);
}

TEST(QexPLMDictionaryStream, WithoutTheSettingEverythingIsLoaded) {
    // Null leaves the setting absent, so PLM1, limited in the test above, now loads everything.
    if (!Given(nullptr))
        GTEST_SKIP() << "the settings were read earlier in this process";
    QexPLMDictionaryStream stream = P::Make();
    ASSERT_EQ(P::SetRepository(stream, "PLM1"), S_OK);
    EXPECT_EQ(P::AllLoaded(stream), S_OK);
    QexListValQexUnicodeString out;
    EXPECT_EQ(P::List(stream, kInput, out, 1), S_OK);
    EXPECT_EQ(Texts(out), Texts(kInput));
    EXPECT_EQ(P::Available(stream, "Anything"), S_OK);
}

} // namespace
