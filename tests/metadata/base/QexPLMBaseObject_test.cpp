/*
 * Exercises reference counting, copying, identifier and alias lookup of QexPLMBaseObject through a
 * small subclass that can answer a chosen language tag. Objects sit in Held pointers, which
 * release a reference instead of deleting, so the reference counts read at the end of a scope show
 * whether each holder gave its reference back. The descriptor test takes its expectation from the
 * environment, so one source covers both settings. Pointer outputs follow one pattern in these
 * tests: the caller passes a null pointer, receives an object to delete or release, and gets
 * E_INVALIDARG if the pointer was already set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <havrel/QexIPLMProviderDescNotImpl.h>
#include <havrel/QexPLMBaseObject.h>
#include <qex/QexMsgCatalog.h>

namespace {

// NOPLM_DicoNoPvRef is read at load: ctest runs this binary a second time with it set (tests.cmake).
bool KeepsProviderDesc() {
    // Only the presence of the variable counts, so an empty value also selects the keeping
    // behaviour.
    return std::getenv("NOPLM_DicoNoPvRef") != nullptr;
}

class ProviderDesc : public QexIPLMProviderDescNotImpl {};

// A subclass that answers a national-language tag of its choice.
class Named : public QexPLMBaseObject {
public:
    // The tag pointer is stored without copying the text, so it must outlive the object; the tests
    // pass string literals.
    Named(const QexString* id, const QexUnicodeString* alias, QexIPLMProviderDesc* provider,
          const char* tag = nullptr)
        : QexPLMBaseObject(id, alias, provider), _tag(tag) {}
    Named(const Named& other) = default;

    // A null tag defers to the base class, while any other tag, even an empty one, is answered
    // with S_OK.
    HRESULT GetNLSTag(QexUnicodeString& oTag) override {
        if (!_tag)
            return QexPLMBaseObject::GetNLSTag(oTag);
        oTag = _tag;
        return S_OK;
    }
    // Takes its own reference before storing the pointer, so the object can release it on
    // destruction. Call it only while no descriptor is held, because the previous pointer is
    // overwritten without a Release.
    void HoldProvider(QexIPLMProviderDesc* provider) {
        provider->AddRef();
        _providerDesc = provider;
    }

private:
    const char* _tag;
};

template <class T> struct Releaser {
    void operator()(T* p) const { p->Release(); }
};
// Takes over the reference a new object starts with; the count of 1 checked below is that one.
template <class T> using Held = std::unique_ptr<T, Releaser<T>>;

TEST(QexPLMBaseObject, Identifier) {
    const QexString id("Part");
    Held<Named> o(new Named(&id, nullptr, nullptr));
    QexString text;
    EXPECT_EQ(o->GetId(text), S_OK);
    EXPECT_EQ(text.str(), "Part");
    QexString* created = nullptr;
    ASSERT_EQ(o->GetId(&created), S_OK);
    EXPECT_EQ(created->str(), "Part");
    // The pointer is still set from the call before, so this one is refused and the string stays
    // valid for the delete.
    EXPECT_EQ(o->GetId(&created), E_INVALIDARG);
    delete created;
    EXPECT_EQ(o->GetId(0), QexUloKeyString("Part"));
    // Different integer arguments must give the same key.
    EXPECT_EQ(o->GetId(42), o->GetId(-1));
    // The text is joined at run time, so the match must come from equal content and not from a
    // shared literal.
    EXPECT_TRUE(o->CompareId(QexUloKeyString(std::string("Pa") + "rt")));
    EXPECT_FALSE(o->CompareId(QexUloKeyString("part")));
    EXPECT_TRUE(o->IsIDEqualTo("Part"));
    EXPECT_FALSE(o->IsIDEqualTo("Par"));

    Held<Named> anonymous(new Named(nullptr, nullptr, nullptr));
    EXPECT_TRUE(anonymous->GetId(0).IsEmpty());
    EXPECT_TRUE(anonymous->IsIDEqualTo(""));
}

TEST(QexPLMBaseObject, ProviderDescriptorIsKeptOnlyWhenAsked) {
    Held<ProviderDesc> provider(new ProviderDesc);
    {
        Held<Named> o(new Named(nullptr, nullptr, provider.get()));
        QexIPLMProviderDesc* out = nullptr;
        EXPECT_EQ(o->GetProviderDesc(&out), S_OK);
        if (KeepsProviderDesc()) {
            EXPECT_EQ(out, provider.get());
            EXPECT_EQ(provider->GetRefCount(), 3u); // ours, the object's, the caller's
            // Gives back the caller's reference; without this the last check of the test would see
            // 2 instead of 1.
            out->Release();
        } else {
            EXPECT_EQ(out, nullptr);
            EXPECT_EQ(provider->GetRefCount(), 1u);
        }
        QexIPLMProviderDesc* set = provider.get();
        // A pointer that is already set is refused under both settings, and no reference may be
        // added to it.
        EXPECT_EQ(o->GetProviderDesc(&set), E_INVALIDARG);
    }
    EXPECT_EQ(provider->GetRefCount(), 1u);
}

TEST(QexPLMBaseObject, CopySharesTheDescriptorWhateverTheSetting) {
    Held<ProviderDesc> provider(new ProviderDesc);
    const QexString id("Part");
    const QexUnicodeString alias("A part");
    Held<Named> o(new Named(&id, &alias, nullptr));
    // Sets the descriptor directly, because the constructor keeps one only when the environment
    // asks for it and the copy needs something to share in both runs.
    o->HoldProvider(provider.get());
    {
        Held<Named> copy(new Named(*o));
        EXPECT_TRUE(copy->CompareId(QexUloKeyString("Part")));
        QexIPLMProviderDesc* out = nullptr;
        EXPECT_EQ(copy->GetProviderDesc(&out), S_OK);
        EXPECT_EQ(out, provider.get());
        out->Release();
        QexUnicodeString* copied = nullptr;
        EXPECT_EQ(copy->GetAlias(&copied), S_OK);
        EXPECT_EQ(copied->str(), "A part");
        delete copied;
        // The three references belong to the test, the original and the copy, since the one handed
        // out was released above.
        EXPECT_EQ(provider->GetRefCount(), 3u);
    }
    o.reset();
    EXPECT_EQ(provider->GetRefCount(), 1u);
}

TEST(QexPLMBaseObject, AliasRules) {
    QexMsgCatalog::Add("BaseObjectCat", "BaseObjectCat.Part", "Pièce");
    QexMsgCatalog::Add("BaseObjectCat", "BaseObjectCat.Empty", "");
    const QexUnicodeString stored("Stored");
    struct Case {
        const char* tag; // null: the default tag (none)
        bool withAlias;
        HRESULT result;
        const char* alias; // null: no output
    };
    // An empty string and a null in the last column differ: the first expects a new string without
    // text, the second expects the pointer to stay null. For example, an unknown key in a known
    // catalog succeeds with empty text, but a tag without a point fails with no output.
    const Case cases[] = {
        {nullptr, true, S_OK, "Stored"},
        {nullptr, false, E_NOTIMPL, nullptr},
        {"BaseObjectCat.Part", true, S_OK, "Pièce"},
        // No fall-back to the stored alias once a tag was obtained.
        {"BaseObjectCat.Empty", true, S_OK, ""},
        {"BaseObjectCat.Unknown", true, S_OK, ""},
        {"NoPoint", true, E_FAIL, nullptr},
        // A catalog name of other characters than letters, digits and "_" names no catalog.
        {"../etc.passwd", true, E_FAIL, nullptr},
        {"dir/Cat.Key", false, E_FAIL, nullptr},
        {".Key", true, E_FAIL, nullptr},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Held<Named> o(new Named(nullptr, c.withAlias ? &stored : nullptr, nullptr, c.tag));
        QexUnicodeString* out = nullptr;
        EXPECT_EQ(o->GetAlias(&out), c.result) << "case " << i;
        if (c.alias) {
            ASSERT_NE(out, nullptr) << "case " << i;
            EXPECT_EQ(out->str(), c.alias) << "case " << i;
        } else {
            EXPECT_EQ(out, nullptr) << "case " << i;
        }
        // Deleting null does nothing, so the rows without output need no special case.
        delete out;
    }
    Held<Named> o(new Named(nullptr, &stored, nullptr));
    QexUnicodeString given;
    QexUnicodeString* set = &given;
    EXPECT_EQ(o->GetAlias(&set), E_INVALIDARG);
    EXPECT_EQ(set, &given);
}

} // namespace
