#pragma once
// Components created by class name. The runtime keeps a registry from class name to factory;
// the new component is queried for iid and handed out with one reference.
#include <qex/QexBaseUnknown.h>

using QexComponentFactory = HRESULT (*)(QexBaseUnknown** out);

// Unknown class: E_FAIL. A factory failure, or a QueryInterface failure on the new object, is returned
// unchanged with *out null.
HRESULT QexInstantiateComponent(const char* className, const GUID& iid, void** out);
// Registers (or replaces) the factory of a class; a null factory removes it.
void QexRegisterComponent(const char* className, QexComponentFactory factory);
