/*
 * Checks the building, copying, converting and freeing of VARIANTs and safe arrays, mainly for who
 * owns what. Values are built into a guard that clears them at scope end, and a recursive text
 * dump then shows the whole content in a single comparison. Several tests release the source
 * before dumping the result, so a copy that still shared memory would be read after being freed.
 * The temporary array made from a safe array is the exception: it shares some pointers on purpose
 * and has its own clearing call.
 */
#include <gtest/gtest.h>

#include <string>

#include <qex/QexBinary.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexVariant.h>
#include <qex/QexVariantArrays.h>
#include <qex/QexVariantBuilders.h>

// Ownership faults (leaks, double frees, use after free) show under the sanitizer build.
namespace {

// Clears its VARIANT at scope end, so a test that stops early on an ASSERT still frees what it
// built. Copying is deleted because two guards over the same bits would free the same string or
// array twice.
struct Var {
    tagVARIANT v;
    Var() { VariantInit(&v); }
    ~Var() { VariantClear(&v); }
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
};

std::string Text(BSTR b) {
    QexUnicodeString out;
    // EXPECT is used because ASSERT needs a function returning void; after a failure the text in
    // out is still returned.
    EXPECT_EQ(QexBSTRToText(b, out), S_OK);
    return out.str();
}

QexBinary Bytes(std::string_view s) {
    return QexBinary(s.data(), s.size());
}

// An array VARIANT over a safe array, as the value-conversion layer writes one.
void Attach(tagVARIANT& v, VARTYPE code, SAFEARRAY* array) {
    // ASSERT only leaves this function: on a null array v keeps its former content and the calling
    // test goes on.
    ASSERT_NE(array, nullptr);
    // The former content goes first, since overwriting the code and pointer would leak it. From
    // here on v owns the array, and the caller must not destroy it.
    VariantClear(&v);
    v.vt = code;
    v.parray = array;
}

// Reads a VARIANT through the member of its code, arrays element by element.
std::string Describe(const tagVARIANT& v) {
    // Array codes are tested before the switch, which has no case for them and would print them as
    // a bare CODE number.
    if (QexVariantIsArray(v.vt)) {
        if (!v.parray)
            return "ARRAY()";
        // The number is the element code held by the safe array, not the code of the VARIANT
        // around it, so two strings print as ARRAY8(BSTR:a,BSTR:b).
        std::string s = "ARRAY" + std::to_string(v.parray->vt) + "(";
        for (std::uint32_t i = 0; i < v.parray->count; ++i)
            s += (i ? "," : "") + Describe(v.parray->elements[i]);
        return s + ")";
    }
    switch (v.vt) {
    case VT_EMPTY:
        return "EMPTY";
    case VT_I4:
        return "I4:" + std::to_string(v.lVal);
    case VT_R8:
        return "R8:" + std::to_string(v.dblVal);
    case VT_DATE:
        // The cast drops any fraction, so dates print as whole numbers.
        return "DATE:" + std::to_string(static_cast<long long>(v.date));
    case VT_BOOL:
        // Read as unsigned 16 bits, VARIANT_TRUE prints as 65535 and a wrongly stored 1 would
        // print as 1.
        return "BOOL:" + std::to_string(static_cast<std::uint16_t>(v.boolVal));
    case VT_BSTR:
        return "BSTR:" + Text(v.bstrVal);
    case VT_BINARY:
        return v.pBinary ? "BIN:" + std::string(v.pBinary->Bytes().begin(), v.pBinary->Bytes().end())
                         : "BIN:null";
    case VT_VARIANT:
        return v.pvarVal ? "VAR(" + Describe(*v.pvarVal) + ")" : "VAR(null)";
    }
    return "CODE" + std::to_string(v.vt);
}

// Both the VARIANT and its binary are on the heap because the result is meant for the pvarVal of a
// VT_VARIANT, which then owns and frees the two together.
tagVARIANT* NewBinaryVariant(std::string_view bytes) {
    auto* v = new tagVARIANT;
    VariantInit(v);
    v->vt = VT_BINARY;
    v->pBinary = new QexBinary(Bytes(bytes));
    return v;
}

TEST(QexVariant, BuildersWriteTheMemberOfTheirCode) {
    Var v;
    // The same VARIANT is reused throughout, so every build also has to replace the value left by
    // the one before.
    ASSERT_EQ(BuildVariant(42, v.v), S_OK);
    EXPECT_EQ(v.v.vt, VT_I4);
    EXPECT_EQ(v.v.lVal, 42);
    ASSERT_EQ(BuildVariant(2.5, v.v), S_OK);
    EXPECT_EQ(v.v.vt, VT_R8);
    EXPECT_EQ(v.v.dblVal, 2.5);
    // Booleans from bool and from the one-byte flag are VARIANT_TRUE (0xFFFF), never 1.
    for (const bool value : {true, false}) {
        ASSERT_EQ(BuildVariant(value, v.v), S_OK);
        EXPECT_EQ(v.v.vt, VT_BOOL);
        EXPECT_EQ(static_cast<std::uint16_t>(v.v.boolVal), value ? 0xFFFF : 0);
    }
    ASSERT_EQ(BuildVariant(static_cast<unsigned char>(1), v.v), S_OK);
    EXPECT_EQ(v.v.vt, VT_BOOL);
    EXPECT_EQ(v.v.boolVal, VARIANT_TRUE);
    // A literal is a string, not a boolean; the former string is freed (a leak would show).
    ASSERT_EQ(BuildVariant("first", v.v), S_OK);
    ASSERT_EQ(BuildVariant("caf\xC3\xA9 \xF0\x9F\x98\x80", v.v), S_OK);
    EXPECT_EQ(v.v.vt, VT_BSTR);
    // Units, not bytes, are counted: c, a, f, é and the space make 5, and the pair adds 2, giving
    // 7. Index 7 is therefore the terminator.
    EXPECT_EQ(SysStringLen(v.v.bstrVal), 7u); // the emoji is a surrogate pair
    EXPECT_EQ(v.v.bstrVal[7], u'\0');
    EXPECT_EQ(Text(v.v.bstrVal), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    ASSERT_EQ(BuildVariant(QexUnicodeString(""), v.v), S_OK);
    EXPECT_EQ(v.v.vt, VT_BSTR);
    // Empty text still allocates a string of length 0, so it stays distinct from a null pointer.
    EXPECT_NE(v.v.bstrVal, nullptr);
    EXPECT_EQ(SysStringLen(v.v.bstrVal), 0u);
}

TEST(QexVariant, TextThatIsNotUtf8IsRefused) {
    // In order: a lone continuation byte, an overlong zero, a sequence cut short, an encoded
    // surrogate, a code point past U+10FFFF, and a byte that never occurs in UTF-8 after valid
    // text.
    const char* const bad[] = {"\x80", "\xC0\x80", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\xFF"};
    for (const char* text : bad) {
        Var v;
        // Starting from an integer shows that a refusal empties the target instead of leaving the
        // former value behind.
        ASSERT_EQ(BuildVariant(42, v.v), S_OK);
        EXPECT_EQ(BuildVariant(text, v.v), E_INVALIDARG) << text;
        EXPECT_EQ(v.v.vt, VT_EMPTY) << text;
        // The valid element comes first, so the failure happens with one string already converted;
        // the whole array is refused and that string must not leak.
        const QexUnicodeString texts[] = {"good", text};
        EXPECT_EQ(BuildSafeArrayVariant(texts, 2), nullptr) << text;
    }
}

TEST(QexVariant, BstrToTextRefusesUnpairedSurrogates) {
    QexUnicodeString out("kept");
    // A null BSTR counts as empty text: the call succeeds and overwrites the former content.
    EXPECT_EQ(QexBSTRToText(nullptr, out), S_OK);
    EXPECT_EQ(out, "");
    // The first row is a high surrogate followed by a plain letter, the second a low surrogate
    // with no high one before it.
    const OLECHAR lone[][2] = {{0xD800, u'a'}, {u'a', 0xDC00}};
    for (const auto& units : lone) {
        BSTR b = SysAllocStringLen(units, 2);
        // The text is reset on each pass so that a failed conversion can be seen to leave its
        // output alone.
        out = QexUnicodeString("kept");
        EXPECT_EQ(QexBSTRToText(b, out), E_FAIL);
        EXPECT_EQ(out, "kept");
        SysFreeString(b);
    }
}

// Sources of every owning kind, each copied into a target that already holds a string.
TEST(QexVariant, CopyIsDeepAndClearFreesWhatIsOwned) {
    // The make functions are lambdas without captures, which is what lets them convert to plain
    // function pointers.
    struct Case {
        const char* name;
        void (*make)(tagVARIANT&);
        const char* expected;
    };
    const Case cases[] = {
        {"string", [](tagVARIANT& v) { BuildVariant("abc", v); }, "BSTR:abc"},
        {"binary",
         [](tagVARIANT& v) {
             v.vt = VT_BINARY;
             v.pBinary = new QexBinary(Bytes("bin"));
         },
         "BIN:bin"},
        {"empty binary", [](tagVARIANT& v) { v.vt = VT_BINARY; }, "BIN:null"},
        {"nested",
         [](tagVARIANT& v) {
             v.vt = VT_VARIANT;
             v.pvarVal = NewBinaryVariant("inner");
         },
         "VAR(BIN:inner)"},
        {"string array",
         [](tagVARIANT& v) {
             const QexUnicodeString values[] = {"a", "b"};
             Attach(v, VT_ARRAY, BuildSafeArrayVariant(values, 2));
         },
         "ARRAY8(BSTR:a,BSTR:b)"},
        {"migrated array of variants",
         [](tagVARIANT& v) {
             // The guard frees the element and its nested binary when the lambda ends, so the
             // array has to hold its own copy by then.
             Var element;
             element.v.vt = VT_VARIANT;
             element.v.pvarVal = NewBinaryVariant("deep");
             Attach(v, VT_SAFEARRAY, BuildFromVariantArray(&element.v, 1));
         },
         "ARRAY12(VAR(BIN:deep))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Var source, target;
        c.make(source.v);
        // The target starts with a string of its own, which the copy must free before taking the
        // new value.
        ASSERT_EQ(BuildVariant("former", target.v), S_OK);
        ASSERT_EQ(VariantCopy(&target.v, &source.v), S_OK);
        EXPECT_EQ(target.v.vt, source.v.vt);
        VariantClear(&source.v); // a shallow copy would now dangle

        EXPECT_EQ(source.v.vt, VT_EMPTY);
        EXPECT_EQ(Describe(target.v), c.expected);
    }
}

TEST(QexVariant, CopyEdgeCases) {
    Var v;
    EXPECT_EQ(VariantCopy(nullptr, &v.v), E_INVALIDARG);
    EXPECT_EQ(VariantCopy(&v.v, nullptr), E_INVALIDARG);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
    ASSERT_EQ(BuildVariant("self", v.v), S_OK);
    // Source and target are the same object here, so clearing the target before reading the source
    // would lose the string.
    EXPECT_EQ(VariantCopy(&v.v, &v.v), S_OK);
    EXPECT_EQ(Describe(v.v), "BSTR:self");
    // The source may be owned by the target: it is copied before the target is cleared.
    VariantClear(&v.v);
    // The code and pointer are set by hand, which is only right on an emptied VARIANT: anything
    // still held would leak.
    v.v.vt = VT_VARIANT;
    v.v.pvarVal = NewBinaryVariant("owned");
    EXPECT_EQ(VariantCopy(&v.v, v.v.pvarVal), S_OK);
    EXPECT_EQ(Describe(v.v), "BIN:owned");
    // User-defined data is never owned: copies share it and clearing leaves it alone.
    int record = 7;
    Var user, copy;
    user.v.vt = VT_USERDEFINED;
    // The record lives on the stack, so an attempt by either guard to free it would show under the
    // sanitizer.
    user.v.pvRecord = &record;
    ASSERT_EQ(VariantCopy(&copy.v, &user.v), S_OK);
    EXPECT_EQ(copy.v.pvRecord, &record);
}

TEST(QexVariant, TypedArrayBuilders) {
    const int ints[] = {1, -2};
    const double doubles[] = {0.5};
    const bool bools[] = {true, false};
    const QexUnicodeString texts[] = {"x", ""};
    struct Case {
        SAFEARRAY* array;
        const char* expected;
    };
    // All the arrays are built while this table is initialised; each one gets an owner only when
    // the loop attaches it to a guard.
    const Case cases[] = {
        {BuildSafeArrayVariant(ints, 2), "ARRAY3(I4:1,I4:-2)"},
        {BuildSafeArrayVariant(doubles, 1), "ARRAY5(R8:0.500000)"},
        {BuildSafeArrayVariant(bools, 2), "ARRAY11(BOOL:65535,BOOL:0)"},
        {BuildSafeArrayVariant(texts, 2), "ARRAY8(BSTR:x,BSTR:)"},
        {BuildSafeArrayVariant(ints, 0), "ARRAY3()"},
    };
    for (const Case& c : cases) {
        Var v;
        Attach(v.v, VT_ARRAY, c.array);
        EXPECT_EQ(Describe(v.v), c.expected);
    }
    // A negative count or a null source with a positive count gives no array at all, unlike a
    // count of 0, which gives an empty one.
    EXPECT_EQ(BuildSafeArrayVariant(ints, -1), nullptr);
    EXPECT_EQ(BuildSafeArrayVariant(static_cast<const int*>(nullptr), 2), nullptr);
    EXPECT_EQ(BuildFromVariantArray(nullptr, 1), nullptr);
}

// A binary array as the value-conversion layer builds it: code-12 elements referring into a block of
// binary VARIANTs that the caller releases once the safe array is built.
TEST(QexVariant, BuildFromVariantArrayOwnsCopiesOfWhatElementsReferTo) {
    constexpr int n = 2;
    auto* block = new tagVARIANT[n];
    auto* refs = new tagVARIANT[n];
    const char* const payloads[n] = {"one", "two"};
    for (int i = 0; i < n; ++i) {
        VariantInit(&block[i]);
        block[i].vt = VT_BINARY;
        block[i].pBinary = new QexBinary(Bytes(payloads[i]));
        VariantInit(&refs[i]);
        // Each reference points into block without owning it; the binaries stay the property of
        // block.
        refs[i].vt = VT_VARIANT;
        refs[i].pvarVal = &block[i];
    }
    Var array;
    Attach(array.v, VT_ARRAY, BuildFromVariantArray(refs, n));
    // Passing false leaves the VT_VARIANT elements alone. Freeing through them would release
    // entries of block, which are cleared one by one below and were allocated together.
    __QexVariantClearTab(refs, n, false);
    delete[] refs;
    for (int i = 0; i < n; ++i)
        VariantClear(&block[i]);
    delete[] block;
    // Everything the builder read from is gone by now, so this text can only come from the array's
    // own copies.
    EXPECT_EQ(Describe(array.v), "ARRAY12(VAR(BIN:one),VAR(BIN:two))");

    tagVARIANT times[2];
    for (tagVARIANT& t : times) {
        VariantInit(&t);
        t.vt = VT_DATE;
    }
    // These dates hold seconds, before 1970 when negative; a double represents both values
    // exactly.
    times[0].date = -1;
    times[1].date = 4102444800.0; // 2100-01-01, beyond 32 bits
    Var timeArray;
    Attach(timeArray.v, VT_SAFEARRAY, BuildFromVariantArray(times, 2));
    EXPECT_EQ(Describe(timeArray.v), "ARRAY12(DATE:-1,DATE:4102444800)");
}

// The temporary array borrows binaries and nested VARIANTs from the safe array and owns the rest; its
// clearing never frees what is borrowed, whatever the migration setting.
class QexVariantClearTab : public testing::TestWithParam<bool> {};

// Runs once for each migration setting. The safe array is described before the conversion and
// again after the temporary array is gone, and the two texts must match.
TEST_P(QexVariantClearTab, LeavesBorrowedElementsToTheSafeArray) {
    const bool migration = GetParam();
    Var elements[4];
    BuildVariant("text", elements[0].v);
    elements[1].v.vt = VT_BINARY;
    elements[1].v.pBinary = new QexBinary(Bytes("bin"));
    elements[2].v.vt = VT_VARIANT;
    elements[2].v.pvarVal = NewBinaryVariant("nested");
    BuildVariant(5, elements[3].v);
    tagVARIANT raw[4];
    // These are bit copies that own nothing: elements still frees the content, and raw must not be
    // cleared.
    for (int i = 0; i < 4; ++i)
        raw[i] = elements[i].v; // shallow views, only read by the builder
    Var array;
    Attach(array.v, migration ? VT_SAFEARRAY : VT_ARRAY, BuildFromVariantArray(raw, 4));
    const std::string before = Describe(array.v);
    // Kept to compare addresses, which tells a shared pointer from an equal copy.
    const tagVARIANT* held = array.v.parray->elements;

    tagVARIANT* tab = nullptr;
    int count = -1;
    ASSERT_EQ(ConvertToVariantArray(array.v.parray, tab, count), S_OK);
    ASSERT_EQ(count, 4);
    // The string has an address of its own, so it is a copy that the clearing must free; the
    // binary and the nested VARIANT are the very pointers of the safe array.
    EXPECT_NE(tab[0].bstrVal, held[0].bstrVal);
    EXPECT_EQ(Text(tab[0].bstrVal), "text");
    EXPECT_EQ(tab[1].pBinary, held[1].pBinary);
    EXPECT_EQ(tab[2].pvarVal, held[2].pvarVal);
    EXPECT_EQ(tab[3].lVal, 5);

    __QexVariantClearTab(tab, count, migration);
    EXPECT_EQ(tab[0].vt, VT_EMPTY);
    EXPECT_EQ(tab[3].vt, VT_EMPTY);
    // With migration on, borrowed slots are emptied without freeing what they point to; with it
    // off they keep both code and pointer.
    EXPECT_EQ(tab[1].vt, migration ? VT_EMPTY : VT_BINARY);
    EXPECT_EQ(tab[2].vt, migration ? VT_EMPTY : VT_VARIANT);
    if (!migration) {
        EXPECT_EQ(tab[1].pBinary, held[1].pBinary);
    }
    // This frees only the slots, so the owned string must have been released by the clearing call
    // before.
    delete[] tab;
    EXPECT_EQ(Describe(array.v), before);
}

INSTANTIATE_TEST_SUITE_P(Migration, QexVariantClearTab, testing::Bool());

TEST(QexVariant, ConvertToVariantArrayEdgeCases) {
    // An invalid but non-null pointer shows that the failing call resets its output; it is never
    // followed.
    tagVARIANT* tab = reinterpret_cast<tagVARIANT*>(1);
    int count = -1;
    EXPECT_EQ(ConvertToVariantArray(nullptr, tab, count), E_INVALIDARG);
    EXPECT_EQ(tab, nullptr);
    EXPECT_EQ(count, 0);
    // A null source is accepted when the count is 0, and the result is a real array without
    // elements.
    SAFEARRAY* empty = BuildFromVariantArray(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(ConvertToVariantArray(empty, tab, count), S_OK);
    EXPECT_EQ(tab, nullptr);
    EXPECT_EQ(count, 0);
    // No VARIANT took this array over, so it is destroyed by hand.
    SafeArrayDestroy(empty);
}

// Freeing the safe array of an array VARIANT leaves an array without elements that clears safely; a
// VARIANT left alone frees its array when cleared, whichever array code it has.
TEST(QexVariant, FreeVariantSafeArrayKeepsTheCode) {
    const int values[] = {1, 2, 3};
    for (const VARTYPE code : {VT_ARRAY, VT_SAFEARRAY, static_cast<VARTYPE>(VT_ARRAY | VT_I4)}) {
        // One VARIANT has its array freed explicitly, while the other leaves that to the guard's
        // destructor.
        Var freed, kept;
        Attach(freed.v, code, BuildSafeArrayVariant(values, 3));
        Attach(kept.v, code, BuildSafeArrayVariant(values, 3));
        EXPECT_EQ(FreeVariantSafeArray(freed.v), S_OK);
        EXPECT_EQ(freed.v.vt, code);
        EXPECT_EQ(freed.v.parray, nullptr);
        // A second call finds no array and still succeeds, so freeing twice is harmless.
        EXPECT_EQ(FreeVariantSafeArray(freed.v), S_OK);
    }
    Var scalar;
    BuildVariant(1, scalar.v);
    // Without an array code the call is refused and the value stays as it was.
    EXPECT_EQ(FreeVariantSafeArray(scalar.v), E_INVALIDARG);
    EXPECT_EQ(scalar.v.lVal, 1);
}

} // namespace
