/*
 * Defines the JSON callback's destructor, which derived destructors call although the class is
 * abstract.
 */
#include "QexIJSONCallBack.h"

QexIJSONCallBack::~QexIJSONCallBack() = default;
