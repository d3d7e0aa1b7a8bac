/*
 * Derives archive vault names: "main" gives "main_archive", and an empty input gives an empty
 * array.
 */
#include <havrel/QexPLMVault.h>

QexUloArray<QexUnicodeString>
QexPLMVault::GetVaultsForArchiveMode(const QexUloArray<QexUnicodeString>& vaults) {
    QexUloArray<QexUnicodeString> archives;
    for (const QexUnicodeString& vault : vaults)
        archives.Append(vault + "_archive");
    return archives;
}
