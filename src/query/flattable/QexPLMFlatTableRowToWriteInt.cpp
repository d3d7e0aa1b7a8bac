/*
 * Keeps the row body's constructor and destructor compiled in this one translation unit.
 */
#include <havrel/QexPLMFlatTableRowToWriteInt.h>

QexPLMFlatTableRowToWriteInt::QexPLMFlatTableRowToWriteInt() = default;
QexPLMFlatTableRowToWriteInt::~QexPLMFlatTableRowToWriteInt() = default;
