/*
 * Gives access to a single shared table of HTTP keys, by member name or by number. The first call
 * of s() builds the table, and later calls return the same object. The index operator goes through
 * a list of member pointers, so a number maps to a key without relying on how the members are laid
 * out in memory.
 */
#include <havrel/QexUloHttpConstants.h>

#include <qex/QexCheck.h>

const QexUloHttpConstants& QexUloHttpConstants::s() {
    // Initialisation of a local static is thread-safe, so concurrent first callers still get one
    // table. Its constructor is private, which makes this the place where the table comes into
    // being.
    static const QexUloHttpConstants table;
    return table;
}

const QexUloKeyString& QexUloHttpConstants::operator[](int iIndex) const {
    using Member = const QexUloKeyString QexUloHttpConstants::*;
    // The position in this list is the public index: 0 yields Get, 8 ContentType, 19 Utf8 and 24
    // Http. A key added to the class needs an entry here and a higher kCount. Too many entries
    // fail to compile, but too few leave null member pointers at the end.
    static constexpr Member kOrder[kCount] = {&QexUloHttpConstants::Get,
                                              &QexUloHttpConstants::Head,
                                              &QexUloHttpConstants::Options,
                                              &QexUloHttpConstants::Trace,
                                              &QexUloHttpConstants::Delete,
                                              &QexUloHttpConstants::Post,
                                              &QexUloHttpConstants::Patch,
                                              &QexUloHttpConstants::Put,
                                              &QexUloHttpConstants::ContentType,
                                              &QexUloHttpConstants::ContentEncoding,
                                              &QexUloHttpConstants::Accept,
                                              &QexUloHttpConstants::SecurityContext,
                                              &QexUloHttpConstants::CharsetSeparator,
                                              &QexUloHttpConstants::ApplicationJson,
                                              &QexUloHttpConstants::ApplicationXml,
                                              &QexUloHttpConstants::ApplicationOctetStream,
                                              &QexUloHttpConstants::TextPlain,
                                              &QexUloHttpConstants::TextHtml,
                                              &QexUloHttpConstants::TextXml,
                                              &QexUloHttpConstants::Utf8,
                                              &QexUloHttpConstants::Utf16,
                                              &QexUloHttpConstants::UsAscii,
                                              &QexUloHttpConstants::Ascii,
                                              &QexUloHttpConstants::Iso88591,
                                              &QexUloHttpConstants::Http};
    // Must precede the lookup, since an index of -1 or 25 would read outside kOrder.
    QEX_FATAL_CHECK(iIndex >= 0 && iIndex < kCount);
    return this->*kOrder[iIndex];
}
