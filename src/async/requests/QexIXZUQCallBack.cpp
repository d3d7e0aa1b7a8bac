/*
 * Defines the row callback's destructor, needed by derived classes although the class is abstract.
 */
#include "QexIXZUQCallBack.h"

QexIXZUQCallBack::~QexIXZUQCallBack() = default;
