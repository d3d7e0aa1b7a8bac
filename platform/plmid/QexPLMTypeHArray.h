#pragma once
// An array of type handles, positions from 1.
#include <qex/QexPLMTypeH.h>
#include <qex/QexUloArray.h>

using QexPLMTypeHArray = QexUloArray<QexPLMTypeH>;
