/*
 * Converts between the general any-value and the compact row value, in both directions. FromSingle
 * accepts a single value only if its compact form can hold it, copying texts and bytes into the
 * store, and returns false for the rest. ToAny rebuilds the any-value from the type tag, calling
 * itself for list elements. The tag decides what the other fields mean, so both switches must
 * agree on it. Compact values point into the store, which must outlive them.
 */
#include <qex/QexA5RowValue.h>

#include <qex/QexA5RowStore.h>
#include <qex/QexBinary.h>
#include <qex/QexUuid.h>

// On false, out may already carry a new type, so its content is not to be used.
bool QexA5RowValue::FromSingle(const QexUloAny& value, QexA5RowStore& store, QexA5RowValue& out) {
    if (value.IsList())
        return false;
    const QexUloKind element = value.GetElementKind();
    switch (value.GetKind()) {
    case QexUloKind_Unset:
        out.type = Type::Empty;
        // An empty value has no bytes to measure, so size carries its element kind, which ToAny
        // casts back.
        out.size = element;
        return true;
    case QexUloKind_Integer:
        out.type = Type::Integer;
        return SUCCEEDED(value.GetLong(out.integer));
    case QexUloKind_Double:
        out.type = Type::Double;
        return SUCCEEDED(value.GetDouble(out.real));
    case QexUloKind_Boolean: {
        bool b = false;
        out.type = Type::Boolean;
        out.integer = SUCCEEDED(value.GetBoolean(b)) && b ? 1 : 0;
        return true;
    }
    case QexUloKind_Time:
        // Only dates have a compact form: the conversion makes no other time.
        out.type = Type::Time;
        return element == QexUloKind_Date && SUCCEEDED(value.GetTime(out.integer));
    case QexUloKind_Reference: {
        QexUloKeyString key;
        int index = 0;
        // Only an enum given by index alone fits, since ToAny rebuilds it with an empty key; one
        // with a key text is refused rather than losing it.
        if (element != QexUloKind_Enum || FAILED(value.GetEnum(key)) || !key.IsEmpty() ||
            FAILED(value.GetEnum(index)))
            return false;
        out.type = Type::Enum;
        out.integer = index;
        return true;
    }
    case QexUloKind_String: {
        QexUnicodeString text;
        // The compact form has no room for an element kind, so a string that has one is refused.
        if (element != QexUloKind_Unset || FAILED(value.GetString(text)))
            return false;
        const std::string_view bytes(text);
        out.type = Type::String;
        out.size = static_cast<std::uint32_t>(bytes.size());
        // The text is a local that ends with this block, so the row value must point at the
        // store's copy.
        out.bytes = store.CopyBytes(bytes);
        return true;
    }
    case QexUloKind_Binary: {
        QexBinary bytes;
        if (element != QexUloKind_Unset || FAILED(value.GetBinary(bytes)))
            return false;
        out.type = Type::Binary;
        out.size = static_cast<std::uint32_t>(bytes.GetSize());
        out.bytes =
            store.CopyBytes(std::string_view(reinterpret_cast<const char*>(bytes.GetData()), out.size));
        return true;
    }
    case QexUloKind_Uuid: {
        QexUuid uuid = QexUuid::Null();
        if (element != QexUloKind_Unset || FAILED(value.GetUuid(uuid)))
            return false;
        out.type = Type::Uuid;
        out.size = 16;
        out.bytes =
            store.CopyBytes(std::string_view(reinterpret_cast<const char*>(uuid.GetBytes().data()), 16));
        return true;
    }
    default:
        return false;
    }
}

void QexA5RowValue::ToAny(QexUloAny& out) const {
    switch (type) {
    case Type::Empty:
        out = QexUloAny::BuildEmptyTarget(static_cast<QexUloKind>(size), false);
        return;
    case Type::Integer:
        out.SetInteger(integer);
        return;
    case Type::Double:
        out.SetDouble(real);
        return;
    case Type::Boolean:
        out.SetBoolean(integer != 0);
        return;
    case Type::Time:
        out.SetTime(integer);
        return;
    case Type::Enum:
        out.SetEnum(QexUloKeyString(), static_cast<int>(integer));
        return;
    case Type::String:
        out.SetString(std::string_view(bytes, size));
        return;
    case Type::Binary:
        out.SetBinary(QexBinary(bytes, size));
        return;
    case Type::Uuid:
        out.SetUuid(QexUuid::FromBytes(bytes));
        return;
    case Type::EmptyList:
        // As with Empty, size holds a kind here, not a length.
        out = QexUloAny::BuildDefaultValue(static_cast<QexUloKind>(size), QexUloKind_Unset, true);
        return;
    case Type::List: {
        // Append adds to what is there, so the old content of out must go first.
        out.Unset();
        QexUloAny element;
        for (std::uint32_t i = 0; i < size; ++i) {
            // One element is reused for the whole loop; each ToAny call overwrites it, and a
            // nested list unsets it first.
            elements[i].ToAny(element);
            out.Append(element);
        }
        return;
    }
    case Type::Whole:
        // Assigns from the value pointed to and leaves that one unchanged, so the row can be read
        // again.
        out = *any;
        return;
    }
}
