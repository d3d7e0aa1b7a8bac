/*
 * Copies and frees VARIANT trees and converts text between UTF-8 and BSTR. CopyInto and CopyArray
 * call each other to duplicate nested VARIANTs and arrays; VariantClear and SafeArrayDestroy walk
 * the same shape to free it, so a new owning type code needs a branch in both CopyInto and
 * VariantClear. A BSTR points past a hidden length prefix, which ties SysAllocStringLen,
 * SysStringLen and SysFreeString to one layout. Text passes through single code points in either
 * direction, and malformed input fails the whole conversion.
 */
#include <qex/QexVariant.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <qex/QexBinary.h>
#include <qex/QexUnicodeString.h>

namespace {

constexpr std::uint32_t kMaxBSTRLength = 0x7FFFFFFEu; // the byte length must fit the 32-bit prefix

HRESULT CopyArray(const SAFEARRAY* in, SAFEARRAY*& out);

// Deep copy of src into dst, which holds nothing. On failure dst holds nothing.
HRESULT CopyInto(tagVARIANT& dst, const tagVARIANT& src) {
    VariantInit(&dst);
    // The shallow copy already completes scalars and user-defined data; the branches below replace
    // each owned pointer. Until then it still holds src's pointers, so the failure paths drop it
    // without clearing it.
    tagVARIANT copy = src;
    try {
        if (src.vt == VT_BSTR && src.bstrVal) {
            copy.bstrVal = SysAllocStringLen(src.bstrVal, SysStringLen(src.bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        } else if (src.vt == VT_BINARY && src.pBinary) {
            copy.pBinary = new QexBinary(*src.pBinary);
        } else if (src.vt == VT_VARIANT && src.pvarVal) {
            auto* nested = new tagVARIANT;
            const HRESULT hr = CopyInto(*nested, *src.pvarVal);
            // A failed CopyInto leaves nested empty, so deleting the VARIANT alone is enough.
            if (FAILED(hr)) {
                delete nested;
                return hr;
            }
            copy.pvarVal = nested;
        } else if (QexVariantIsArray(src.vt) && src.parray) {
            const HRESULT hr = CopyArray(src.parray, copy.parray);
            if (FAILED(hr))
                return hr;
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    dst = copy;
    return S_OK;
}

HRESULT CopyArray(const SAFEARRAY* in, SAFEARRAY*& out) {
    auto* array = new (std::nothrow) SAFEARRAY{in->vt, 0, nullptr};
    if (!array)
        return E_OUTOFMEMORY;
    if (in->count) {
        array->elements = new (std::nothrow) tagVARIANT[in->count];
        if (!array->elements) {
            delete array;
            return E_OUTOFMEMORY;
        }
        // The count grows only after an element is complete, because new[] leaves the elements
        // uninitialised. If element 2 fails, the count is 2 and SafeArrayDestroy clears just
        // elements 0 and 1.
        for (; array->count < in->count; ++array->count) {
            const HRESULT hr = CopyInto(array->elements[array->count], in->elements[array->count]);
            if (FAILED(hr)) {
                SafeArrayDestroy(array);
                return hr;
            }
        }
    }
    out = array;
    return S_OK;
}

// Decodes one UTF-8 sequence at text[i]; false for anything that is not well-formed UTF-8.
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        cp = lead;
        ++i;
        return true;
    }
    // Continuation count, smallest code point of that length, and the lead's payload bits.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // For E2 82 AC, extra is 2 and min 0x800; the lead gives 0x2, the next byte makes it 0x82 and
    // the last 0x20AC.
    const char32_t min = extra == 3 ? 0x10000 : extra == 2 ? 0x800 : 0x80;
    // Refuses stray continuation bytes (0x80 to 0xBF), 0xC0 and 0xC1, which could only begin
    // overlong forms, and leads whose code points would exceed 0x10FFFF.
    if (lead < 0xC2 || lead > 0xF4)
        return false;
    cp = lead & (0x7F >> (extra + 1));
    if (text.size() - i <= static_cast<std::size_t>(extra))
        return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The lead test misses some overlong forms: E0 80 80 decodes to 0, below the minimum 0x800.
    // Surrogates are refused too, so callers never see half a pair.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    i += extra + 1;
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

void VariantInit(tagVARIANT* v) {
    if (v)
        std::memset(static_cast<void*>(v), 0, sizeof *v);
}

HRESULT VariantClear(tagVARIANT* v) {
    if (!v)
        return E_INVALIDARG;
    if (v->vt == VT_BSTR) {
        SysFreeString(v->bstrVal);
    } else if (v->vt == VT_BINARY) {
        delete v->pBinary;
    } else if (v->vt == VT_VARIANT && v->pvarVal) {
        // Deleting the nested VARIANT runs no cleanup of its own, so its content has to be freed
        // first.
        VariantClear(v->pvarVal);
        delete v->pvarVal;
    } else if (QexVariantIsArray(v->vt)) {
        SafeArrayDestroy(v->parray);
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(tagVARIANT* out, const tagVARIANT* in) {
    if (!out || !in)
        return E_INVALIDARG;
    if (out == in)
        return S_OK;
    // Copy first: in may be something that out owns.
    tagVARIANT copy;
    const HRESULT hr = CopyInto(copy, *in);
    if (FAILED(hr))
        return hr;
    // From here nothing can fail. The plain assignment hands the ownership over to out, so copy
    // must not be cleared.
    VariantClear(out);
    *out = copy;
    return S_OK;
}

void SafeArrayDestroy(SAFEARRAY* array) {
    if (!array)
        return;
    for (std::uint32_t i = 0; i < array->count; ++i)
        VariantClear(&array->elements[i]);
    delete[] array->elements;
    delete array;
}

BSTR SysAllocStringLen(const OLECHAR* chars, std::uint32_t length) {
    if (length > kMaxBSTRLength)
        return nullptr;
    const std::uint32_t bytes = length * sizeof(OLECHAR);
    // Prefix, text and terminator: two characters need 4 + 4 + 2 = 10 bytes, and the returned
    // pointer lies 4 bytes into the block. SysFreeString steps back by the same 4 bytes.
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof bytes + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    std::memcpy(block, &bytes, sizeof bytes);
    auto* text = reinterpret_cast<OLECHAR*>(block + sizeof bytes);
    if (chars)
        std::memcpy(text, chars, bytes);
    else
        std::memset(text, 0, bytes);
    text[length] = u'\0';
    return text;
}

void SysFreeString(BSTR text) {
    if (text)
        std::free(reinterpret_cast<unsigned char*>(text) - sizeof(std::uint32_t));
}

std::uint32_t SysStringLen(BSTR text) {
    if (!text)
        return 0;
    std::uint32_t bytes;
    std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(text) - sizeof bytes, sizeof bytes);
    return bytes / sizeof(OLECHAR);
}

HRESULT QexBSTRFromText(std::string_view utf8, BSTR& out) {
    out = nullptr;
    std::u16string units;
    try {
        // Enough for any text: no UTF-8 sequence gives more UTF-16 units than it has bytes.
        units.reserve(utf8.size());
        for (std::size_t i = 0; i < utf8.size();) {
            char32_t cp;
            if (!NextCodePoint(utf8, i, cp))
                return E_INVALIDARG;
            if (cp < 0x10000) {
                units += static_cast<char16_t>(cp);
            } else {
                // U+1F600 leaves 0xF600, whose top part 0x3D gives 0xD83D and whose low ten bits
                // 0x200 give 0xDE00.
                units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            }
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (units.size() > kMaxBSTRLength)
        return E_OUTOFMEMORY;
    out = SysAllocStringLen(units.data(), static_cast<std::uint32_t>(units.size()));
    return out ? S_OK : E_OUTOFMEMORY;
}

HRESULT QexBSTRToText(BSTR text, QexUnicodeString& out) {
    const std::uint32_t length = SysStringLen(text);
    std::string utf8;
    try {
        utf8.reserve(length);
        for (std::uint32_t i = 0; i < length; ++i) {
            char32_t cp = text[i];
            // A high half must be followed by a low one within the length; the pair D83D DE00
            // gives 0x1F600, and ++i consumes its second unit.
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF)
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
            else if (cp >= 0xD800 && cp <= 0xDFFF)
                return E_FAIL;
            AppendUtf8(utf8, cp);
        }
        // Assigned only after the whole text has converted, which keeps out unchanged when a
        // surrogate is unpaired.
        out = QexUnicodeString(std::move(utf8));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
